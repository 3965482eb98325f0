#pragma once
// A stand-in for the tool window in its slot of the window table that records whether its
// buttons are on, for the tests of the dialogs that must switch them off while they show.

class ToolWindowStandIn {
public:
    ToolWindowStandIn();  // opened in the tool window's slot, buttons on
    ~ToolWindowStandIn(); // closed, and the slot's part cleared
    ToolWindowStandIn(const ToolWindowStandIn&) = delete;
    ToolWindowStandIn& operator=(const ToolWindowStandIn&) = delete;
    // 1 while the buttons are on, 0 while they are off.
    static int Buttons();
};
