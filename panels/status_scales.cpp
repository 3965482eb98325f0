/*
 * Turns counts and turns into chart scales, pixel positions and lengths, with no drawing and no
 * state of its own. Callers choose a maximum first, derive the axis factor from it and then
 * measure bars and ticks with that same factor, so both agree after integer rounding.
 */
#include "panels/status_scales.h"

#include <algorithm>
#include <array>

SiteScale ChooseSiteScale(int largest) {
    SiteScale s{50, 10, 5};
    while (s.maximum < largest && s.maximum < 200) {
        // A largest count of 120 goes from 50 to 100 (labels every 25), then to 200 (labels every
        // 50, ticks every 10).
        s.maximum *= 2;
        s.labelInterval = s.maximum / 4;
        if (s.maximum >= 200) s.tickStep = 10;
    }
    return s;
}

GraphScale ChooseGraphScale(GraphScale s, int currentTurn, int largest) {
    if (currentTurn > s.turnsShown && s.turnsShown < 100) {
        s.turnsShown += 50;
        s.labelInterval = s.turnsShown / 4;
    }
    constexpr std::array<int, 11> maxima = {100, 200, 400, 600, 800, 1000, 1500, 2000, 3000, 5000, 6000};
    s.yMaximum = maxima.back(); // values past the last maximum are drawn at the plot's top
    for (int m : maxima) {
        if (m >= largest) {
            s.yMaximum = m;
            break;
        }
    }
    return s;
}

int GraphHeight(int value, int yMaximum) { return yMaximum > 0 ? std::clamp(value * 200 / yMaximum, 0, 200) : 0; }

int AxisFactor(int x0, int x1, int maximum) { return maximum > 0 ? (x1 - x0) * 10 / maximum : 0; }

int BarLength(int value, int factor) { return value * factor / 10; }

std::vector<AxisMark> AxisMarks(int x0, int x1, int maximum, int tickStep, int labelInterval) {
    std::vector<AxisMark> marks;
    const int factor = AxisFactor(x0, x1, maximum);
    if (factor <= 0 || tickStep <= 0) return marks;
    marks.push_back({x0 + 1, false, 0, x0});
    // k restarts at each label, so labelInterval must be a multiple of tickStep or no tick gets a
    // label. From 43 to 244 with maximum 50 the factor is 40 and ticks of 5 stand 20 pixels apart.
    for (int x = x0, v = 0, k = 0; x <= x1; k += tickStep, v += tickStep, x += tickStep * factor / 10) {
        const bool labelled = k == labelInterval;
        const int w = v >= 100 ? 12 : v >= 10 ? 6 : 4;
        marks.push_back({x, labelled, v, x - w});
        if (labelled) k = 0;
        if (tickStep * factor / 10 <= 0) break; // a scale finer than a pixel draws its first tick only
    }
    return marks;
}
