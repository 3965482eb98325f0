/*
 * Draws the two sides of a battle, as a forecast or a result, into an off-screen image and handles
 * the dialog messages that show it. StartBattleFaceDialog lays out the dialog and makes a blank
 * face and the marker image; DrawBattleFace then adds labels, unit boxes, figures and strength
 * rows; HandleBattleFaceMessage paints from the face and frees both images when the dialog is
 * destroyed. A side's figures come from its own combat result, but its marker count comes from the
 * opponent's.
 */
#include "display/battle_face.h"

#include <algorithm>
#include <cstdio>

#include "display/battle_icons.h"
#include "display/bitmap_helpers.h"
#include "display/blitters.h"
#include "display/category_icons.h"
#include "display/palettes.h"
#include "display/text_helpers.h"
#include "model/party_record.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/gdi.h"
#include "platform/windows.h"
#include "rules/cell_info.h"
#include "shell/dialog_helpers.h"

namespace {

constexpr int kGoOnButton = 20001;
constexpr int kCancelButton = 20002;
constexpr int kTextHeight = 12;
constexpr int kTextInset = 4;
constexpr int kIconBox = 34;
constexpr int kRowWidth = 168;
constexpr int kRowHeight = 46;
constexpr int kRowColumn = 33;
constexpr int kIconsPerRow = 5;
constexpr int kSecondRowDrop = 23;
constexpr COLORREF kFaceGrey = RGB(191, 191, 191);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// Where one side's parts stand on the face, in pixels. `iconX` and `rowX` are left edges only;
// both sides share the tops kIconY and kRowY.
struct Side {
    int iconX;
    RECT attack;
    RECT defence;
    RECT name;
    RECT weaponName;
    int rowX;
};
constexpr Side kAttackerSide{44, {109, 20, 162, 40}, {109, 44, 162, 64}, {44, 70, 158, 90}, {44, 93, 158, 113}, 14};
constexpr Side kDefenderSide{350, {263, 20, 316, 40}, {263, 44, 316, 64}, {273, 70, 387, 90}, {273, 93, 387, 113}, 249};
constexpr int kIconY = 20;
constexpr int kRowY = 117;

constexpr RECT kLabelRects[4] = {{180, 20, 246, 40}, {180, 46, 246, 66}, {180, 70, 246, 90}, {180, 96, 246, 116}};
constexpr const char* kForecastLabels[4] = {"予想攻撃力", "予想防御力", "部隊名", "兵器名"};
constexpr const char* kResultLabels[4] = {"攻撃力", "防御力", "部隊名", "兵器名"};

// LineTo leaves out its end point, so (x1, y1) lies one past the last pixel drawn. The previous
// pen is selected back first because GDI does not delete a pen in use.
void Line(HDC dc, int x0, int y0, int x1, int y1, COLORREF color) {
    HPEN pen = CreatePen(PS_SOLID, 1, color);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void Fill(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
}

void Frame(HDC dc, const RECT& r, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FrameRect(dc, &r, brush);
    DeleteObject(brush);
}

// A sunken box: grey outline, black top and left inner lines, light grey bottom and right inner
// lines, white outer bottom and right lines.
void SunkenFrame(HDC dc, const RECT& r) {
    // Right and bottom are exclusive. For a box from 109 to 162 the grey outline covers columns
    // 109 to 160 and the white line is column 161. Later lines overwrite earlier ones where they
    // meet, so the order decides the corner pixels.
    Frame(dc, {r.left, r.top, r.right - 1, r.bottom - 1}, RGB(127, 127, 127));
    Line(dc, r.left + 1, r.top + 1, r.right - 2, r.top + 1, kBlack);
    Line(dc, r.left + 1, r.top + 1, r.left + 1, r.bottom - 2, kBlack);
    Line(dc, r.left + 1, r.bottom - 3, r.right - 2, r.bottom - 3, RGB(223, 223, 223));
    Line(dc, r.right - 3, r.top + 1, r.right - 3, r.bottom - 2, RGB(223, 223, 223));
    Line(dc, r.left, r.bottom - 1, r.right, r.bottom - 1, kWhite);
    Line(dc, r.right - 1, r.top, r.right - 1, r.bottom, kWhite);
}

void Text(HWND dialog, DibImage* face, const RECT& r, const char* text, UINT format) {
    // Only left-aligned text is moved in from the frame; an inset on centred text would push it
    // off the middle.
    const int left = format == DT_CENTER ? r.left : r.left + kTextInset;
    DrawTextInRectOnDib(dialog, face, left, r.top, r.right, r.bottom, text, kTextHeight, 1, kBlack, format);
}

void FramedText(HWND dialog, DibImage* face, const RECT& r, const char* text, UINT format) {
    // The frame is finished before the text is drawn, as both go into the same image.
    DrawOnDib(face, [&](HDC dc) { SunkenFrame(dc, r); });
    Text(dialog, face, r, text, format);
}


// The 34-pixel box leaves one pixel of border around a 32-pixel icon. Without a party the empty
// box is still drawn.
void DrawIconBox(DibImage* face, DibImage* units, int x, const PartyView& party, int nation) {
    DrawOnDib(face, [&](HDC dc) { Frame(dc, {x, kIconY, x + kIconBox, kIconY + kIconBox}, kBlack); });
    if (party) BlitPartyIcon(face, units, x + 1, kIconY + 1, *party.weapon, nation);
}

// Places fill left to right, five to a row. Place 7 of the attacker's row (rowX 14) is column 2 of
// the second row: x = 14 + 1 + 66 + 8 = 89, y = 117 + 3 + 23 = 143.
int IconX(int rowX, int i) { return rowX + 1 + (i % kIconsPerRow) * kRowColumn + (kRowColumn - 16) / 2; }
int IconY(int i) { return kRowY + 3 + (i / kIconsPerRow) * kSecondRowDrop; }

void DrawStrengthRow(DibImage* face, DibImage* marker, int rowX, uint16_t partyIndex, int markers) {
    DrawOnDib(face, [&](HDC dc) {
        const RECT box{rowX, kRowY, rowX + kRowWidth, kRowY + kRowHeight};
        // The fill wipes what an earlier drawing left in the row, and it comes before the party
        // check so that a side without a party shows an empty box.
        Fill(dc, box, kWhite);
        Frame(dc, box, kBlack);
    });
    const PartyView party = ViewParty(partyIndex);
    if (!party) return;
    const int nation = GetPartyNation(partyIndex);
    const int icons = ClampRowCount(party.record->strength);
    for (int i = 0; i < icons; ++i)
        BlitCategoryIcon(face, IconX(rowX, i), IconY(i), BattleIconClass(party.record->weapon, *party.weapon), nation);
    if (marker == nullptr || marker->GetWidth() == 0) return;
    // Markers go over the icons from the first place on. Their number is not compared with the
    // icons drawn; the caller has already applied its limit.
    for (int i = 0; i < ClampRowCount(markers); ++i)
        RnDIBitBlt(face, IconX(rowX, i), IconY(i), 16, 16, marker, 0, 0, 0);
}

void DrawSide(HWND dialog, DibImage* face, DibImage* marker, DibImage* units, const Side& side,
              uint16_t partyIndex, const CombatResult& result, int markers, const BattleFaceContent& content,
              bool isDefender) {
    const PartyView party = ViewParty(partyIndex);
    DrawIconBox(face, units, side.iconX, party, GetPartyNation(partyIndex));
    const bool forecast = content.kind == BattleFaceKind::kForecast;
    // A forecast without a party leaves the figure boxes out altogether; a result keeps them,
    // filled with three spaces.
    if (party || !forecast) {
        char attack[8];
        char defence[8];
        if (party) {
            // The attack figure has a separate field for forecast and result; the defence is the
            // same field in both.
            std::snprintf(attack, sizeof attack, "%3d", forecast ? result.shownAttack : result.rolledAttack);
            std::snprintf(defence, sizeof defence, "%3d", result.defence);
        } else {
            std::snprintf(attack, sizeof attack, "%3s", "");
            std::snprintf(defence, sizeof defence, "%3s", "");
        }
        FramedText(dialog, face, side.attack, attack, DT_CENTER);
        FramedText(dialog, face, side.defence, defence, DT_CENTER);
    }
    // Without a party only the defender keeps its two name boxes, with a space in them; on the
    // attacker's side nothing is drawn there.
    if (party) {
        FramedText(dialog, face, side.name, FixedFieldToString(party.record->name, 16).c_str(), DT_LEFT);
        FramedText(dialog, face, side.weaponName, FixedFieldToString(party.weapon->name, 16).c_str(), DT_LEFT);
    } else if (isDefender) {
        FramedText(dialog, face, side.name, " ", DT_LEFT);
        FramedText(dialog, face, side.weaponName, " ", DT_LEFT);
    }
    DrawStrengthRow(face, marker, side.rowX, partyIndex, markers);
}

// Both the count and the limit are brought into 0 to 10 before the smaller is taken: 12 losses
// with a limit of 4 give 4 markers, and a negative limit gives none.
int OpponentCount(const BattleFaceContent& content, const CombatResult& opponent) {
    const int count = content.kind == BattleFaceKind::kForecast ? opponent.kills : opponent.losses;
    return std::min(ClampRowCount(count), ClampRowCount(content.markerLimit));
}

} // namespace

// Uses the same arithmetic as the drawn rows, so a picture placed here falls exactly on icon `i`,
// counted from 0.
POINT StrengthIconPlace(bool defender, int i) {
    const int rowX = defender ? kDefenderSide.rowX : kAttackerSide.rowX;
    return {IconX(rowX, i), IconY(i)};
}

// Ten is two rows of five, as many as the 46-pixel box holds: a third row would start 49 pixels
// down.
int ClampRowCount(int count) { return std::clamp(count, 0, 10); }

int AttackerMarkers(const BattleFaceContent& content) {
    return OpponentCount(content, content.record.defenderResult);
}

int DefenderMarkers(const BattleFaceContent& content) {
    return OpponentCount(content, content.record.attackerResult);
}

std::unique_ptr<DibImage> CreateBattleFace(HWND dialog) {
    // The frame and caption sizes are added to the dialog's own, and the whole image is filled
    // with grey, so no part of it is left undrawn.
    const int width = kBattleDialogWidth + 2 * GetSystemMetrics(SM_CXDLGFRAME);
    const int height = kBattleDialogHeight + GetSystemMetrics(SM_CYCAPTION) + 2 * GetSystemMetrics(SM_CYDLGFRAME);
    auto face = std::make_unique<DibImage>(dialog, width, height, GetGameColorTable());
    DrawOnDib(face.get(), [&](HDC dc) { Fill(dc, {0, 0, width, height}, kFaceGrey); });
    return face;
}

void DrawBattleFace(HWND dialog, DibImage* face, DibImage* marker, const BattleFaceContent& content) {
    if (face == nullptr || face->GetWidth() == 0) return;
    const bool forecast = content.kind == BattleFaceKind::kForecast;
    const char* const* labels = forecast ? kForecastLabels : kResultLabels;
    // The labels are UTF-8 here and are converted to code page 932 for the text drawing.
    for (int i = 0; i < 4; ++i) Text(dialog, face, kLabelRects[i], Utf8ToCp932(labels[i]).c_str(), DT_CENTER);
    // Loaded for this call alone. If it comes out with no width, a null sheet is passed on in its
    // place.
    DibImage units("unit32.bmp");
    DibImage* sheet = units.GetWidth() > 0 ? &units : nullptr;
    const BattleRecord& r = content.record;
    DrawSide(dialog, face, marker, sheet, kAttackerSide, r.attacker, r.attackerResult, AttackerMarkers(content),
             content, false);
    DrawSide(dialog, face, marker, sheet, kDefenderSide, r.defender, r.defenderResult, DefenderMarkers(content),
             content, true);
}

// Has to come before DrawBattleFace, which draws nothing while there is no face. The face is still
// blank afterwards.
void StartBattleFaceDialog(HWND dialog, BattleFaceDialog& state, int templateId, const char* markerName) {
    LayoutDialogFromTemplate(dialog, templateId);
    state.face = CreateBattleFace(dialog);
    state.marker = std::make_unique<DibImage>(markerName);
}

// The return value tells whether the message was handled here; `answer` is set to TRUE either way,
// so it means nothing when false is returned.
bool HandleBattleFaceMessage(HWND dialog, UINT msg, WPARAM wparam, BattleFaceDialog& state, UINT_PTR timer,
                             INT_PTR* answer) {
    *answer = TRUE;
    switch (msg) {
    case WM_ERASEBKGND:
        // Claiming the erase stops the background from being cleared before each paint, which
        // would flicker under the face.
        return true;
    case WM_PAINT:
        PaintFromBitmap(dialog, state.face != nullptr ? state.face->GetBitmap() : nullptr, nullptr);
        return true;
    case WM_COMMAND:
        // The dialog ends with 1 for going on and 0 for cancelling. Other command ids do nothing
        // but still count as handled.
        if (LOWORD(wparam) == kGoOnButton) EndDialog(dialog, 1);
        if (LOWORD(wparam) == kCancelButton) EndDialog(dialog, 0);
        return true;
    case WM_DESTROY:
        // The timer is stopped before the images go. They are released here and not with `state`,
        // which can outlive the window.
        KillTimer(dialog, timer);
        state.face.reset();
        state.marker.reset();
        return true;
    default:
        return false;
    }
}
