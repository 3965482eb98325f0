/*
 * Paints a frame from its number alone, so frames can be drawn in any order. The number becomes a
 * time in seconds; Smooth turns stretches of it into the grid's lighting, the emblem's flight and
 * the fade, while the light sweeps at an even speed. Each pixel is sampled at four points, and
 * each sample is layered from back to front: night sky, grid, four parts, centre stone, light. The
 * samples' mean is dimmed and packed as a colour.
 */
#include "tools/sounds/logo_movie.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Rgb {
    double r, g, b;
};

Rgb Blend(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

uint32_t Pack(Rgb c) {
    auto ch = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 1.0) * 255.0 + 0.5); };
    return ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// Eases from 0 to 1 with no speed at either end and holds its end values outside, so callers may
// pass times beyond the stretch: -3 gives 0, 0.25 gives about 0.16.
double Smooth(double t) {
    t = std::clamp(t, 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

// Distance-like measure of a pointy-top hexagon of radius 1: below 1 inside.
double HexNorm(double x, double y) {
    const double ax = std::fabs(x), ay = std::fabs(y);
    return std::max(ax * 2.0 / std::sqrt(3.0), ax / std::sqrt(3.0) + ay);
}

// How near (x, y) lies to a line of the background's hex grid (1 on a line).
double GridLine(double x, double y, double size) {
    const double w = std::sqrt(3.0) * size, hgt = 1.5 * size;
    const double row = std::floor(y / hgt + 0.5);
    double best = 1e9;
    for (int dr = -1; dr <= 1; ++dr) {
        const double r = row + dr;
        // Odd rows shift by half a cell. The fabs makes row -1 count as odd too, since fmod keeps
        // the sign of its argument.
        const double offset = std::fmod(std::fabs(r), 2.0) == 1.0 ? w / 2 : 0.0;
        const double col = std::floor((x - offset) / w + 0.5);
        for (int dc = -1; dc <= 1; ++dc) {
            const double cx = (col + dc) * w + offset, cy = r * hgt;
            best = std::min(best, std::fabs(HexNorm((x - cx) / size, (y - cy) / size) - 0.95));
        }
    }
    // The measure times size is roughly pixels, so a line fades out 1.2 pixels from its middle:
    // with size 14, a difference of 0.043 is 0.6 pixels and gives 0.5.
    return std::clamp(1.0 - best * size / 1.2, 0.0, 1.0);
}

} // namespace

std::vector<uint32_t> DrawLogoFrame(int n) {
    const double t = static_cast<double>(n) / kLogoFramesPerSecond; // seconds
    const Rgb night{0.02, 0.03, 0.08}, grid{0.15, 0.35, 0.55};
    const Rgb nations[4] = {{0.15, 0.35, 0.95}, {0.9, 0.15, 0.12}, {0.15, 0.7, 0.25}, {0.95, 0.8, 0.1}};
    const double grid_on = Smooth(t / 1.2);
    const double fade = 1.0 - Smooth((t - 4.2) / 0.8);
    const double cx = kLogoWidth / 2.0, cy = kLogoHeight / 2.0;
    std::vector<uint32_t> pixels(static_cast<size_t>(kLogoWidth) * kLogoHeight);
    for (int y = 0; y < kLogoHeight; ++y) {
        for (int x = 0; x < kLogoWidth; ++x) {
            Rgb sum{0, 0, 0};
            for (int sy = 0; sy < 2; ++sy) {
                for (int sx = 0; sx < 2; ++sx) {
                    const double px = x + 0.25 + 0.5 * sx, py = y + 0.25 + 0.5 * sy;
                    const double dx = px - cx, dy = py - cy;
                    const double glow = 1.0 - std::min(1.0, std::hypot(dx, dy) / 220.0);
                    Rgb c = Blend(night, Rgb{0.05, 0.08, 0.2}, glow);
                    c = Blend(c, grid, 0.55 * grid_on * GridLine(px, py, 14.0) * (0.4 + 0.6 * glow));
                    // The four parts of the emblem fly in from the corners, turning into place.
                    for (int k = 0; k < 4; ++k) {
                        // Part k starts 0.35 s after the one before and takes 1.2 s: part 0 flies
                        // from 0.8 to 2.0, part 3 from 1.85 to 3.05.
                        const double arrive = Smooth((t - 0.8 - 0.35 * k) / 1.2);
                        if (arrive <= 0.0) continue;
                        const double angle0 = kPi / 4 + k * kPi / 2;
                        const double travel = (1.0 - arrive) * 260.0;
                        const double ox = cx + std::cos(angle0) * travel, oy = cy + std::sin(angle0) * travel;
                        const double spin = (1.0 - arrive) * kPi;
                        const double qx = (px - ox) * std::cos(spin) + (py - oy) * std::sin(spin);
                        const double qy = -(px - ox) * std::sin(spin) + (py - oy) * std::cos(spin);
                        const double norm = HexNorm(qx / 70.0, qy / 70.0);
                        const double a = std::atan2(qy, qx);
                        // Each part owns a quarter turn, less 0.05 radians that leave a gap to the
                        // next. Adding 4 pi keeps the argument of fmod positive; a negative
                        // remainder would pass the test below for angles outside the quarter.
                        const double sector = std::fmod(a - angle0 + 5 * kPi / 4 + 4 * kPi, 2 * kPi);
                        if (norm < 1.0 && norm > 0.28 && sector < kPi / 2 - 0.05) {
                            const double shade = 0.75 + 0.25 * (1.0 - norm);
                            c = Blend(c, Rgb{nations[k].r * shade, nations[k].g * shade, nations[k].b * shade}, arrive);
                        }
                    }
                    // The centre stone and a light that sweeps across the finished emblem.
                    const double whole = Smooth((t - 2.6) / 0.5);
                    if (HexNorm(dx / 18.0, dy / 18.0) < 1.0) c = Blend(c, Rgb{0.95, 0.95, 0.9}, whole);
                    // The light crosses the centre at 3.5 s, where 0.5 * 260 - 130 is 0.
                    const double sweep = (t - 3.0) * 260.0 - 130.0;
                    const double band = std::exp(-std::pow((dx + dy * 0.5 - sweep) / 14.0, 2.0));
                    if (t > 3.0 && HexNorm(dx / 70.0, dy / 70.0) < 1.0) c = Blend(c, Rgb{1, 1, 1}, 0.6 * band);
                    sum = {sum.r + c.r / 4, sum.g + c.g / 4, sum.b + c.b / 4};
                }
            }
            pixels[static_cast<size_t>(y) * kLogoWidth + x] = Pack({sum.r * fade, sum.g * fade, sum.b * fade});
        }
    }
    return pixels;
}
