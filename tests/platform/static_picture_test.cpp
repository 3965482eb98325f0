// Picture statics: SS_BITMAP and SS_ICON show the resource their template text names, or the
// picture set by message; a name without a picture leaves the control blank.
#include "platform/dc.h"
#include "platform/dib_section.h"
#include "platform/gdi_draw.h"
#include "platform/win_icons.h"
#include "platform/win_resources.h"
#include "platform/window_surface.h"
#include "platform/windows.h"
#include "support/gdi_test_support.h"
#include "support/platform_test_support.h"

#include <QImage>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// ASSERT_TRUE returns from the function it stands in, so this helper has to return void. A failure
// is recorded but does not stop the caller.
void WritePicture(const fs::path& file, int width, int height, QColor colour) {
    QImage picture(width, height, QImage::Format_RGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), "BMP"));
}

// FALSE leaves each message to the default handling of dialogs, so what the tests see comes from
// the controls alone.
INT_PTR QuietDialogProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Builds a resource folder with two bitmaps and one dialog, then shows that dialog. The controls
// differ in how their text names a picture, and each test reads back their pixels and sizes.
class StaticPictureTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("velmora-static-pictures-" + std::to_string(getpid()));
        fs::create_directories(folder / "bitmaps");
        fs::create_directories(folder / "dialogs");
        WritePicture(folder / "bitmaps" / "7.bmp", 12, 10, QColor(255, 0, 0));
        WritePicture(folder / "bitmaps" / "logo.bmp", 6, 5, QColor(0, 255, 0));
        std::ofstream(folder / "dialogs" / "pictures.dlg") << "DIALOG 50\n"
                                                              "STYLE WS_POPUP\n"
                                                              "SIZE 0 0 160 120\n"
                                                              "CONTROL static 10 \"#7\" 0 0 30 30 SS_BITMAP\n"
                                                              "CONTROL static 11 \"LOGO\" 40 0 30 30 SS_BITMAP\n"
                                                              "CONTROL static 12 \"#4242\" 80 0 30 30 SS_BITMAP\n"
                                                              "CONTROL static 13 \"7\" 0 40 30 30 SS_ICON\n"
                                                              "CONTROL static 14 \"nothing\" 40 40 30 30 SS_ICON\n"
                                                              "CONTROL static 15 \"#7\" 80 40 40 40 SS_BITMAP | SS_CENTERIMAGE\n"
                                                              "END\n";
        // The folder has to be filled and set before the dialog is made, since the template and
        // the pictures its controls name are looked up in it.
        SetResourceFolder(folder.string());
        dlg = CreateDialogParam(nullptr, MAKEINTRESOURCE(50), nullptr, QuietDialogProc, 0);
        ASSERT_NE(dlg, nullptr);
        ShowWindow(dlg, SW_SHOWNA);
        PumpWaiting();
    }
    void TearDown() override {
        // The windows are destroyed before the folder goes. The error code form of remove_all()
        // reports a failure without throwing out of the teardown.
        ResetPlatformState();
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    QColor PixelOf(int id, int x, int y) {
        HWND control = GetDlgItem(dlg, id);
        // Paints what is still pending, so the surface shows the control's present state.
        UpdateWindow(control);
        return GetWindowSurface(control)->pixelColor(x, y);
    }
    SIZE SizeOf(int id) {
        RECT r{};
        GetClientRect(GetDlgItem(dlg, id), &r);
        // A client rectangle starts at (0, 0), so its right and bottom edges are the width and
        // height.
        return SIZE{r.right, r.bottom};
    }
    fs::path folder;
    HWND dlg = nullptr;
};

TEST_F(StaticPictureTest, TemplateTextNamesThePictureAndTheControlTakesItsSize) {
    struct Case {
        int id;
        QColor colour;
        LONG width, height;
    };
    const Case cases[] = {
        {10, QColor(255, 0, 0), 12, 10}, // a number with '#'
        {11, QColor(0, 255, 0), 6, 5},   // a name, found without regard to case
        {13, QColor(255, 0, 0), 12, 10}, // an icon without an icon file: the bitmap of its number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // A pixel near the top left and the very last one both have the picture's colour, so the
        // picture is neither moved nor cut short within the control.
        EXPECT_EQ(PixelOf(c.id, 1, 1), c.colour);
        EXPECT_EQ(PixelOf(c.id, c.width - 1, c.height - 1), c.colour);
        const SIZE size = SizeOf(c.id);
        EXPECT_EQ(size.cx, c.width);
        EXPECT_EQ(size.cy, c.height);
    }
}

TEST_F(StaticPictureTest, UnknownPicturesLeaveTheControlBlankAndItsSizeAlone) {
    for (int id : {12, 14}) {
        SCOPED_TRACE(id);
        const SIZE size = SizeOf(id);
        // More than 12 pixels means that the control kept the size from the template and did not
        // shrink to a picture.
        EXPECT_GT(size.cx, 12);
        const QColor corner = PixelOf(id, 1, 1);
        EXPECT_NE(corner, QColor(255, 0, 0));
        // The face colour is not written down here; two opposite corners of the same colour show
        // that nothing was drawn between them and the face.
        EXPECT_EQ(PixelOf(id, size.cx - 2, size.cy - 2), corner) << "nothing but the face";
    }
    EXPECT_EQ(SendMessage(GetDlgItem(dlg, 12), STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
    EXPECT_EQ(SendMessage(GetDlgItem(dlg, 14), STM_GETICON, 0, 0), 0);
}

TEST_F(StaticPictureTest, CentredPictureKeepsTheControlsRectangle) {
    const SIZE size = SizeOf(15);
    // The picture is 12 by 10. These limits leave at least one free pixel on each side: a width of
    // 15 has 3 to spare. Pixel (0, 0) is then surely outside the picture.
    ASSERT_GT(size.cx, 14);
    ASSERT_GT(size.cy, 12);
    EXPECT_EQ(PixelOf(15, size.cx / 2, size.cy / 2), QColor(255, 0, 0));
    EXPECT_NE(PixelOf(15, 0, 0), QColor(255, 0, 0));
}

TEST_F(StaticPictureTest, SetImageReplacesThePictureAndAnswersTheOldOne) {
    HWND bitmap_static = GetDlgItem(dlg, 10);
    const std::array<RGBQUAD, 256> table = DistinctTable();
    TestDib picture(8, 4, false, &table);
    picture.Fill(0); // (0, 255, 0)
    // A bitmap can be selected into only one memory DC at a time, so the test's DC has to let go
    // of it first.
    SelectObject(picture.dc, picture.previous); // the static selects it into a DC of its own
    const HBITMAP green = picture.bitmap;

    EXPECT_EQ(SendMessage(bitmap_static, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(green)), 0)
        << "the template's picture is no bitmap of the caller's";
    EXPECT_EQ(reinterpret_cast<HBITMAP>(SendMessage(bitmap_static, STM_GETIMAGE, IMAGE_BITMAP, 0)), green);
    EXPECT_EQ(SizeOf(10).cx, 8);
    EXPECT_EQ(PixelOf(10, 7, 3), QColor(0, 255, 0));

    HWND icon_static = GetDlgItem(dlg, 14);
    // No icon file has this number, so the icon is made from 7.bmp and shows red.
    HICON icon = LoadIcon(nullptr, MAKEINTRESOURCE(7));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(SendMessage(icon_static, STM_SETICON, reinterpret_cast<WPARAM>(icon), 0), 0);
    // The icon set by STM_SETICON comes back from STM_SETIMAGE, so both messages work on the same
    // stored picture.
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(icon_static, STM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon))), icon);
    EXPECT_EQ(PixelOf(14, 11, 9), QColor(255, 0, 0));
    EXPECT_EQ(SendMessage(icon_static, STM_SETIMAGE, 7, 0), 0) << "an unknown kind changes nothing";
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessage(icon_static, STM_GETICON, 0, 0)), icon);

    // The bitmap belongs to the local TestDib and is deleted at the end of this test, before
    // TearDown(). The dialog goes first, so no control still holds it then.
    DestroyWindow(dlg);
}

} // namespace
