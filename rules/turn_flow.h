#pragma once
// The turn and phase flow: each turn the active nations move one after another, and each
// nation's move runs through the phases below (MapHeader::phase). The flow waits only in the
// munition and action phases; the continue-game message drives it on.
#include <cstdint>

#include "platform/win_types.h"

enum GamePhase : uint16_t {
    kPhaseMunitions = 0,  // launched munitions fly, played by the computer
    kPhaseTurnStart = 1,  // BeginNationTurn
    kPhaseMorale = 2,     // morale and resupply
    kPhaseReplenish = 3,  // replenishment
    kPhaseIdle = 4,       // nothing runs
    kPhaseAction = 5,     // the person or the computer acts
    kPhaseProduction = 6, // passes at once
    kPhaseGameOver = 7,   // terminal
};

// What AdvancePhase did.
enum PhaseAdvance : int {
    kNextPhase = 0,  // the same nation's next phase
    kNextNation = 1, // the next active nation's phase 0
    kNextTurn = 2,   // the order wrapped to a new turn
    kGameEnded = 3,  // the victory test or the turn limit ended the game (phase 7)
};

// The last turn a game plays: its turn limit, kept within 1 to 100.
inline constexpr int kMaxTurnLimit = 100;

// First-turn set-up of a game about to run (when the header says it has not started), then an
// empty current hex and the viewing nation.
void BeginGame();
// Runs the flow on until it has to wait. A game on this machine pumps messages between steps;
// a network host runs one step when no machine is busy; a joining machine does nothing. 0.
int ContinueGame();
// Runs the phase in the header: 1 go on, 0 wait.
int RunCurrentPhase();
// Runs `phase` for the nation on move: 1 go on, 0 wait (also when no game runs or it is over).
int RunPhase(int phase);
// Turn start of the nation on move (phase 1). 1, or 0 when the game closed while the person was
// being called.
int BeginNationTurn();
// Moves to the next phase, nation or turn (PhaseAdvance). At the end of phase 6 the turn's fuel
// is burnt and the victory test runs; after the last nation of the turn limit's turn the game
// ends. A game that has ended stays in phase 7.
int AdvancePhase();
// AdvancePhase; a network host then announces nation, phase and turn.
void AdvancePhaseAndSend();
// AdvancePhaseAndSend, then the flow runs on and both search cursors start again.
void AdvancePhaseAndResume();
// The person ends the action phase of their nation.
void EndActionPhase();
// The person ends the munition phase of their nation.
void EndPhaseZero();
// Ends the computer's play and runs the game result report over `frame`.
void ReportGameEnd(HWND frame);
