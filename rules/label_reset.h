#pragma once
// The label resets of a game start. Defined with the labels.

// Empties all 60 labels.
void ClearAllLabels();
// Clears the label-attached word of every used site owned by a nation 1 to 4.
void ClearSiteLabelFlags();
