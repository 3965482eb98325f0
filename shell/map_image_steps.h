#pragma once
// Hands the game flow the whole-map prerender and the rebuild of the map image.
void InstallMapImageSteps();
