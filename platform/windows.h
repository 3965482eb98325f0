#pragma once
// The platform the game's code is written against: windows, messages, dialogs, controls, menus,
// resources, message boxes, settings files and the system calls, all of them this layer's own.
#include "platform/win_input.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_types.h"
#include "platform/win_window.h"
