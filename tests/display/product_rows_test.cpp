// Weapon rows and category icons: the class-to-column table, the row blocks, and what a drawn
// row leaves on the pixels (background, icon cell of the class and nation, text colour, the
// stock rows' frame lines).
#include "display/category_icons.h"
#include "display/product_rows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "display/text_helpers.h"
#include "platform/gdi.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_queue.h"
#include "platform/win_window.h"
#include "support/display_fixtures.h"

namespace {

constexpr int kTankClass = 17;        // icon column 18
constexpr uint8_t kIconIndex = 100;   // the one colour of the test sheet's icon

TEST(CategoryIcons, ClassCodesMapToTheirColumns) {
    const struct {
        int class_code;
        int column;
    } cases[] = {{0, 0},   {1, 1},   {10, 10}, {11, 12}, {26, 27}, {27, 29}, {31, 33}, {32, 36}, {33, 28},
                 {34, 34}, {35, 35}, {36, 37}, {44, 45}, {45, 49}, {46, 46}, {48, 48}, {49, 50}, {52, 53},
                 {53, 0},  {-1, 0},  {0xFFFF, 0}};
    for (const auto& c : cases) EXPECT_EQ(CategoryIconColumn(c.class_code), c.column) << c.class_code;
}

TEST(ProductRows, ItemDataReadsAsValueAndFlagNationWord) {
    ListItemData block{77, 3, 0x0102, 9};
    const struct {
        uintptr_t data;
        intptr_t value;
        int word;
    } cases[] = {{0, 0, 0}, {static_cast<uintptr_t>(-1), -1, -1}, {reinterpret_cast<uintptr_t>(&block), 77, 0x0102}};
    for (const auto& c : cases) {
        intptr_t value = 123;
        int word = 123;
        ReadListItemData(&value, &word, c.data);
        EXPECT_EQ(value, c.value);
        EXPECT_EQ(word, c.word);
        ReadListItemData(nullptr, nullptr, c.data); // either output may be left out
    }
    EXPECT_EQ(ListItemDataOf(static_cast<uintptr_t>(-1)), nullptr);
}

// A parent window with one owner-drawn list, and a picture to draw its rows into.
class RowDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        // The sheet: black everywhere except a square in the tank's column, nation 2's row.
        ArtImage sheet(54 * kCategoryIconSize, 8 * kCategoryIconSize, 0);
        sheet.Fill(18 * kCategoryIconSize + 4, 2 * kCategoryIconSize + 4, 8, 8, kIconIndex);
        std::string error;
        ASSERT_TRUE(WriteBmp8(folder_.Path("category.BMP"), sheet, GamePalette(), &error)) << error;
        ASSERT_EQ(LoadCategoryBitmap(), 1);

        parent_ = CreateWindow("static", "", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
        CreateWindow("listbox", "", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0, 0, 200, 100, parent_,
                     reinterpret_cast<HMENU>(static_cast<intptr_t>(kProductCandidateListId)), nullptr, nullptr);
        CreateWindow("listbox", "", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, 0, 0, 200, 100, parent_,
                     reinterpret_cast<HMENU>(static_cast<intptr_t>(kProductTypeListId)), nullptr, nullptr);
        for (int i = 0; i < 256; ++i) {
            const ArtColor c = GamePalette()[static_cast<size_t>(i)];
            table_[i] = RGBQUAD{c.b, c.g, c.r, 0};
        }
    }
    void TearDown() override {
        ClearProductRows(parent_, kProductCandidateListId, 0);
        ClearProductRows(parent_, kProductTypeListId, 0);
        DestroyWindow(parent_);
        FreeCategoryBitmap();
        SetProductEditorMode(0);
    }

    // Draws row `row` of the list into a fresh white 200 x 40 picture at (0, 0)-(200, 36).
    void Draw(DibImage& image, int list, int row, bool selected) {
        DRAWITEMSTRUCT item{};
        item.CtlType = ODT_LISTBOX;
        item.CtlID = static_cast<UINT>(list);
        item.itemID = static_cast<UINT>(row);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = selected ? ODS_SELECTED : 0;
        item.hwndItem = GetDlgItem(parent_, list);
        item.rcItem = RECT{0, 0, 200, 36};
        item.itemData = static_cast<uintptr_t>(SendDlgItemMessage(parent_, list, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
        ASSERT_TRUE(DrawOnDib(&image, [&](HDC dc) {
            item.hDC = dc;
            DrawProductRow(parent_, &item);
        }));
    }
    RGBQUAD ColorAt(DibImage& image, int x, int y) const { return table_[*image.GetPixelPtr(x, y)]; }
    static bool Same(RGBQUAD a, int r, int g, int b) { return a.rgbRed == r && a.rgbGreen == g && a.rgbBlue == b; }
    // How many pixels of the text columns have that colour.
    int TextPixels(DibImage& image, int r, int g, int b) const {
        int n = 0;
        for (int y = 0; y < 17; ++y)
            for (int x = 20; x < 200; ++x) n += Same(ColorAt(image, x, y), r, g, b) ? 1 : 0;
        return n;
    }

    ScratchFolder folder_;
    HWND parent_ = nullptr;
    RGBQUAD table_[256]{};
};

TEST_F(RowDrawing, BackgroundIconCellAndTextColourFollowTheRow) {
    const char* text = "T-72\t    90\t";
    ASSERT_EQ(AddProductRow(parent_, kProductCandidateListId, text, kTankClass, 1, 2, 61), 0);
    ASSERT_EQ(AddProductRow(parent_, kProductCandidateListId, text, kTankClass, 0, 1, 61), 1);
    const RGBQUAD icon = table_[kIconIndex];

    DibImage listed(nullptr, 200, 40, table_);
    Draw(listed, kProductCandidateListId, 0, false);
    EXPECT_TRUE(Same(ColorAt(listed, 195, 30), 255, 255, 255));                          // white row
    EXPECT_TRUE(Same(ColorAt(listed, 8, 9), icon.rgbRed, icon.rgbGreen, icon.rgbBlue)); // nation 2's cell
    EXPECT_TRUE(Same(ColorAt(listed, 1, 2), 255, 255, 255));                            // black is transparent
    EXPECT_GT(TextPixels(listed, 0, 0, 0), 0);
    EXPECT_EQ(TextPixels(listed, 255, 0, 0), 0);

    DibImage other(nullptr, 200, 40, table_);
    Draw(other, kProductCandidateListId, 1, true);
    const RGBQUAD selected = ColorAt(other, 195, 30);
    EXPECT_LE(std::abs(selected.rgbRed - 150) + std::abs(selected.rgbGreen - 224) + std::abs(selected.rgbBlue - 255), 40);
    EXPECT_FALSE(Same(ColorAt(other, 8, 9), icon.rgbRed, icon.rgbGreen, icon.rgbBlue)); // nation 1 has no icon here
    EXPECT_GT(TextPixels(other, 255, 0, 0), 0);                                         // flag 0: red text
    EXPECT_EQ(TextPixels(other, 0, 0, 0), 0);
}

TEST_F(RowDrawing, IconClass255DrawsNoIconAndTheStockListIsFramedOutsideTheEditor) {
    ASSERT_EQ(AddProductRow(parent_, kProductTypeListId, "T-72\t90\t", kNoCategoryIcon, 1, 2, 61), 0);
    SetProductEditorMode(1);
    DibImage editor(nullptr, 200, 40, table_);
    Draw(editor, kProductTypeListId, 0, false);
    EXPECT_TRUE(Same(ColorAt(editor, 8, 9), 255, 255, 255));
    EXPECT_TRUE(Same(ColorAt(editor, 100, 0), 255, 255, 255));

    SetProductEditorMode(0);
    DibImage stock(nullptr, 200, 40, table_);
    Draw(stock, kProductTypeListId, 0, false);
    EXPECT_TRUE(Same(ColorAt(stock, 100, 0), 0, 0, 0));   // line along the top
    EXPECT_TRUE(Same(ColorAt(stock, 100, 35), 0, 0, 0));  // and the bottom
}

TEST_F(RowDrawing, ImageCopyLeavesTheSheetsBlackSurroundOut) {
    DibImage image(nullptr, 16, 16, table_);
    std::memset(image.GetBits(), 7, static_cast<size_t>(image.GetStride()) * 16);
    BlitCategoryIcon(&image, 0, 0, kTankClass, 2);
    EXPECT_EQ(*image.GetPixelPtr(6, 6), kIconIndex);
    EXPECT_EQ(*image.GetPixelPtr(1, 1), 7); // the sheet's black is keyed out
    FreeCategoryBitmap();
    std::memset(image.GetBits(), 7, static_cast<size_t>(image.GetStride()) * 16);
    BlitCategoryIcon(&image, 0, 0, kTankClass, 2); // nothing without the sheet
    EXPECT_EQ(*image.GetPixelPtr(6, 6), 7);
}

} // namespace
