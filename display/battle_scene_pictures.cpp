/*
 * Loads the bitmaps of a two-sided fight scene into a ScenePictures and paints them into one scene
 * image. ComposeScene builds the still picture; DrawSceneStep then changes small parts of that
 * same image, one loss mark or blast frame at a time. Both work from the same corner constants, so
 * later marks land on what was drawn first. ScenePictures::saved carries the background under a
 * blast from one step to the next, so the order of the steps matters.
 */
#include "display/battle_scene_pictures.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "display/battle_icons.h"
#include "display/blitters.h"
#include "display/category_icons.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/program_folder.h"
#include "platform/codec/cp932.h"
#include "platform/gdi.h"
#include "rules/cell_info.h"
#include "rules/exp_rank.h"
#include "shell/settings.h"

namespace {

constexpr int kBlastFrames = 7;
constexpr int kBlastHeight = 48;
constexpr int kAirBlastWidth = 48;
constexpr int kBlastWidth = 40;
// A side whose weapon has this targetClass gets the 48-wide blast strip, other sides the 40-wide
// one.
constexpr int kHighAirClass = 0;
constexpr int kLevelColour = 99;
constexpr int kDigit = 12;
constexpr POINT kDigitOffset{30, 22}; // on the card's tile at (10, 6), 20 and 16 in
constexpr COLORREF kBlack = RGB(0, 0, 0);
// The attacker's card and icon row lie 220 pixels below the defender's (6 to 226, 128 to 348), the
// attacker's view 184 pixels below (8 to 192).
constexpr POINT kDefenderCard{10, 6};
constexpr POINT kAttackerCard{10, 226};
constexpr POINT kDefenderIcons{16, 128};
constexpr POINT kAttackerIcons{16, 348};
constexpr POINT kDefenderView{192, 8};
constexpr POINT kAttackerView{192, 192};
constexpr POINT kDistance{144, 180};

// Tests by opening for reading, so a file that is there but cannot be read counts as absent.
bool FileExists(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) return false;
    std::fclose(f);
    return true;
}

// A picture read only when its file is there, so a missing one shows no message.
std::unique_ptr<DibImage> LoadIfPresent(const std::string& path) {
    if (!FileExists(path)) return nullptr;
    auto image = std::make_unique<DibImage>(path.c_str());
    // Width 0 is taken as a failed load and becomes null, so that callers have one test for both
    // cases.
    if (image->GetWidth() == 0) return nullptr;
    return image;
}

// Handed to MakeBattleBackName as its test for a name; it takes the bare file name and adds the
// background folder itself.
bool BackgroundFileExists(const std::string& name) { return FileExists(MakeDataPath(PATH_BACKGROUND, name)); }

// Null when the weapon table is absent or the number is past its end; callers treat that as a side
// without a weapon.
const WeaponRecord* WeaponOf(const SceneSide& side) {
    const WeaponRecord* table = GetWeaponTable();
    return table != nullptr && side.weapon < kWeaponCount ? &table[side.weapon] : nullptr;
}

std::unique_ptr<DibImage> LoadBackdrop(const SceneSide& side, bool attacker) {
    const WeaponRecord* weapon = WeaponOf(side);
    if (weapon == nullptr) return nullptr;
    const CellRecord* cell = GetCellPtr(side.x, side.y);
    // A position without a cell record counts as having no edge links.
    const std::string name = MakeBattleBackName(*weapon, side.terrain, cell != nullptr ? cell->edgeLinks : 0, attacker,
                                                BackgroundFileExists);
    return LoadIfPresent(MakeDataPath(PATH_BACKGROUND, name));
}

std::unique_ptr<DibImage> Resource(const char* name) {
    auto image = std::make_unique<DibImage>(name);
    // The conditional builds a new pointer from its operand, and a unique_ptr cannot be copied,
    // hence the move.
    return image->GetWidth() > 0 ? std::move(image) : nullptr;
}

// The rectangle is relative to the card and includes its right and bottom pixels, hence the + 1.
// On the card at (10, 6), {54, 6, 149, 17} becomes (64, 12)-(160, 24), exactly 12 high for the
// default text.
void Text(HWND dialog, DibImage* image, POINT card, RECT r, const char* text, int height = 12) {
    DrawTextInRectOnDib(dialog, image, card.x + r.left, card.y + r.top, card.x + r.right + 1, card.y + r.bottom + 1,
                        text, height, 1, kBlack, DT_LEFT);
}

void DrawCard(HWND dialog, DibImage* image, ScenePictures& pictures, POINT card, const SceneSide& side) {
    const CellRecord* cell = GetCellPtr(side.x, side.y);
    const int owner = cell != nullptr ? cell->siteOwner : 0;
    BlitTerrainTile(image, pictures.tiles.get(), card.x + 10, card.y + 6, side.terrain, owner);
    // The same tile again, beside the terrain's name; the first one lies under the unit icon and
    // has to be drawn before it.
    BlitTerrainTile(image, pictures.tiles.get(), card.x + 10, card.y + 74, side.terrain, owner);
    char text[24];
    const PartyView party = ViewParty(side.party);
    // Without a party the card still shows terrain, attack and defence, but no icon, digit, names,
    // rank or level.
    if (party) {
        BlitPartyIcon(image, pictures.units.get(), card.x + 10, card.y + 6, *party.weapon, side.nation);
        // The strip begins with strength 1, so strength 7 is read at x = 12 * 6 = 72. Outside 1 to
        // 10 there is no digit to show.
        if (pictures.digits != nullptr && side.strength >= 1 && side.strength <= 10)
            RnDIBitBlt(image, card.x + kDigitOffset.x, card.y + kDigitOffset.y, kDigit, kDigit, pictures.digits.get(), kDigit * (side.strength - 1), 0, 0);
        Text(dialog, image, card, {54, 6, 149, 17}, FixedFieldToString(party.record->name, 16).c_str());
        Text(dialog, image, card, {54, 22, 149, 33}, FixedFieldToString(party.weapon->name, 16).c_str());
        // Room for two characters and the end mark.
        char rank[3] = {};
        GetPartyExpRank(*party.record, rank);
        Text(dialog, image, card, {66, 38, 77, 49}, rank);
        const int level = std::clamp(GetPartyExpLevel(*party.record), 0, 10);
        DrawOnDib(image, [&](HDC dc) {
            HBRUSH brush = CreateSolidBrush(PALETTEINDEX(kLevelColour));
            for (int i = 0; i < level; ++i) {
                // Boxes are 7 wide on a pitch of 8, which leaves a one-pixel gap: the first covers
                // card.x + 86 to 92, the second starts at 94. FillRect leaves out the right and
                // bottom edges.
                const RECT box{card.x + 86 + 8 * i, card.y + 38, card.x + 86 + 8 * i + 7, card.y + 50};
                FillRect(dc, &box, brush);
            }
            DeleteObject(brush);
        });
    }
    std::snprintf(text, sizeof text, "%3d", side.attack);
    Text(dialog, image, card, {78, 54, 101, 65}, text);
    std::snprintf(text, sizeof text, "%3d", side.defence);
    Text(dialog, image, card, {138, 54, 161, 65}, text);
    const TerrainTypeRecord* terrains = GetTerrainTypeTable();
    // The number indexes the table directly, so terrain outside 0 to 42 gets no name.
    if (terrains != nullptr && side.terrain >= 0 && side.terrain <= 42)
        Text(dialog, image, card, {54, 78, 149, 89}, FixedFieldToString(terrains[side.terrain].name, 16).c_str());
    std::snprintf(text, sizeof text, "%2d", side.terrainTerm);
    Text(dialog, image, card, {138, 94, 161, 105}, text);
}

// Draws one icon per strength point, at most ten; zero or less draws none. The 16-pixel pitch must
// stay equal to the one in SceneMarkerPlace, or loss marks would miss their icons.
void DrawStrengthIcons(DibImage* image, POINT at, const SceneSide& side) {
    const PartyView party = ViewParty(side.party);
    if (!party) return;
    const int icons = std::min(side.strength, 10);
    for (int i = 0; i < icons; ++i)
        BlitRealFightCategoryIcon(image, at.x + 16 * i, at.y, BattleIconClass(party.record->weapon, *party.weapon),
                                  side.nation);
}

// A neutral stand-in for a weapon picture that is missing: a grey block the size of a formation
// place.
void DrawPlaceholder(DibImage* image, int x, int y) {
    DrawOnDib(image, [&](HDC dc) {
        HBRUSH brush = CreateSolidBrush(RGB(128, 128, 128));
        const RECT box{x + 8, y + 8, x + 40, y + 32};
        FillRect(dc, &box, brush);
        DeleteObject(brush);
    });
}

// Paints the backdrop first, because it fills the whole view, then the side's weapons over it.
void DrawView(DibImage* image, POINT at, DibImage* backdrop, DibImage* picture, const SceneSide& side) {
    if (backdrop != nullptr) {
        CopyDIBRect(image, at.x, at.y, kSceneViewWidth, kSceneViewHeight, backdrop, 0, 0);
    } else {
        DrawOnDib(image, [&](HDC dc) {
            HBRUSH brush = CreateSolidBrush(RGB(160, 160, 160));
            const RECT view{at.x, at.y, at.x + kSceneViewWidth, at.y + kSceneViewHeight};
            FillRect(dc, &view, brush);
            DeleteObject(brush);
        });
    }
    const WeaponRecord* weapon = WeaponOf(side);
    if (weapon == nullptr) return;
    // A one-picture weapon is drawn once whatever the strength; others once per strength point,
    // with the clamp keeping i within ten places.
    const int count = IsOnePictureWeapon(*weapon) ? 1 : std::clamp(side.strength, 0, 10);
    for (int i = 0; i < count; ++i) {
        const int x = at.x + side.places[i].x;
        const int y = at.y + side.places[i].y;
        if (picture == nullptr) {
            DrawPlaceholder(image, x, y);
            continue;
        }
        // The blitter cuts only at the edges of the whole scene image, so the picture is cut here
        // to stay inside its view. At a place 30 pixels from the view's right edge, at most 30
        // columns are drawn.
        const int w = std::min(picture->GetWidth(), kSceneViewWidth - side.places[i].x);
        const int h = std::min(picture->GetHeight(), kSceneViewHeight - side.places[i].y);
        // The last argument makes palette index 0 transparent, which lets the backdrop show around
        // the weapon.
        RnDIBitBlt(image, x, y, w, h, picture, 0, 0, 0);
    }
}

// Blast places are stored relative to the side's view; this turns them into scene coordinates.
POINT BlastPlace(const SceneState& scene, bool defender, int i) {
    const SceneSide& side = defender ? scene.defender : scene.attacker;
    const POINT view = SceneViewOrigin(defender);
    return {view.x + side.blasts[i].x, view.y + side.blasts[i].y};
}

} // namespace

POINT SceneViewOrigin(bool defender) { return defender ? kDefenderView : kAttackerView; }

// Uses the same corner and offset as DrawCard, so a digit drawn here covers the card's own: (40,
// 28) for the defender, (40, 248) for the attacker.
POINT SceneDigitPlace(bool defender) {
    const POINT card = defender ? kDefenderCard : kAttackerCard;
    return {card.x + kDigitOffset.x, card.y + kDigitOffset.y};
}

// Loss mark i falls on strength icon i: mark 3 of the attacker is at (16 + 48, 348) = (64, 348).
// The index is not checked here.
POINT SceneMarkerPlace(bool defender, int i) {
    const POINT row = defender ? kDefenderIcons : kAttackerIcons;
    return {row.x + 16 * i, row.y};
}

std::string RealFightImagePath(int picture, bool front) {
    char name[24];
    // At least three digits are written, more when needed: 7 gives "real007f.bmp", 1234 gives
    // "real1234f.bmp". The clamp keeps the number free of a minus sign and the name well within
    // the buffer.
    std::snprintf(name, sizeof name, "real%03d%c.bmp", std::clamp(picture, 0, 99999), front ? 'f' : 'r');
    return MakeDataPath(PATH_WEAPON, name);
}

std::unique_ptr<DibImage> LoadRealFightImage(int picture, bool front) { return LoadIfPresent(RealFightImagePath(picture, front)); }

ScenePictures LoadScenePictures(const SceneState& scene, bool attackerIsHumanHere) {
    ScenePictures p;
    p.frame = Resource(attackerIsHumanHere ? "145" : "146");
    p.airBlasts = Resource("8804");
    p.blasts = Resource("8803");
    p.marker = Resource("142");
    p.digits = Resource("8020");
    p.units = LoadIfPresent(MakeProgramPath("unit32.bmp"));
    p.tiles = LoadIfPresent(MakeProgramPath("ter32.bmp"));
    // A side without a valid weapon keeps a null picture. The attacker is shown from the rear, the
    // defender from the front.
    if (const WeaponRecord* w = WeaponOf(scene.attacker)) p.attackerPicture = LoadRealFightImage(w->picture, false);
    if (const WeaponRecord* w = WeaponOf(scene.defender)) p.defenderPicture = LoadRealFightImage(w->picture, true);
    p.attackerBackdrop = LoadBackdrop(scene.attacker, true);
    p.defenderBackdrop = LoadBackdrop(scene.defender, false);
    // Sized for the wider of the two blast strips, so one buffer serves both.
    p.saved = std::make_unique<DibImage>(nullptr, kAirBlastWidth, kBlastHeight, GetGameColorTable());
    return p;
}

std::unique_ptr<DibImage> CreateSceneImage(HWND dialog) {
    return std::make_unique<DibImage>(dialog, kSceneWidth, kSceneHeight, GetGameColorTable());
}

// Draws from back to front. The frame covers the whole image and must come first; everything after
// it is laid on top.
void ComposeScene(HWND dialog, DibImage* image, ScenePictures& pictures, const SceneState& scene) {
    if (image == nullptr) return;
    if (pictures.frame != nullptr) CopyDIBRect(image, 0, 0, kSceneWidth, kSceneHeight, pictures.frame.get(), 0, 0);
    char distance[8];
    std::snprintf(distance, sizeof distance, "%2d", scene.distance);
    DrawTextInRectOnDib(dialog, image, kDistance.x, kDistance.y, kDistance.x + 40, kDistance.y + 16, distance, 16, 1,
                        kBlack, DT_LEFT);
    const bool defenderExists = static_cast<bool>(ViewParty(scene.defender.party));
    DrawCard(dialog, image, pictures, kDefenderCard, scene.defender);
    DrawStrengthIcons(image, kDefenderIcons, scene.defender);
    DrawCard(dialog, image, pictures, kAttackerCard, scene.attacker);
    DrawStrengthIcons(image, kAttackerIcons, scene.attacker);
    // Works on a copy so that the scene itself is unchanged. Strength 0 leaves out the weapons
    // that are counted by strength, while the backdrop is still drawn.
    SceneSide defender = scene.defender;
    if (!defenderExists) defender.strength = 0;
    DrawView(image, kDefenderView, pictures.defenderBackdrop.get(), pictures.defenderPicture.get(), defender);
    DrawView(image, kAttackerView, pictures.attackerBackdrop.get(), pictures.attackerPicture.get(), scene.attacker);
}

// Applies one step to an image already filled by ComposeScene. Each blast frame except the last
// saves what it is about to cover, and a restore step puts that back.
void DrawSceneStep(DibImage* image, ScenePictures& pictures, const SceneState& scene, const SceneStep& step) {
    if (image == nullptr) return;
    if (step.kind == SceneStep::kMarker) {
        if (pictures.marker == nullptr) return;
        const POINT at = SceneMarkerPlace(step.defender, step.index);
        RnDIBitBlt(image, at.x, at.y, 16, 16, pictures.marker.get(), 0, 0, 0);
        return;
    }
    const SceneSide& side = step.defender ? scene.defender : scene.attacker;
    const WeaponRecord* weapon = WeaponOf(side);
    // The strip follows the weapon of the side on which the blast appears, not that of its
    // opponent.
    const bool air = weapon != nullptr && weapon->targetClass == kHighAirClass;
    DibImage* strip = air ? pictures.airBlasts.get() : pictures.blasts.get();
    const int width = air ? kAirBlastWidth : kBlastWidth;
    const POINT at = BlastPlace(scene, step.defender, step.index);
    // The place comes from the step, so a restore must name the same side and index as the frame
    // that filled the buffer.
    if (step.kind == SceneStep::kBlastRestore) {
        CopyDIBRect(image, at.x, at.y, width, kBlastHeight, pictures.saved.get(), 0, 0);
        return;
    }
    if (strip == nullptr || step.frame < 0 || step.frame >= kBlastFrames) return;
    // Saving has to precede drawing, and the previous frame must have been restored by then, or
    // its blast would be saved as background. The last frame (6) leaves the buffer alone, so it
    // still holds what frame 5 saved.
    if (step.frame < kBlastFrames - 1) CopyDIBRect(pictures.saved.get(), 0, 0, width, kBlastHeight, image, at.x, at.y);
    // Frames stand side by side: frame 3 of the 40-wide strip starts at x = 120.
    RnDIBitBlt(image, at.x, at.y, width, kBlastHeight, strip, step.frame * width, 0, 0);
}
