#pragma once
// The label window: the four labels of one kind of the nation on move as cards, with buttons for
// the three kinds and for deleting the current label; a card double-clicked takes a new comment,
// a card dragged onto the map is attached to what stands on the hex there. An MDI child of the
// window table.
#include <cstdint>

#include "platform/win_types.h"

inline constexpr int kLabelKindButton = 8001; // 8001 to 8003: party, terrain and site, victory labels
inline constexpr int kLabelDeleteButton = 8004;

// What the window says to a click on a card of page `kind`, slot 1..4: null when the click goes
// on (a drag, or the comment dialog), else the refusal (UTF-8); `ignored` is set when the click
// does nothing and says nothing. A drag of the placed victory label is refused.
const char* LabelClickRefusal(int kind, int slot, bool singleGame, bool victorySwitch, bool victoryPlaced, bool drag,
                              bool* ignored);
// The refusal of the delete button for the label on page `kind` (UTF-8), or null when it may go.
const char* LabelDeleteRefusal(int kind, bool emptySlot);
// Deletes the label of page `kind`, slot 1..4 of the nation on move after the question (Yes):
// only while a person here plays that nation; then the page, the map and the windows redraw.
// 1 when the label went.
int DeleteLabel(HWND window, int kind, int slot);
// Attaches the label of page `kind`, slot 1..4 of the nation on move to map hex (x, y): a party
// label to the nation's party standing there, a terrain label to the site there or else to the
// bare hex; the label keeps its comment. Victory labels and hexes without such a target change
// nothing. 1 when the label was attached.
int DropLabel(int kind, int slot, int x, int y);
// The comment dialog over `comment` (33 bytes): 1 on OK with the typed text written back and
// its last byte NUL, 0 on Cancel with the buffer unchanged.
int EditLabelComment(HWND owner, char* comment);

int RegisterLabelWinClass(HINSTANCE instance);
HWND CreateLabelWindow(HWND mdiClient);
// The window's current page kind and slot (the tests' view of its state).
int GetLabelWindowKind();
int GetLabelWindowSlot();
