#pragma once
// Whether anyone is still at war. Kept complete for the game-setting checks; no command reaches them.

// 1 when an active nation other than `nation` exists that is neither it nor allied with it.
int HasActiveOpponent(int nation);
// 1 when the war is decided: on this machine no active nation has an opponent (in a network game
// the nation on move has none), or no active nation played by a person is still in play.
int IsWarDecided();
