/*
 * Owns the single heap map image, null before allocation and after freeing, beside static editor
 * arrays that need no allocation.
 */
#include "scenario/map_image_buffer.h"

#include <cstring>
#include <memory>
#include <new>

namespace {
std::unique_ptr<MapImage> gImage;
EditorWords gEditorWords;
uint16_t gDirtyCells[kCellCount];
} // namespace

int AllocMapImageBuffer() {
    // A repeated call keeps the block and zeroes it again, so earlier pointers stay valid.
    if (!gImage) gImage.reset(new (std::nothrow) MapImage);
    if (!gImage) return 0;
    std::memset(gImage.get(), 0, sizeof(MapImage));
    return 1;
}

void FreeMapImageBuffer() { gImage.reset(); }

MapImage* GetMapImageBuffer() { return gImage.get(); }

EditorWords& GetEditorWords() { return gEditorWords; }

uint16_t* GetEditorDirtyCells() { return gDirtyCells; }
