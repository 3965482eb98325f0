#pragma once
// Hands the game-flow table the steps this program has code for: the start flow, saving and the
// current file's name. Called once before the main frame is made.
void InstallProgramGameFlow();
