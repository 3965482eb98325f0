#pragma once
// Hands the main frame's battle-scene test command its dialog. Called once at start-up.
void InstallBattleTestStep();
