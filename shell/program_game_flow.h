#pragma once
// Hands the game-flow table the steps this program has code for: the start flow, saving, the
// current file's name and the briefing. Called once before the main frame is made.
void InstallProgramGameFlow();
