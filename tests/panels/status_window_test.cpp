// The live status table: made through the window table, page buttons, and the bars painted at
// their places.
#include "panels/status_window.h"

#include <QImage>

#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "platform/window_surface.h"
#include "shell/child_windows.h"
#include "support/info_window_fixture.h"

namespace {

class StatusWindowTest : public InfoWindowFixture {};

TEST_F(StatusWindowTest, PagesSwitchByTheirButtonsAndTheSitePageDrawsEachNationsBars) {
    NationRecord& blue = GetNationTable()[0];
    blue.sitesOwned[5] = 25; // airports: half of the 50 scale
    GetMapHeader()->sitesInPlay[5] = 30;
    ASSERT_EQ(OpenChildWindow(WIN_PROGRESS), 1);
    HWND window = GetChildWindow(WIN_PROGRESS);
    ASSERT_NE(window, nullptr);
    RECT client{};
    GetClientRect(window, &client);
    EXPECT_GE(client.right, 250) << "the plot fits";
    EXPECT_GE(client.bottom, 252) << "the buttons fit";
    EXPECT_EQ(GetStatusPage(), 0);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    HoldForShot();
    const QImage* s = GetWindowSurface(window);
    ASSERT_NE(s, nullptr);
    // Nation 1's airport bar: three rows from y 48 in blue, from x 43 to 43 + 25 x 40 / 10.
    EXPECT_EQ(s->pixel(90, 49) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(s->pixel(140, 49) & 0xFFFFFF, 0x0000FFu);
    EXPECT_NE(s->pixel(146, 49) & 0xFFFFFF, 0x0000FFu) << "the bar ends at its value";
    EXPECT_EQ(s->pixel(90, 51) & 0xFFFFFF, 0u) << "its black underline";
    // The site legend at (3, 42): each label stands whole inside its 40-pixel column.
    for (int category = 0; category < 5; ++category) {
        int ink = 0, atTheEdges = 0;
        for (int y = 48 + 33 * category; y < 72 + 33 * category; ++y) {
            for (int x = 3; x < 43; ++x) {
                const QColor c = s->pixelColor(x, y);
                if (c.red() + c.green() + c.blue() > 3 * 100) continue;
                ++ink;
                if (x < 5 || x > 40) ++atTheEdges;
            }
        }
        EXPECT_GT(ink, 0) << "category " << category;
        EXPECT_EQ(atTheEdges, 0) << "category " << category << ": its label fills the column to the edges";
    }
    SendMessage(window, WM_COMMAND, 20035, 0);
    EXPECT_EQ(GetStatusPage(), 2);
    SendMessage(window, WM_COMMAND, 20036, 0);
    EXPECT_EQ(GetStatusPage(), 3);
    SendMessage(window, WM_COMMAND, 20033, 0);
    EXPECT_EQ(GetStatusPage(), 0);
}

} // namespace
