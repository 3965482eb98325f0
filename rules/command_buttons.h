#pragma once
// The command window's eleven buttons as the rules keep them: their places in the window, their
// states, which of them the acting party may press, and what each one does to the order in
// progress. The window (rules/dialogs/command_window.h) only mirrors these states and forwards
// its presses here, so a person's click, the computer player and a replayed order all run the
// same code, and all of it runs without a window.
#include <cstdint>

#include "rules/command_state.h"

inline constexpr int kCommandButtonCount = 11;
// Control ids: button n (0 to 10) has the id 20041 + n.
inline constexpr int IDC_CMD_BATTLE = 20041;
inline constexpr int IDC_CMD_FIRE = 20042;
inline constexpr int IDC_CMD_OCCUPY = 20043;
inline constexpr int IDC_CMD_TRANSFORM = 20044;
inline constexpr int IDC_CMD_DESTROY = 20045;
inline constexpr int IDC_CMD_REPAIR = 20046;
inline constexpr int IDC_CMD_MERGE = 20047;
inline constexpr int IDC_CMD_STORE = 20048;
inline constexpr int IDC_CMD_LOAD = 20049;
inline constexpr int IDC_CMD_LOADOUT = 20050;
inline constexpr int IDC_CMD_CANCEL = 20051;

// A button's state: drawn from the disabled, normal or highlighted row of the button picture.
enum CommandButtonState : uint16_t {
    kButtonDisabled = 0,
    kButtonEnabled = 1,
    kButtonHighlighted = 2,
};

// One button: its rectangle in the command window's client area and its state.
struct CommandButtonRecord {
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    uint16_t state; // CommandButtonState
};

// The one table between the numberings of a command: the control id, the button's row n in the
// button table (also its column in the button picture, at x = 22 n), the pending command the
// button starts (kNoCommand for cancel) and the number the orders press it by (id - 20040).
struct CommandButtonMapping {
    int controlId;
    int button;
    uint32_t pending;
    int orderButton;
    int pictureX;
};
inline constexpr int kCommandButtonPictureSize = 22;
inline constexpr CommandButtonMapping kCommandButtonMap[kCommandButtonCount] = {
    {IDC_CMD_BATTLE, 0, kBattleCommand, 1, 0},       {IDC_CMD_FIRE, 1, kFireCommand, 2, 22},
    {IDC_CMD_OCCUPY, 2, kOccupyCommand, 3, 44},      {IDC_CMD_TRANSFORM, 3, kTransformCommand, 4, 66},
    {IDC_CMD_DESTROY, 4, kDestroyCommand, 5, 88},    {IDC_CMD_REPAIR, 5, kRepairCommand, 6, 110},
    {IDC_CMD_MERGE, 6, kMergeCommand, 7, 132},       {IDC_CMD_STORE, 7, kStoreCommand, 8, 154},
    {IDC_CMD_LOAD, 8, kLoadCommand, 9, 176},         {IDC_CMD_LOADOUT, 9, kLoadoutCommand, 10, 198},
    {IDC_CMD_CANCEL, 10, kNoCommand, 11, 220},
};
// The row of a control id in kCommandButtonMap; nullptr for any other id.
const CommandButtonMapping* FindCommandButton(int controlId);
// The control id of the button that starts a pending command (1 to 10); 0 for any other value.
int CommandButtonIdForPending(uint32_t pending);

// Button n (0 to 10) with its rectangle and state; all states start at 1 (enabled).
const CommandButtonRecord& GetCommandButton(int n);
// The state of button n; 0 (disabled) for an n outside 0 to 10.
uint16_t GetButtonState(int n);
// Sets the state of button n; nothing for an n outside 0 to 10.
void SetButtonState(int n, uint16_t state);

// Recomputes every state but cancel's from the action predicates of the acting party where it
// stands now: a pending command leaves only armament change; store and load are asked first, and
// when either is possible the others stay enabled only while the command hex holds no party or
// the acting party itself.
void UpdateCommandButtons();

// The action of the button with this control id on the order in progress. A disabled button
// does nothing; battle and destroy also run while the computer acts, but only for a used party
// of the nation on move. Answers 1 when the action ran, 0 when nothing was done.
int DoUnitCommand(int controlId);

// The orders' press of button `orderButton` (its control id - 20040, 1 to 11): recomputes the
// states and runs the button's action at once. Answers DoUnitCommand's result.
int PressCommandButton(int orderButton);
