#pragma once
// Victory and defeat of the nation played by the person (the first nation of controller kind 2).

// Runs the victory test; when the player nation has won or lost, records the result, tells the
// main frame the game is over and answers 1; else 0.
int CheckVictoryConditions();
// The victory test after an action (battle, capture, removal): CheckVictoryConditions.
int CheckVictory();
// 1 when nation 1 to 4 takes part, has not fallen and still holds something: a capital, or
// for the person's nation (kind 2) a capital or a party. Changes nothing.
int IsNationInPlay(int nation);
// Whether a surrender may be offered: never in this game.
int CanOfferSurrender();
