// The information windows share the MDI client with the map view, which fills it: a click on the
// map brings the map in front of them, and their command (tool button or menu) brings a window
// hidden so back before it closes it.
#include <gtest/gtest.h>

#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "shell/child_window_ids.h"
#include "shell/child_windows.h"
#include "shell/main_command_ids.h"
#include "support/map_view_game.h"

namespace {

TEST(InfoWindowsOverMap, TheirCommandBringsAWindowTheMapCoversBackAndThenClosesIt) {
    MapViewGame game;
    ASSERT_TRUE(game.Begun());
    const struct {
        int command;
        int index;
    } windows[] = {{IDM_PARTY_TABLE, WIN_PARTYTBL}, {IDM_STATUS_TABLE, WIN_PROGRESS}, {IDM_NATION_WINDOW, WIN_NATION},
                   {IDM_WEAPON_WINDOW, WIN_WEAPON}, {IDM_TERRAIN_WINDOW, WIN_TERRAIN}};
    HWND view = GetChildWindow(WIN_VIEW);
    for (const auto& w : windows) {
        if (!IsChildWindow(w.index)) SendMessage(game.Frame(), WM_COMMAND, static_cast<WPARAM>(w.command), 0);
        HWND info = GetChildWindow(w.index);
        ASSERT_NE(info, nullptr) << w.index;
        // What a click on the map leaves: the map view active and in front.
        SendMessage(GetMdiClientWindow(), WM_MDIACTIVATE, reinterpret_cast<WPARAM>(view), 0);
        ASSERT_NE(GetWindow(info, GW_HWNDPREV), nullptr) << w.index << ": the map covers it";

        SendMessage(game.Frame(), WM_COMMAND, static_cast<WPARAM>(w.command), 0);
        EXPECT_EQ(GetChildWindow(w.index), info) << w.index << ": still open";
        EXPECT_EQ(GetWindow(info, GW_HWNDPREV), nullptr) << w.index << ": in front again";

        SendMessage(game.Frame(), WM_COMMAND, static_cast<WPARAM>(w.command), 0);
        EXPECT_FALSE(IsChildWindow(w.index)) << w.index << ": a window in front closes";
    }
}

} // namespace
