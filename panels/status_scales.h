#pragma once
// The status table's chart arithmetic: the scales of the site page and of the graphs, the axis
// ticks and labels, and the bar and graph lengths.
#include <vector>

// The site page's scale: from 50 (labels every 10, ticks every 5) doubling while the largest
// count is above it, labels then at a quarter of the maximum; at 200 ticks every 10 and no further
// doubling. Every paint starts again from 50, 10, 5.
struct SiteScale {
    int maximum, labelInterval, tickStep;
};
SiteScale ChooseSiteScale(int largest);

// The graphs' scale: 50 turns (labels every 10, ticks every 5), 100 once the current turn is
// past 50 (labels every 25); the y maximum the first of 100 ... 6000 not below the largest value,
// 6000 when the values pass it.
struct GraphScale {
    int turnsShown = 50, labelInterval = 10, tickStep = 5, yMaximum = 100;
};
GraphScale ChooseGraphScale(GraphScale scale, int currentTurn, int largest);
// The height in pixels of a graph value on the 200-pixel plot (value x 200 / maximum, within 0..200).
int GraphHeight(int value, int yMaximum);

// One tick of an axis from x0 to x1 for 0..maximum; labelled ticks carry their value and the
// label's left edge.
struct AxisMark {
    int x;
    bool labelled;
    int value;
    int labelX;
};
std::vector<AxisMark> AxisMarks(int x0, int x1, int maximum, int tickStep, int labelInterval);
// Pixels per ten units of that axis, and a bar's length for a value.
int AxisFactor(int x0, int x1, int maximum);
int BarLength(int value, int factor);
