// The layer's own control classes, registered once before the first window is made.
#include "platform/window_internal.h"

namespace plat {

void RegisterSystemClasses() {
    static bool done = false;
    if (done) return;
    done = true;
}

} // namespace plat
