#pragma once
// The notice of funds, market rate and income at the start of a person's turn. Defined with
// the nation window.

// Shows it for the nation when a person plays it here and the turn is past 1; the dialog's
// result, or 0 when it was not shown.
int ShowPliceDialog(int nation);
