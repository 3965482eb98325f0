#pragma once
// The game-setting dialog of a game on this machine ("GameSetDialogBox", or "GameSetDialogBox2"
// for a map that offers no production-type choice): nation by nation the name, participation,
// computer level, production type, anthem with its speaker button, war funds and alliances,
// and the map's fog. Its rules stand in scenario/game_setting_rules.h.
#include "platform/win_types.h"

// Controls of the dialog.
inline constexpr int kGameSetTitle = 21055;
inline constexpr int kGameSetFog = 27003;
inline constexpr int kGameSetNation = 25001;
inline constexpr int kGameSetSpin = 21081;
inline constexpr int kGameSetName = 23000;
inline constexpr int kGameSetSpeaker = 20017;
inline constexpr int kGameSetInfo = 20015;
inline constexpr int kGameSetAbsent = 26007;   // "不参戦"; 26008 "人間", 26009 "ｺﾝﾋﾟｭｰﾀ"
inline constexpr int kGameSetHard = 26010;     // 26011 "Normal", 26012 "Easy"
inline constexpr int kGameSetProduction = 25002;
inline constexpr int kGameSetAnthem = 25003;
inline constexpr int kGameSetAlliance = 27004; // Blue; 27005 to 27007 Red, Green, Yellow
inline constexpr int kGameSetBudget = 23001;
inline constexpr int kGameSetBudgetLabel = 21121;
inline constexpr int kGameSetOk = 20001;
inline constexpr int kGameSetCancel = 20002;

// Runs the dialog for the loaded game between the tool and command windows' disabling and
// enabling, with the jukebox and a party sound stopped before. 1 when the person confirmed the
// settings (the nations and the fog changed as the dialog showed them), 0 when cancelled or
// the production types could not be read (nothing changed). Afterwards the jukebox is off and
// the viewing nation follows the result.
int ShowGameSetDialog(HWND owner);
