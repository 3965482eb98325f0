#pragma once
// The map accessor's working image of a whole map (MapImageBuffer), shared by the prerender,
// the map preview and the map editor, and the map editor's word arrays.
#include <cstdint>

#include "scenario/map_image.h"

// Allocates MapImageBuffer (when missing) and clears it. 1/0.
int AllocMapImageBuffer();
// Frees MapImageBuffer; afterwards there is none.
void FreeMapImageBuffer();
// MapImageBuffer, or none.
MapImage* GetMapImageBuffer();

// The editor's overlay, cell and coast words stored in its work file.
EditorWords& GetEditorWords();
// The editor's per-hex marks (64 x 64 words, row-major; bit 0 = drawn by a preview).
uint16_t* GetEditorDirtyCells();
