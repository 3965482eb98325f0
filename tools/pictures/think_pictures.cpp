#include "tools/pictures/think_pictures.h"

#include <cmath>
#include <numbers>

namespace {

constexpr int kFrames = 5;
constexpr int kFrame = 32;
constexpr double kCentre = 15.5;
constexpr double kRadius = 14.0;

// System colours of the game palette.
constexpr uint8_t kDarkGreen = 2;
constexpr uint8_t kGrey = 248;
constexpr uint8_t kGreen = 250;
constexpr uint8_t kYellow = 251;

// The angle of (dx, dy) from the top, clockwise, in 0 .. 2 pi.
double Bearing(double dx, double dy) {
    const double a = std::atan2(dx, -dy);
    return a < 0 ? a + 2 * std::numbers::pi : a;
}

// A radar scope whose beam turns a fifth of a circle per frame, with a fading trail and one
// contact that lights up as the beam passes it.
void DrawScope(ArtImage& strip, int frame) {
    const double beam = frame * 2 * std::numbers::pi / kFrames;
    const double trail = 2 * std::numbers::pi / kFrames;
    for (int y = 0; y < kFrame; ++y) {
        for (int x = 0; x < kFrame; ++x) {
            const double dx = x - kCentre;
            const double dy = y - kCentre;
            const double r = std::sqrt(dx * dx + dy * dy);
            if (r > kRadius + 0.5)
                continue;
            uint8_t colour = 0;
            if (r >= kRadius - 0.7 || std::abs(r - kRadius / 2) < 0.5)
                colour = kDarkGreen; // the rim and the inner range ring
            else if (std::abs(dx) < 0.6 || std::abs(dy) < 0.6)
                colour = kGrey; // the cross hairs
            double behind = beam - Bearing(dx, dy);
            if (behind < 0)
                behind += 2 * std::numbers::pi;
            if (r < kRadius - 0.7 && behind < trail)
                colour = behind < trail / 4 ? kGreen : (behind < trail / 2 ? kDarkGreen : colour);
            strip.At(frame * kFrame + x, y) = colour;
        }
    }
    // The contact at a bearing of two fifths: bright once the beam has reached it.
    const int cx = frame * kFrame + 22;
    const int cy = 19;
    const uint8_t contact = frame >= 2 ? kYellow : kDarkGreen;
    for (int y = cy - 1; y <= cy; ++y)
        for (int x = cx - 1; x <= cx; ++x)
            strip.At(x, y) = contact;
}

} // namespace

ArtImage DrawThinkStrip() {
    ArtImage strip(kFrames * kFrame, kFrame, 0);
    for (int f = 0; f < kFrames; ++f)
        DrawScope(strip, f);
    return strip;
}
