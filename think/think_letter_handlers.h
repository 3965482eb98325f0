#pragma once
// The handlers of the think letters that act (kThinkLetterTable points at them; J, P, T, U, Y
// and Z use ThinkLetterNothing). Each runs on the party under the think cursor with the current
// command's parameter bytes, issues at most one order (F one per remaining candidate) and answers
// 1 when an order it issued was carried out, else 0.

// A: occupy the nearest non-allied site in reach, else repair the nearest own destroyed site.
int ThinkLetterA();
// B, N, O, Q, R: advance on the target HQ; N and O defend the own HQ when it is threatened.
int ThinkLetterB();
int ThinkLetterN();
int ThinkLetterO();
int ThinkLetterQ();
int ThinkLetterR();
// C: refit low on fuel or ammunition, or weak: board an own carrier, enter a serving site, or
// move next to an own supply party (byte 3: movement multiplier of the search).
int ThinkLetterC();
// D: a supply party holds beside a party it serves, else moves to the hex with most own parties
// around (byte 3: movement points of the search).
int ThinkLetterD();
// E: fire from where it stands at the best target (byte 2 minimum score, byte 3 minimum strength).
int ThinkLetterE();
// F: attack the best target in reach, moving next to it first if needed; in the munition phase
// a launched munition flies at its target (bytes 2 and 3 as E).
int ThinkLetterF();
// G (target class not 0) and X (target class 0): move toward the best target of a longer reach
// (byte 4: movement multiplier).
int ThinkLetterG();
int ThinkLetterX();
// H (target class not 0) and W (target class 0): route toward the best target of an area.
int ThinkLetterH();
int ThinkLetterW();
// I: board the nearest own carrier that can take the party.
int ThinkLetterI();
// K: an empty transport goes to a landing place near the own HQ; L: a loaded one to a landing
// place on the target's side.
int ThinkLetterK();
int ThinkLetterL();
// M: occupy the nearest non-allied site within several turns, or move toward it (byte 2:
// movement multiplier).
int ThinkLetterM();
// S: occupy the site the party stands on.
int ThinkLetterS();
// V: a weak party withdraws into an own replenishing site.
int ThinkLetterV();
