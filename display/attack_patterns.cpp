/*
 * Plays short frame animations over the map by drawing sprites straight into the back buffer.
 * Planning functions first turn the battle record into frame counts and hexes; the runners then
 * keep the pixels under each hex in view, and for every frame draw, present, wait and put the
 * pixels back. The kept squares fit only as long as the view's origin, the cell size and the
 * buffer stay the same, and a shared animating flag is set while a run draws.
 */
#include "display/attack_patterns.h"

#include <cstring>
#include <memory>

#include "display/back_buffer.h"
#include "display/bitmap_resources.h"
#include "display/blitters.h"
#include "display/bmp_reader.h"
#include "display/hex_geometry.h"
#include "display/map_view.h"
#include "display/map_view_windows.h"
#include "model/game_arenas.h"
#include "platform/win_present.h"
#include "rules/hex_geometry.h"
#include "rules/effect_sound.h"
#include "rules/site_event_display.h"
#include "shell/settings.h"

namespace {
constexpr int kPatternSheet = 147;
constexpr int kBombLand32 = 8800;
constexpr int kBombWater32 = 8802;
constexpr int kBombLand16 = 8994;
constexpr int kBombWater16 = 8993;
constexpr int kBlast = 2;
constexpr int kExplosionOnly = 3;

PackedDibPtr Sheet(int id) {
    const auto data = FindBitmapResource(MAKEINTRESOURCE(id));
    return data ? ReadDibFromMemory(data->data(), data->size()) : nullptr;
}

bool IsWater(int terrain) { return terrain == 5 || terrain == 7 || terrain == 9; }

// A hex of the view with the back-buffer pixels under it kept, to be put back.
struct Slot {
    // View-relative, the map hex less the view's origin, as HexToPixel takes it.
    int vx = 0;
    int vy = 0;
    bool shown = false;
    std::vector<uint8_t> saved;
};

// Rows of an 8-bit DIB are padded to a multiple of four bytes: a width of 30 takes 32.
int Stride(const BITMAPINFOHEADER& h) { return (h.biWidth + 3) & ~3; }

// The pixels of the slot's square (clipped to the buffer) kept or written back.
void SaveOrRestore(Slot& slot, bool save) {
    const BITMAPINFOHEADER* h = GetBackBufferHeader();
    uint8_t* bits = GetBackBufferBits();
    if (h == nullptr || bits == nullptr) return;
    const int s = GetViewCellSize();
    const int height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
    int px = 0;
    int py = 0;
    HexToPixel(slot.vx, slot.vy, &px, &py);
    // Pixels outside the buffer stay 0 in the copy and are skipped again when it is written back,
    // so a hex cut by the edge needs no special case.
    if (save) slot.saved.assign(static_cast<size_t>(s * s), 0);
    for (int dy = 0; dy < s; ++dy) {
        const int y = py + dy;
        if (y < 0 || y >= height) continue;
        // A positive height means the bottom row is stored first: with a height of 768, y = 0 is
        // row 767.
        const int row = h->biHeight < 0 ? y : height - 1 - y;
        for (int dx = 0; dx < s; ++dx) {
            const int x = px + dx;
            if (x < 0 || x >= h->biWidth) continue;
            uint8_t& pixel = bits[static_cast<size_t>(row) * static_cast<size_t>(Stride(*h)) + static_cast<size_t>(x)];
            uint8_t& kept = slot.saved[static_cast<size_t>(dy * s + dx)];
            if (save) kept = pixel;
            else pixel = kept;
        }
    }
}

// A slot with the sheet its frames come from.
struct Drawn {
    Slot* slot;
    const PackedDib* sheet;
};

// Frame (sx, sy) of each slot's sheet keyed at the slot and shown on the screen for `ms`, then
// put back.
void ShowFrame(const std::vector<Drawn>& drawn, int sx, int sy, DWORD ms) {
    const BITMAPINFOHEADER* h = GetBackBufferHeader();
    const int s = GetViewCellSize();
    // All slots are drawn before the single wait, so both sides of a battle move together and a
    // frame costs `ms` once, not once for each slot.
    for (const Drawn& d : drawn) {
        int px = 0;
        int py = 0;
        HexToPixel(d.slot->vx, d.slot->vy, &px, &py);
        ClipBlitDib(h, GetBackBufferBits(), px, py, s, s, d.sheet->Bits(), d.sheet->Header(), sx, sy, 0, 1);
        RepaintViewHex(d.slot->vx, d.slot->vy);
    }
    PresentAndWait(GetViewCanvas(), ms);
    // Put back before the next frame is drawn: that one is keyed, so the present frame would show
    // through its holes.
    for (const Drawn& d : drawn) {
        SaveOrRestore(*d.slot, false);
        RepaintViewHex(d.slot->vx, d.slot->vy);
    }
}

// False, with the slot untouched, when map hex (x, y) is out of view. Call it before any pattern
// is drawn, or the kept copy would hold pattern pixels.
bool ViewHex(int x, int y, Slot* slot) {
    if (!IsHexInView(x, y)) return false;
    const ViewGeometry& g = GetViewGeometry();
    slot->vx = x - g.originColumn;
    slot->vy = y - g.originRow;
    SaveOrRestore(*slot, true);
    return true;
}

void RunAttackPattern(const BattleRecord& record, int type) {
    const OptionFlags& options = GetOptionFlags();
    const AttackPatternPlan plan = PlanAttackPattern(record, type, options[kOptRealFightSw] == 1, options[kOptBombSw] == 1);
    if (plan.attackFrames == 0 && plan.explosionFrames == 0) return;
    const PackedDibPtr sheet = Sheet(kPatternSheet);
    if (sheet == nullptr || GetViewCanvas() == nullptr || GetBackBufferBits() == nullptr) return;
    MapViewWindows& w = ViewWindows();
    w.animating = 1;
    Slot attacker;
    Slot target;
    // Both squares are kept before the first frame and serve the attack and the explosion alike,
    // since ShowFrame ends with the map's pixels back in place.
    const bool attackerShown = ViewHex(record.attackerResult.x, record.attackerResult.y, &attacker);
    const bool targetShown = ViewHex(record.defenderResult.x, record.defenderResult.y, &target);
    const int s = GetViewCellSize();
    // The sheet holds both sizes. Large attack frames run along y 0 and large explosions along y
    // 32; the small ones share y 64, attacks from x 0 and explosions from x 128, so small
    // explosion frame 3 is read at (176, 64).
    const bool large = s == 32;
    std::vector<Drawn> slots;
    if (attackerShown) slots.push_back({&attacker, sheet.get()});
    if (targetShown && plan.attackAtTarget) slots.push_back({&target, sheet.get()});
    for (int i = 0; i < plan.attackFrames && !slots.empty(); ++i)
        ShowFrame(slots, large ? 32 * i : 16 * i, large ? 0 : 64, kPatternFrameMs);
    slots.clear();
    if (attackerShown && plan.explodeAttacker) slots.push_back({&attacker, sheet.get()});
    if (targetShown && plan.explodeDefender) slots.push_back({&target, sheet.get()});
    if (plan.explosionFrames > 0 && !slots.empty()) {
        // The attack frames are already off the map here. The pause is also made when the plan has
        // no attack frames.
        PresentAndWait(GetViewCanvas(), kExplosionPauseMs);
        PlayExp1Sound();
        for (int i = 0; i < plan.explosionFrames; ++i)
            ShowFrame(slots, large ? 32 * i : 128 + 16 * i, large ? 32 : 64, kPatternFrameMs);
    }
    PresentWindowNow(GetViewCanvas());
    w.animating = 0;
}

void RunBombPattern(const BattleRecord& record, int mode) {
    const bool large = GetViewCellSize() == 32;
    const PackedDibPtr land = Sheet(large ? kBombLand32 : kBombLand16);
    const PackedDibPtr water = Sheet(large ? kBombWater32 : kBombWater16);
    if (land == nullptr || water == nullptr || GetViewCanvas() == nullptr || GetBackBufferBits() == nullptr) return;
    std::vector<Slot> slots;
    std::vector<bool> overWater;
    for (const BombSlot& b : PlanBombSlots(record, mode)) {
        Slot slot;
        if (!ViewHex(b.x, b.y, &slot)) continue;
        slots.push_back(std::move(slot));
        overWater.push_back(b.water);
    }
    // Pointers into `slots` are taken only now that it has stopped growing; a later push_back
    // could move its elements and leave them dangling.
    std::vector<Drawn> drawn;
    for (size_t i = 0; i < slots.size(); ++i) drawn.push_back({&slots[i], overWater[i] ? water.get() : land.get()});
    MapViewWindows& w = ViewWindows();
    w.animating = 1;
    const int s = GetViewCellSize();
    // The sound plays even when no bombed hex is in view; the frame loop then ends at once.
    PlayExp2Sound();
    for (int f = 0; f < kBombFrames && !drawn.empty(); ++f) ShowFrame(drawn, s * f, 0, kBombFrameMs);
    PresentWindowNow(GetViewCanvas());
    w.animating = 0;
}
} // namespace

// With the real-fight scene off, `bombSw` on and only the defender lost, type 2 gives 8 attack
// frames and no explosion, and type 3 gives 8 explosion frames at the defender alone.
AttackPatternPlan PlanAttackPattern(const BattleRecord& record, int type, bool realFight, bool bombSw) {
    AttackPatternPlan plan;
    if (type != kExplosionOnly && !realFight) {
        plan.attackFrames = kPatternFrames;
        const uint16_t kind = record.attackerResult.kind;
        plan.attackAtTarget = kind != 2 && kind != 4 && kind != 6;
    }
    const bool attackerLost = record.attackerResult.survives == 0;
    const bool defenderLost = record.defenderResult.survives == 0;
    if (type != kBlast && bombSw && (attackerLost || defenderLost)) {
        plan.explosionFrames = kPatternFrames;
        plan.explodeAttacker = attackerLost;
        plan.explodeDefender = defenderLost;
    }
    return plan;
}

std::vector<BombSlot> PlanBombSlots(const BattleRecord& record, int mode) {
    std::vector<BombSlot> slots;
    const auto add = [&slots](int x, int y) {
        // The cell table is indexed by y * kMapGrid + x, so a hex off the map has to be turned
        // away before its terrain is read.
        if (x < 0 || x >= kMapGrid || y < 0 || y >= kMapGrid) return;
        slots.push_back({x, y, IsWater(GetCellTable()[y * kMapGrid + x].terrain)});
    };
    const int tx = record.defenderResult.x;
    const int ty = record.defenderResult.y;
    add(tx, ty);
    if (mode == kBlast)
        for (int d = 0; d < kHexDirections; ++d) {
            int nx = 0;
            int ny = 0;
            GetHexNeighbour(tx, ty, d, &nx, &ny);
            // Neighbours out of view are dropped here; the target is not, and is left to ViewHex.
            if (nx >= 0 && IsHexInView(nx, ny)) add(nx, ny);
        }
    return slots;
}

void PutBomberPattern(int result) {
    // A copy, so the passes below all show the same battle even if the shared record changes
    // during their waits.
    const BattleRecord record = GetBattleRecord();
    RunAttackPattern(record, result);
    // A blast runs as attack, bombs, explosion: type 2 held the explosion back in the pass above,
    // and the type 3 pass adds it after the bombs. With any other result the first pass has shown
    // all there is.
    if (result != kBlast || GetOptionFlags()[kOptBombSw] != 1) return;
    RunBombPattern(record, result);
    RunAttackPattern(record, kExplosionOnly);
}
