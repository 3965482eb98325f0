// The window layer's Qt strings go through the shared CP932 code; these tests hold its results
// against Qt's own windows-31j codec, which the layer used before, over every text the program
// ships.
#include "platform/codec/cp932.h"
#include "platform/text_cp932_qt.h"

#include <gtest/gtest.h>

#include <QStringEncoder>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

std::string QtWindows31j(const QString& text, bool* ok) {
    QStringEncoder encoder("windows-31j");
    const QByteArray bytes = encoder.encode(text);
    *ok = !encoder.hasError();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

std::vector<std::filesystem::path> ShippedTextFiles() {
    std::vector<std::filesystem::path> files;
    for (const char* folder : {"/resources", "/data"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(VELMORA_SOURCE_DIR + std::string(folder))) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".txt" || ext == ".dlg" || ext == ".menu" || ext == ".acc"))
                files.push_back(entry.path());
        }
    }
    return files;
}

TEST(TextCp932Test, EveryShippedTextConvertsAsQtsWindows31jDidAndRoundTrips) {
    const auto files = ShippedTextFiles();
    ASSERT_GE(files.size(), 10u) << "resources and data texts not found";
    size_t lines = 0;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            ++lines;
            const QString text = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
            bool qtOk = false;
            const std::string before = QtWindows31j(text, &qtOk);
            EXPECT_TRUE(qtOk) << file << ": " << line << " has a character CP932 lacks";
            const std::string now = Utf8ToCp932(line);
            EXPECT_EQ(now, before) << file << ": " << line;
            EXPECT_EQ(Cp932ToUtf8(now), line) << file << ": " << line;
            EXPECT_EQ(plat::Cp932ToQString(now), text) << file << ": " << line;
            EXPECT_EQ(plat::QStringToCp932(text), before) << file << ": " << line;
        }
    }
    EXPECT_GT(lines, 500u);
}

TEST(TextCp932Test, TrickyCharactersKeepTheirBytesBothWays) {
    struct Case {
        const char* utf8;
        std::string cp932;
    };
    const Case cases[] = {
        {"「ｷｬﾝｾﾙ」", "\x81\x75\xB7\xAC\xDD\xBE\xD9\x81\x76"}, // half-width katakana in brackets
        {"～", "\x81\x60"},                                    // full-width tilde
        {"－", "\x81\x7C"},                                    // full-width hyphen-minus
        {"∥", "\x81\x61"},
        {"￢", "\x81\xCA"},
        {"―", "\x81\x5C"},
        {"①Ⅰ№㈱", "\x87\x40\x87\x54\x87\x82\x87\x8A"},      // NEC row 13
        {"∵≒", "\x81\xE6\x81\xE0"},                          // the JIS forms, not the NEC duplicates
        {"髙纊ⅰ", "\xFB\xFC\xFA\x5C\xFA\x40"},               // IBM extensions
        {"ＭＳ ゴシック", "\x82\x6C\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4E"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        bool qtOk = false;
        EXPECT_EQ(QtWindows31j(text, &qtOk), c.cp932) << c.utf8;
        EXPECT_EQ(plat::QStringToCp932(text), c.cp932) << c.utf8;
        EXPECT_EQ(plat::Cp932ToQString(c.cp932), text) << c.utf8;
    }
    // The NEC-selected duplicates read as the same characters as the IBM codes.
    EXPECT_EQ(plat::Cp932ToQString("\xEE\xE0\xED\x40"), QString::fromUtf8("髙纊"));
}

TEST(TextCp932Test, CharactersOutsideCp932AndBrokenBytes) {
    // Look-alikes take their CP932 counterparts; a character without one becomes '?', where Qt's
    // codec wrote the undisplayable code 0xFCFC.
    EXPECT_EQ(plat::QStringToCp932(QString::fromUtf8("〜−")), "\x81\x60\x81\x7C");
    EXPECT_EQ(plat::QStringToCp932(QString::fromUtf8("a€b")), "a?b");
    EXPECT_EQ(plat::QStringToCp932(QString()), "");
    // A lead byte without its trail byte, and an unassigned code, show as '?'.
    EXPECT_EQ(plat::Cp932ToQString("A\x82"), QString("A?"));
    EXPECT_EQ(plat::Cp932ToQString("\xEB\x40" "B"), QString("?B"));
}

TEST(TextCp932Test, PathsConvertBetweenCp932AndTheFileSystemsUtf8) {
    const std::string native = "/tmp/地図/test16.map";
    const std::string cp932 = plat::PathToCp932(native);
    EXPECT_EQ(cp932, "/tmp/\x92\x6E\x90\x7D/test16.map");
    EXPECT_EQ(plat::PathFromCp932(cp932.c_str()), native);
    EXPECT_EQ(plat::PathFromCp932(nullptr), "");
}

} // namespace
