#include "tools/pictures/map_action_pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "tools/pictures/picture_kit.h"

namespace {

constexpr int kPatternFrames = 8;
constexpr int kBombFrames = 9;
constexpr int kFallFrames = 4;

// A flame from its hottest to its coolest colour, then smoke from dark to light.
std::vector<uint8_t> FireRamp() {
    return {Nearest(255, 255, 240), Nearest(255, 255, 128), Nearest(255, 224, 0), Nearest(255, 160, 0),
            Nearest(240, 96, 0),    Nearest(200, 40, 0),    Nearest(128, 16, 0)};
}
std::vector<uint8_t> SmokeRamp() {
    return {Nearest(72, 64, 56), Nearest(104, 96, 88), Nearest(140, 136, 128), Nearest(180, 176, 172)};
}

// A repeatable value in 0 .. 1 for a pixel of a frame, to break edges up.
double Noise(int x, int y, int frame) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(frame) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<double>(h & 0xffffu) / 65535.0;
}

// One frame of s x s pixels at (ox, oy) of the sheet. Shapes are laid out on a 32-unit square, so
// that a 16-pixel frame is the same drawing at half size; `paint` answers the colour at a point
// (0 leaves it clear). The outermost ring stays clear.
template <typename Paint>
void DrawCell(ArtImage& sheet, int ox, int oy, int s, Paint paint) {
    const double unit = 32.0 / s;
    for (int y = 1; y < s - 1; ++y)
        for (int x = 1; x < s - 1; ++x) {
            const uint8_t colour = paint((x + 0.5) * unit, (y + 0.5) * unit, x, y);
            if (colour != 0) sheet.At(ox + x, oy + y) = colour;
        }
}

uint8_t Ramp(const std::vector<uint8_t>& ramp, double t) {
    const int i = std::clamp(static_cast<int>(t * static_cast<double>(ramp.size())), 0, static_cast<int>(ramp.size()) - 1);
    return ramp[static_cast<size_t>(i)];
}

// The muzzle flash: a star of eight rays around a hot core, growing over the first frames while
// its colours cool; tracer sparks fly out along the rays; the last frames leave sparks only.
void DrawAttackFrame(ArtImage& sheet, int ox, int oy, int s, int frame) {
    const std::vector<uint8_t> fire = FireRamp();
    const double grow = std::min(1.0, (frame + 1) / 4.0);
    const double cool = frame / 8.0;
    const double core = frame < 6 ? 3.0 + 4.0 * grow * (1.0 - frame / 8.0) : 0.0;
    const double reach = 5.0 + 9.0 * grow;
    const double spark = 6.0 + 1.2 * frame;
    DrawCell(sheet, ox, oy, s, [&](double u, double v, int, int) -> uint8_t {
        const double dx = u - 16.0;
        const double dy = v - 16.0;
        const double d = std::sqrt(dx * dx + dy * dy);
        const double a = std::atan2(dy, dx);
        const double ray = std::pow(std::abs(std::cos(4.0 * a)), 8.0); // 1 on the eight rays
        if (d < core) return Ramp(fire, cool + 0.5 * d / std::max(core, 1.0) * 0.5);
        if (frame < 6 && ray > 0.35 && d < reach * (0.55 + 0.45 * ray))
            return Ramp(fire, cool + 0.2 + 0.5 * d / reach);
        // Sparks on the diagonal and straight rays, a short dash each.
        if (ray > 0.6 && std::abs(d - spark) < 1.6 && d < 15.0) return Ramp(fire, 0.15 + cool);
        return 0;
    });
}

// The explosion: a ragged fireball grows for four frames, then darkens into a smoke cloud that
// rises, spreads and thins out to a few wisps.
void DrawExplosionFrame(ArtImage& sheet, int ox, int oy, int s, int frame) {
    const std::vector<uint8_t> fire = FireRamp();
    const std::vector<uint8_t> smoke = SmokeRamp();
    DrawCell(sheet, ox, oy, s, [&](double u, double v, int x, int y) -> uint8_t {
        const double n = Noise(x, y, frame / 2);
        if (frame < 4) {
            const double r = 5.0 + 3.0 * frame;
            const double dx = u - 16.0;
            const double dy = v - 17.0;
            const double d = std::sqrt(dx * dx + dy * dy) + 2.0 * n;
            if (d > r) return 0;
            return Ramp(fire, d / r * 0.85 + frame * 0.05);
        }
        const int k = frame - 4; // 0 .. 3
        const double r = 11.0 + 1.0 * k;
        const double dx = u - 16.0;
        const double dy = v - (16.0 - 1.5 * k);
        const double d = std::sqrt(dx * dx + dy * dy) + 3.0 * n;
        if (d > r) return 0;
        // Thinning: fewer pixels stay as the cloud fades.
        const double keep = 1.0 - 0.22 * k;
        if (Noise(x + 7, y + 3, frame) > keep) return 0;
        if (k == 0 && d < r * 0.45) return Ramp(fire, 0.6 + 0.4 * d / r); // the last embers
        return Ramp(smoke, 0.25 * k + d / r * 0.5);
    });
}

// The falling bomb: a dark body with a pale nose and tail fins, its nose down, and its shadow
// closing in on the ground.
uint8_t BombAt(double u, double v, double top) {
    const uint8_t body = Nearest(72, 80, 72);
    const uint8_t light = Nearest(168, 176, 168);
    const uint8_t fin = Nearest(40, 48, 40);
    const double cx = 16.0;
    const double dx = u - cx;
    const double dy = v - (top + 6.0);
    if ((dx * dx) / 9.0 + (dy * dy) / 36.0 <= 1.0) return dy > 3.5 ? light : (dx < -1.0 ? light : body);
    if (v >= top - 2.0 && v < top + 1.0 && std::abs(dx) < 4.0) return fin;
    return 0;
}

void DrawBombFrame(ArtImage& sheet, int ox, int oy, int s, int frame, bool water) {
    const std::vector<uint8_t> fire = FireRamp();
    const uint8_t earth = Nearest(136, 88, 40);
    const uint8_t dark = Nearest(88, 56, 24);
    const uint8_t foam = Nearest(248, 252, 255);
    const uint8_t spray = Nearest(176, 216, 248);
    const uint8_t deep = Nearest(80, 144, 216);
    const uint8_t shadow = Nearest(48, 48, 48);
    DrawCell(sheet, ox, oy, s, [&](double u, double v, int x, int y) -> uint8_t {
        if (frame < kFallFrames) {
            const double top = 2.0 + 4.0 * frame;
            if (const uint8_t b = BombAt(u, v, top)) return b;
            const double w = 2.0 + 1.2 * frame;
            if (std::abs(v - 28.0) < 1.0 && std::abs(u - 16.0) < w) return shadow;
            return 0;
        }
        const int k = frame - kFallFrames; // 0 .. 4
        const double n = Noise(x, y, frame);
        const double dx = u - 16.0;
        if (!water) {
            // A fireball on the ground with earth thrown up around it, settling to a dust cloud.
            const double r = 7.0 + 2.0 * k;
            const double dy = (v - 24.0) * 1.3;
            const double d = std::sqrt(dx * dx + dy * dy) + 2.5 * n;
            if (v > 29.0) return 0;
            if (k < 3 && d < r * (0.9 - 0.2 * k)) return Ramp(fire, d / r + 0.15 * k);
            if (d < r) return n > 0.5 ? earth : dark;
            // Clods flung up and outwards.
            const double clod = 8.0 + 3.0 * k;
            if (std::abs(std::abs(dx) - 0.6 * (24.0 - v)) < 1.2 && v < 24.0 && v > 24.0 - clod && n > 0.55)
                return dark;
            return 0;
        }
        // A column of water rising from the splash, white at its heart, falling back as spray.
        const double height = k < 3 ? 8.0 + 7.0 * k : 22.0 - 4.0 * (k - 3);
        const double base = 27.0;
        if (v > base + 1.0) return 0;
        const double half = 2.5 + 0.25 * (base - v) * (k >= 3 ? 0.5 : 0.3) + 1.5 * n;
        if (v > base - height && std::abs(dx) < half) {
            if (k >= 3 && n > 0.75 - 0.15 * (k - 3)) return 0; // breaking into spray
            return std::abs(dx) < half * 0.5 ? foam : spray;
        }
        // The splash ring on the water.
        if (std::abs(v - base) < 1.5 && std::abs(dx) < 6.0 + 2.0 * k) return std::abs(dx) < 4.0 + k ? foam : deep;
        // Drops falling back.
        if (k >= 2 && n > 0.9 && std::abs(dx) < 12.0 && v > base - height - 2.0) return spray;
        return 0;
    });
}

ArtImage DrawAttackSheet() {
    ArtImage sheet(256, 80, 0);
    for (int i = 0; i < kPatternFrames; ++i) {
        DrawAttackFrame(sheet, 32 * i, 0, 32, i);
        DrawExplosionFrame(sheet, 32 * i, 32, 32, i);
        DrawAttackFrame(sheet, 16 * i, 64, 16, i);
        DrawExplosionFrame(sheet, 128 + 16 * i, 64, 16, i);
    }
    return sheet;
}

ArtImage DrawBombSheet(int s, bool water) {
    ArtImage sheet(kBombFrames * s, s, 0);
    for (int f = 0; f < kBombFrames; ++f) DrawBombFrame(sheet, s * f, 0, s, f, water);
    return sheet;
}

} // namespace

std::map<int, ArtImage> DrawMapActionPictures() {
    std::map<int, ArtImage> sheets;
    sheets.emplace(kAttackPatternSheet, DrawAttackSheet());
    sheets.emplace(kBombLandLarge, DrawBombSheet(32, false));
    sheets.emplace(kBombWaterLarge, DrawBombSheet(32, true));
    sheets.emplace(kBombLandSmall, DrawBombSheet(16, false));
    sheets.emplace(kBombWaterSmall, DrawBombSheet(16, true));
    return sheets;
}
