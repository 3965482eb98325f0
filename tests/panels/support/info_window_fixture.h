#pragma once
// A live game for the information windows: a main frame with its MDI client in the window table,
// the information windows installed, a game running with nation 1 played here and on move.
#include "support/panels_fixture.h"

#include "platform/win_types.h"

class InfoWindowFixture : public PanelsFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    HWND frame_ = nullptr;
    HWND client_ = nullptr;
};

// Dispatches the waiting messages and paints the invalid windows.
void PumpAndPaint();
// With VELMORA_SHOT_HOLD_MS set, keeps the windows up and painted that long, so a real display
// can be captured; else nothing.
void HoldForShot();
