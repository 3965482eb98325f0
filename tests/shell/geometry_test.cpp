// Rectangles with inclusive right and bottom edges in their tests, and the line reader.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "shell/geometry.h"
#include "shell/text_line_reader.h"

namespace {

namespace fs = std::filesystem;

// Fixes the edge rules of Rect and the reading rules of TextLineReader. The rectangle tests are
// plain arithmetic: containment and overlap count the right and bottom edges as inside, while the
// width is simply right minus left. The reader tests use two temporary files and one reader, to
// show how long lines are split and what opening again resets.
TEST(Rect, PredicatesCountTheRightAndBottomEdgesAsInside) {
    const Rect box(0, 0, 10, 10);
    EXPECT_TRUE(box.ContainsPoint({10, 10}));
    EXPECT_TRUE(box.ContainsPoint({0, 0}));
    EXPECT_FALSE(box.ContainsPoint({11, 5}));
    EXPECT_FALSE(box.ContainsPoint({5, -1}));

    struct Case {
        Rect other;
        bool intersects;
        Rect intersection;
    };
    // Sharing only the corner (10, 10) counts as overlap and gives a one-point rectangle. Starting
    // at 11 gives none, and the intersection is all zeros.
    const Case cases[] = {
        {{10, 10, 20, 20}, true, {10, 10, 10, 10}},
        {{11, 0, 20, 10}, false, {0, 0, 0, 0}},
        {{-5, 3, 4, 30}, true, {0, 3, 4, 10}},
        {{2, 2, 8, 8}, true, {2, 2, 8, 8}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(box.Intersects(c.other), c.intersects);
        EXPECT_EQ(box.Intersection(c.other), c.intersection);
    }
    EXPECT_TRUE(Rect(2, 2, 8, 8).IsInside(box));
    EXPECT_TRUE(box.IsInside(box));
    EXPECT_FALSE(Rect(2, 2, 11, 8).IsInside(box));
    EXPECT_EQ(box.Union({5, -5, 20, 8}), Rect(0, -5, 20, 10));
}

TEST(Rect, SizesAreTheDifferencesAndCentringKeepsTheSize) {
    Rect r(0, 0, 4, 4);
    EXPECT_EQ(r.Width(), 4);
    // The margin is (10 - 4) / 2 = 3 on each side.
    r.CenterIn({0, 0, 10, 10});
    EXPECT_EQ(r, Rect(3, 3, 7, 7));
    r.CenterIn({100, 50, 103, 53}); // larger than outer: moved up and left
    EXPECT_EQ(r, Rect(100, 50, 104, 54));
    EXPECT_EQ(Rect(1, 2, 3, 4).Offset({10, 20}), Rect(11, 22, 13, 24));
    EXPECT_EQ(Rect(1, 2, 3, 4).ToScreen(nullptr), Rect());
    // Division cuts towards zero: -9 / 2 gives -4, not -5.
    EXPECT_EQ(Point(7, -9).Divide(2).y, -4);
}

class LineReader : public ::testing::Test {
protected:
    void SetUp() override {
        // The process number in the names keeps test runs at the same time apart.
        first_ = fs::temp_directory_path() / ("shell-lines-a-" + std::to_string(getpid()));
        second_ = fs::temp_directory_path() / ("shell-lines-b-" + std::to_string(getpid()));
        // The last line has no newline on purpose. Each stream is a temporary that closes at the
        // end of its statement, so the text is on disk before a reader opens it.
        std::ofstream(first_) << "one\n" << std::string(3000, 'x') << "\nlast";
        std::ofstream(second_) << "other\n";
    }
    void TearDown() override {
        fs::remove(first_);
        fs::remove(second_);
    }
    fs::path first_;
    fs::path second_;
};

TEST_F(LineReader, KeepsNewlinesCutsLongLinesAndCountsOnlyLinesRead) {
    TextLineReader reader;
    char line[TextLineReader::kLineBufferSize];
    EXPECT_EQ(reader.ReadLine(line), 0);
    ASSERT_EQ(reader.Open(first_.c_str(), "r"), 1);
    ASSERT_EQ(reader.ReadLine(line), 1);
    EXPECT_STREQ(line, "one\n");
    ASSERT_EQ(reader.ReadLine(line), 1);
    // A read stops at 2047 characters plus the terminator; the other 3000 - 2047 = 953 come with
    // the next read.
    EXPECT_EQ(std::string(line), std::string(2047, 'x'));
    ASSERT_EQ(reader.ReadLine(line), 1);
    EXPECT_EQ(std::string(line), std::string(953, 'x') + "\n");
    ASSERT_EQ(reader.ReadLine(line), 1);
    EXPECT_STREQ(line, "last");
    EXPECT_EQ(reader.ReadLine(line), 0);
    // Counts successful reads, not lines of the file: three lines gave four pieces, and the failed
    // reads before and after add nothing.
    EXPECT_EQ(reader.LineCount(), 4);

    // Opened without closing the first file; the count starts again at 0.
    ASSERT_EQ(reader.Open(second_.c_str(), "r"), 1);
    EXPECT_EQ(reader.LineCount(), 0);
    ASSERT_EQ(reader.ReadLine(line), 1);
    EXPECT_STREQ(line, "other\n");
    // A failed open also gives up the file that was open before.
    EXPECT_EQ(reader.Open((first_.string() + "-none").c_str(), "r"), 0);
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(TextLineReader::FileExists(second_.c_str()), 1);
}

} // namespace
