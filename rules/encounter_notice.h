#pragma once
// The message that a moving party ran into a hidden enemy. Defined by the shell.

// Shows a message box on the main frame, caption one blank, the text "敵" + `enemyWeaponName` +
// the string-table sentence of the encounter; `enemyWeaponName` is terminated CP932 of at most 16
// bytes.
void ShowEncounterNotice(const char* enemyWeaponName);
