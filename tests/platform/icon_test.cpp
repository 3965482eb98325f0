// Icons from the resource folder: LoadIcon / LoadImage, and a class icon as the window's icon.
#include "platform/win_icons.h"
#include "platform/win_resources.h"
#include "platform/window_object.h"
#include "platform/windows.h"
#include "support/platform_test_support.h"

#include <QIcon>
#include <QImage>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Loads icons from a scratch resource folder that the fixture builds for each test, and checks
// handles, refusals and the colour that ends up on a window. Number 9000 exists only as a red
// bitmap, while 9001 has both a red bitmap and a blue icon file, so blue on a window shows that
// the icon file was preferred. The folder is registered after its pictures are written, and it is
// removed only once the platform state has been reset.
void WritePicture(const fs::path& file, QColor colour, const char* format) {
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(colour);
    ASSERT_TRUE(picture.save(QString::fromStdString(file.string()), format));
}

class IconTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        folder = fs::temp_directory_path() / ("velmora-icons-" + std::to_string(getpid()));
        fs::create_directories(folder / "bitmaps");
        fs::create_directories(folder / "icons");
        WritePicture(folder / "bitmaps" / "9000.bmp", QColor(255, 0, 0), "BMP");
        WritePicture(folder / "bitmaps" / "9001.bmp", QColor(255, 0, 0), "BMP");
        WritePicture(folder / "icons" / "9001.ico", QColor(0, 0, 255), "ICO");
        SetResourceFolder(folder.string());
    }
    void TearDown() override {
        ResetPlatformState();
        std::error_code ec;
        // The error_code overload reports a failed removal without throwing, so cleanup cannot
        // fail the test.
        fs::remove_all(folder, ec);
    }
    fs::path folder;
};

// Answers an invalid colour when the widget has no icon picture, which compares unequal to any
// real colour.
QColor CentreOf(QWidget* widget) {
    const QImage shown = widget->windowIcon().pixmap(16, 16).toImage();
    return shown.isNull() ? QColor() : shown.pixelColor(8, 8);
}

TEST_F(IconTest, IconsComeFromIconFilesOrTheBitmapOfTheirNumber) {
    HICON from_bitmap = LoadIcon(nullptr, MAKEINTRESOURCE(9000));
    HICON from_icon_file = LoadIcon(nullptr, MAKEINTRESOURCE(9001));
    ASSERT_NE(from_bitmap, nullptr);
    ASSERT_NE(from_icon_file, nullptr);
    EXPECT_NE(from_bitmap, from_icon_file);
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(9000)), from_bitmap) << "one handle per resource";
    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(9001), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE), from_icon_file);
}

TEST_F(IconTest, MissingOrUnsafeNamesAnswerNull) {
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(9008)), nullptr);
    EXPECT_EQ(LoadIcon(nullptr, nullptr), nullptr);
    // A name with a path in it answers null even though bitmaps/9000.bmp still exists at this
    // point.
    EXPECT_EQ(LoadIcon(nullptr, "../bitmaps/9000"), nullptr);
    EXPECT_EQ(LoadImage(nullptr, MAKEINTRESOURCE(9000), IMAGE_BITMAP, 0, 0, 0), nullptr) << "bitmaps go through the bitmap loader";
    fs::remove(folder / "bitmaps" / "9000.bmp");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // LoadIcon looks for 9002.
    std::ofstream(folder / "bitmaps" / "9002.bmp") << "not a picture";
    EXPECT_EQ(LoadIcon(nullptr, MAKEINTRESOURCE(9002)), nullptr) << "a file that is no picture";
}

TEST_F(IconTest, ClassIconBecomesTheWindowIcon) {
    WNDCLASS wc{};
    wc.lpfnWndProc = DefWindowProc;
    wc.lpszClassName = "IconTestFrame";
    // The icon has to be in the class before RegisterClass, since the window is given none of its
    // own.
    wc.hIcon = LoadIcon(nullptr, MAKEINTRESOURCE(9001));
    ASSERT_NE(wc.hIcon, nullptr);
    RegisterClass(&wc);
    HWND frame = CreateWindowEx(0, "IconTestFrame", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    ShowWindow(frame, SW_SHOWNA);
    PumpWaiting();
    // The icon is read from the top-level widget, which may be a different one from the widget
    // behind the handle.
    EXPECT_EQ(CentreOf(plat::FindWindowObject(frame)->widget->window()), QColor(0, 0, 255));

    HWND plain = MakeTestWindow(RecorderClass(), WS_POPUP, 50, 50);
    ShowWindow(plain, SW_SHOWNA);
    PumpWaiting();
    EXPECT_NE(CentreOf(plat::FindWindowObject(plain)->widget->window()), QColor(0, 0, 255))
        << "a class without an icon keeps the default";
}

} // namespace
