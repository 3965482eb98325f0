#pragma once
// The controls the condition dialogs share (dialog 106 of a network game and 121 of a game on
// this machine): the general settings and the four nation columns filled from the working
// record and read back into it, the checks before the start with their messages, the preview,
// the anthems, the participation and alliance commands and the enabling of columns.
#include "net/condition_rules.h"
#include "platform/win_types.h"

struct DRAWITEMSTRUCT;

// General controls.
inline constexpr int kConditionPreview = 3000;
inline constexpr int kConditionMapName = 3001;
inline constexpr int kConditionPreviewFirst = 3002; // 3002 to 3005
inline constexpr int kConditionFog = 3006;
inline constexpr int kConditionLabels = 3007;
inline constexpr int kConditionLabelParty = 3008;
inline constexpr int kConditionLabelSite = 3009;
inline constexpr int kConditionTurnLimit = 3010;
inline constexpr int kConditionPartyLimit = 3011;
// Per column c the control kConditionColumnBase + 12c + offset.
inline constexpr int kConditionColumnBase = 3012;
enum ConditionColumnControl {
    kColumnParticipation = 0,
    kColumnName = 1,
    kColumnProduction = 2,
    kColumnNormal = 3,
    kColumnHard = 4,
    kColumnBudget = 5,
    kColumnAnthem = 6,
    kColumnPlay = 7,
    kColumnAlliance = 8, // Blue; 9 to 11 Red, Green, Yellow
};
inline constexpr int ConditionControlId(int column, int offset) { return kConditionColumnBase + 12 * column + offset; }
// The column of a control: 3024 to 3035 1, 3036 to 3047 2, 3048 to 3059 3, any other 0.
int GetConditionColumn(int control);

// A condition dialog's state: its working record, the reduced columns, and whose game it is.
struct ConditionDialogState {
    ConditionRecord record{};
    unsigned reduced = 0;    // bit per column whose combo offers only the computer and not taking part
    bool singleGame = true;
    int ownSlot = 0;         // this machine's player number in a network game
};

// The general settings (from the map header with keep 0) and their controls.
void InitConditionGeneral(HWND dialog, ConditionDialogState* state, int keep);
// A column (from its nation with keep 0) and its controls. 0 after the box "生産タイプが見つかりません。"
// when a nation in play has a production type that is not among the available ones.
int InitConditionNation(HWND dialog, ConditionDialogState* state, int column, int keep);
// Everything again from the game state: general, the four columns (stopping at a failure), the
// columns of nations not in play disabled, everything disabled in view-only mode, the
// production combos locked when the map offers no choice. 1 or 0.
int ReloadConditionDialog(HWND dialog, ConditionDialogState* state);
// The controls into the record: the general settings, and a column of a nation in play.
void ReadConditionGeneral(HWND dialog, ConditionDialogState* state);
void ReadConditionNation(HWND dialog, ConditionDialogState* state, int column);
// The start's read, check and write: the general settings when `general` (a joiner's are the
// host's), then each column; the first failed check shows its message with the game title as
// caption and nothing is written. 1 when everything was written.
int ApplyConditionDialog(HWND dialog, ConditionDialogState* state, bool general);

// Enabling: a column's controls; every control; a column by the turn of the choice (`enable`
// is 0 with `hostDecision` and `chosen`; production only where the map allows it; on the host
// its own alliance box disabled, the others following); the production combos.
void EnableConditionNation(HWND dialog, int column, bool enable);
void EnableConditionControls(HWND dialog, bool enable);
void EnableConditionColumn(HWND dialog, int column, bool productionAllowed, bool enable, bool hostDecision, bool chosen,
                           bool host);
void LockConditionProductionTypes(HWND dialog);
// The 16 alliance checks from the masks.
void ShowConditionAlliances(HWND dialog, const ConditionDialogState& state);
// The column's participation combo holds only "ｺﾝﾋﾟｭｰﾀ" and "不参戦" (entry 0 selected).
void ReduceParticipation(HWND dialog, ConditionDialogState* state, int column);

// The commands both dialogs handle alike: preview radios, participation, anthem choice and play,
// alliance checks. True when the command was one of them.
bool HandleConditionCommand(HWND dialog, ConditionDialogState* state, int id, int code);
// The preview square: the mini-map of the preview kind.
void DrawConditionPreview(const DRAWITEMSTRUCT* item, int kind);
// Stops a playing anthem when the dialog closes.
void StopConditionAnthem(ConditionDialogState* state);
