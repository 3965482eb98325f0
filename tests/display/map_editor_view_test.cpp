// The map editor's window side: clicks re-render into the renderer's picture, the cursor is the
// party-sheet tile of the tile size, and the tool buttons follow link-line mode.
#include "display/map_editor_view.h"

#include <gtest/gtest.h>

#include <memory>

#include "display/map_prerender.h"
#include "display/map_renderer.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_window.h"
#include "scenario/map_editor_tools.h"
#include "scenario/map_image_buffer.h"
#include "support/tagged_sheets.h"

namespace {

// Drives the map editor's view without a real editor window: clicks and cursor calls go in, and
// the result is read back from the map buffer and from the tiles that land in the picture. The
// sheets are tagged, so a tile tells its own column and row on its sheet. The fixture owns the
// picture and sheets and lends them to the renderer, so a test first installs the view for a tile
// size and then sets the sheets of that size.
class MapEditorView : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(PrepareMapRenderer(), 1);
        for (CellRecord& cell : GetMapImageBuffer()->cells) cell = CellRecord{1, 5, 0xFFFF, 0xFFFF, 0, {}};
        RGBQUAD table[256] = {};
        for (const int size : {16, 32}) {
            // Index 0 holds the 16-pixel picture and index 1 the 32-pixel one, as for the sheets
            // below. The extra half tile of width takes the shift of the odd rows.
            picture_[size == 32] = std::make_unique<DibImage>(nullptr, 64 * size + size / 2, 64 * size, table);
        }
        GetEditorSettings() = EditorSettings{};
    }
    void TearDown() override {
        // The renderer got raw pointers to pictures this fixture owns, so they are withdrawn
        // before the members are destroyed.
        SetRenderSheets(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        SetEditorNotices({});
        ResetEditorTools(32, nullptr);
        GetEditorSettings() = EditorSettings{};
        if (tools_ != nullptr) DestroyWindow(tools_);
        ReleaseMapRenderer();
    }
    void Sheets(int size) {
        SetRenderSheets(picture_[size == 32].get(), terrain_[size == 32].get(), nullptr, nullptr, nullptr,
                        party_[1].get(), party_[0].get());
    }
    TileTag TagAt(int size, int x, int y) {
        POINT p{};
        // The point depends on the tile size in force, so the view must already be installed for
        // the same size.
        EXPECT_TRUE(HexToMapImagePoint(x, y, &p));
        return ReadTag(*picture_[size == 32], p.x, p.y);
    }
    HWND tools_ = nullptr;
    std::unique_ptr<DibImage> picture_[2];
    std::unique_ptr<DibImage> terrain_[2] = {TaggedSheet(16, 16, 17), TaggedSheet(32, 16, 17)};
    std::unique_ptr<DibImage> party_[2] = {TaggedSheet(16, 8, 4), TaggedSheet(32, 8, 4)};
};

TEST_F(MapEditorView, ClicksRenderAndTheCursorIsThePartySheetTileOfTheSize) {
    for (const int size : {32, 16}) {
        SCOPED_TRACE(size);
        InstallMapEditorView(nullptr, size);
        Sheets(size);
        GetEditorSettings().terrain = 15;
        POINT p{};
        ASSERT_TRUE(HexToMapImagePoint(3, 2, &p));
        // Half a tile in from the corner is the middle of the hex: at size 32, hex (3, 2) starts
        // at (96, 48) and is clicked at (112, 64).
        EditorClick(p.x + size / 2, p.y + size / 2);
        EXPECT_EQ(GetMapImageBuffer()->cells[2 * 64 + 3].terrain, 15);
        // Terrain 15 is drawn from column 14, since types count from 1 and columns from 0.
        EXPECT_EQ(TagAt(size, 3, 2), (TileTag{14, 0})) << "the painted hex re-rendered";

        DrawEditorCursor(5, 6, 2, 4);
        // The call takes the sheet row before the column, while a tag names the column first: 2, 4
        // reads back as {4, 2}.
        EXPECT_EQ(TagAt(size, 5, 6), (TileTag{4, 2}));
        DrawEditorCursor(6, 6, -1, 4);
        EXPECT_EQ(TagAt(size, 6, 6), (TileTag{-1, -1})) << "row -1 draws nothing";
        DrawEditorCursor(64, 6, 1, 1); // off the grid: nothing, and no write past the picture
    }
}

TEST_F(MapEditorView, LinkLineModeDisablesTheToolButtonsOnly) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "EditorToolTestWindow";
    RegisterClass(&wc);
    tools_ = CreateWindow("EditorToolTestWindow", "", WS_POPUP, 0, 0, 300, 100, nullptr, nullptr, nullptr, nullptr);
    for (int id = 1006; id <= 1015; ++id) {
        CreateWindow("button", "", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, (id - 1006) * 24, 0, 22, 22, tools_,
                     reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
    }
    InstallMapEditorView(tools_, 32);
    // GetDlgItem finds a button by the id that was passed in the menu argument when it was
    // created.
    const auto enabled = [this](int id) { return IsWindowEnabled(GetDlgItem(tools_, id)) != FALSE; };
    SetLinkLineMode(true);
    for (int id = 1007; id <= 1014; ++id) EXPECT_FALSE(enabled(id)) << id;
    EXPECT_TRUE(enabled(1006));
    EXPECT_TRUE(enabled(1015));
    // Cancelling answers 1 here and also leaves link-line mode, which is what enables the eight
    // buttons again.
    EXPECT_EQ(EditorCancel(), 1);
    for (int id = 1006; id <= 1015; ++id) EXPECT_TRUE(enabled(id)) << id;
}

} // namespace
