#pragma once
// The drawing half of the layer in one include.
#include "platform/dc.h"
#include "platform/dib_section.h"
#include "platform/font.h"
#include "platform/gdi_blit.h"
#include "platform/gdi_draw.h"
#include "platform/gdi_types.h"
#include "platform/palette.h"
#include "platform/wing.h"
