// The party table over a test map read through the map-file reader: the rows a person sees for
// the map's first nation, with the nation window and the selected-party popup open beside it.
// With VELMORA_SHOT_HOLD_MS set the frame stays up that long, so a real display can be captured.
#include <string>

#include "display/category_icons.h"
#include "display/palettes.h"
#include "model/game_data.h"
#include "model/program_folder.h"
#include "panels/party_table.h"
#include "platform/win_window.h"
#include "scenario/map_files.h"
#include "shell/child_windows.h"
#include "support/info_window_fixture.h"

namespace {

class PartyTableMapTest : public InfoWindowFixture {};

TEST_F(PartyTableMapTest, ShowsEveryPartyOfTheNationThatStandsOnItsOwnFeet) {
    SetProgramFolder(VELMORA_GAME_DIR);
    ASSERT_EQ(LoadGameData(), 1);
    ASSERT_EQ(ReadMapFile(VELMORA_GAME_DIR "/map/test64.vez", nullptr), 1);
    GetNationTable()[0].controller = kControllerPerson;
    GetMapHeader()->nationOnMove = 1;
    int expected = 0;
    for (int i = 0; i < kPartiesPerNation; ++i) {
        const PartyRecord& p = GetPartyTable()[i];
        expected += p.weapon != 0xFFFF && !(p.status & kPartySiteBound) && !(p.munitionFlags & 1);
    }
    ASSERT_GT(expected, 0) << "the test map gives nation 1 parties";
    LoadGamePalettes(frame_);
    LoadCategoryBitmap();
    ASSERT_EQ(OpenChildWindow(WIN_PARTYTBL), 1);
    EXPECT_EQ(GetPartyTableShownCount(), expected);
    // The nation window and the popup beside it, as a person sees them next to the map.
    ASSERT_EQ(OpenChildWindow(WIN_NATION), 1);
    ASSERT_EQ(OpenChildWindow(WIN_PARTYINFO), 1);
    HoldForShot();
}

} // namespace
