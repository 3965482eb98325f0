// The layer's own control classes, registered once before the first window is made.
#include "platform/win_controls.h"
#include "platform/window_internal.h"

namespace plat {

// Runs the register function of each control class in turn behind a one-time flag, with
// InitCommonControlsEx as a public way into the same list.
void RegisterMdiClass();
void RegisterDialogClass();
void RegisterButtonClass();
void RegisterStaticClass();
void RegisterEditClass();
void RegisterListBoxClass();
void RegisterComboBoxClass();
void RegisterScrollBarClass();
void RegisterTabClass();
void RegisterToolTipClass();
void RegisterProgressClass();
void RegisterUpDownClass();

void RegisterSystemClasses() {
    static bool done = false;
    if (done) return;
    // Set before the calls, so a nested call made during registration returns at once.
    done = true;
    RegisterMdiClass();
    RegisterDialogClass();
    RegisterButtonClass();
    RegisterStaticClass();
    RegisterEditClass();
    RegisterListBoxClass();
    RegisterComboBoxClass();
    RegisterScrollBarClass();
    RegisterTabClass();
    RegisterToolTipClass();
    RegisterProgressClass();
    RegisterUpDownClass();
}

} // namespace plat

// The argument is not read: whatever set is asked for, even with null, the whole list is
// registered.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) {
    plat::RegisterSystemClasses();
    return TRUE;
}
