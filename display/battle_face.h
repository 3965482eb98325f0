#pragma once
// The face of the battle forecast and of the battle result: both parties' icons, values, names
// and strength rows with loss markers, drawn into an 8-bit image the dialog paints itself from.
#include <cstdint>
#include <memory>

#include "display/dib_image.h"
#include "platform/gdi_types.h"
#include "rules/battle_record.h"

// Which of the two dialogs the face belongs to: the labels, the values shown and the markers
// differ.
enum class BattleFaceKind { kForecast, kResult };

// What one face shows: the record, and at most how many markers each strength row gets (the
// result lets them appear one by one).
struct BattleFaceContent {
    BattleFaceKind kind = BattleFaceKind::kForecast;
    BattleRecord record{};
    int markerLimit = 10;
};

// Icons and markers a strength row shows: 0 to 10 whatever the count says.
int ClampRowCount(int count);
// The markers over the attacker's row and over the defender's (the opponent's kills in the
// forecast, its losses in the result), each at most the limit and within 0 to 10.
int AttackerMarkers(const BattleFaceContent& content);
int DefenderMarkers(const BattleFaceContent& content);

// Where icon i (0 to 9) of the attacker's or the defender's strength row stands in the face.
POINT StrengthIconPlace(bool defender, int i);

// A blank face for the dialog: (430 + two frame widths) by (230 + caption + two frame heights)
// in the game colours, filled with (191, 191, 191).
std::unique_ptr<DibImage> CreateBattleFace(HWND dialog);
// Draws the whole face; `marker` is the 16 by 16 loss marker (index 0 transparent).
void DrawBattleFace(HWND dialog, DibImage* face, DibImage* marker, const BattleFaceContent& content);

// What either dialog keeps while it runs (one at a time).
struct BattleFaceDialog {
    BattleFaceContent content;
    std::unique_ptr<DibImage> face;
    std::unique_ptr<DibImage> marker;
};
// The start both dialogs share: the layout from the template, a blank face, the marker picture
// of that name.
void StartBattleFaceDialog(HWND dialog, BattleFaceDialog& state, int templateId, const char* markerName);
// The messages both dialogs answer alike: the paint from the face, no background erase, 20001
// ends with 1 and 20002 with 0, and WM_DESTROY stops `timer` and lets the pictures go. Answers
// true when the message was one of them, with the dialog procedure's answer in `answer`.
bool HandleBattleFaceMessage(HWND dialog, UINT msg, WPARAM wparam, BattleFaceDialog& state, UINT_PTR timer,
                             INT_PTR* answer);

// The outer size both dialogs take, centred on the screen.
inline constexpr int kBattleDialogWidth = 430;
inline constexpr int kBattleDialogHeight = 230;
