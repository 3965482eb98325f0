#pragma once
// The nation window's notices (their entry points are declared by the rules that call them).

// 1 when the income notice is due for the nation: a person plays it here (not the computer) and
// the turn is past 1.
int IsIncomeNoticeDue(int nation);
