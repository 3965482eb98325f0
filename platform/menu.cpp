#include "platform/window_internal.h"
namespace plat {
void AttachMenuBar(Window&) {}
void DetachMenuBar(Window&) {}
int MenuBarHeight(const Window&) { return 0; }
void DialogWindowDestroyed(Window&) {}
}
