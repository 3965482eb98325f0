#pragma once
// The nation window's notices (their entry points are declared by the rules that call them).
#include "platform/win_types.h"

// 1 when the income notice is due for the nation: a person plays it here (not the computer) and
// the turn is past 1.
int IsIncomeNoticeDue(int nation);
// The nation's war funds, market rate and income drawn right-aligned into the dialog's controls
// 21057, 21058 and 21056 (a control missing from the template is skipped).
void DrawNationMoneyValues(HWND dialog, int nation);
