// velmora-tool rle: a built map coded and decoded back to its bytes; refused input, unreadable
// input and an output that cannot be written each end with their exit status, leaving OUT as
// it was.
#include <gtest/gtest.h>

#include <string>

#include "tests/tools/temp_folder.h"

namespace {

const std::string kTool = ShellQuoted(VELMORA_TOOL_PATH);

// Both paths are quoted for the shell, but the direction is passed as it is, so that a test can
// hand in a word the tool does not know.
CommandResult Rle(const std::string& direction, const std::string& in, const std::string& out) {
    return RunCommand(kTool + " rle " + direction + " " + ShellQuoted(in) + " " + ShellQuoted(out));
}

TEST(RleTool, CodesAMapAndDecodesItBack) {
    TempFolder folder;
    const std::string map = std::string(VELMORA_GAME_DIR) + "/map/test64.vez";
    const CommandResult encoded = Rle("encode", map, folder / "map.rle");
    ASSERT_EQ(encoded.status, 0) << encoded.err;
    const std::string code = ReadWholeFile(folder / "map.rle");
    // Guards against a coder that merely copies: the round trip below would succeed with that as
    // well.
    EXPECT_LT(code.size(), ReadWholeFile(map).size() / 2);
    const CommandResult decoded = Rle("decode", folder / "map.rle", folder / "map.vez");
    ASSERT_EQ(decoded.status, 0) << decoded.err;
    EXPECT_EQ(ReadWholeFile(folder / "map.vez"), ReadWholeFile(map));
    // A successful run prints nothing on standard output.
    EXPECT_TRUE(encoded.out.empty() && decoded.out.empty());
}

TEST(RleTool, RefusedOrUnreadableInputAndUnwritableOutputLeaveTheOutput) {
    TempFolder folder;
    // Eight different letters hold no run to shorten, so coding them would gain nothing.
    folder.Write("plain", "abcdefgh");
    folder.Write("damaged", std::string("xyzz"));
    folder.Write("runs", std::string(100, 'a'));
    // Known contents, so that a run which empties or rewrites the output before failing is
    // noticed.
    folder.Write("out", "previous");
    // The status tells the kinds of failure apart: 1 for input that was read but refused, 2 for
    // input that cannot be read or a wrong command, 3 for an output that cannot be written. A
    // folder given as input counts as unreadable.
    const struct {
        const char* direction;
        std::string in;
        std::string out;
        int status;
        const char* message;
    } cases[] = {
        {"encode", folder / "plain", folder / "out", 1, "would not be shorter"},
        {"decode", folder / "damaged", folder / "out", 1, "damaged"},
        {"encode", folder / "missing", folder / "out", 2, "cannot read"},
        {"decode", folder.Path().string(), folder / "out", 2, "cannot read"},
        {"encode", folder / "runs", folder / "no-folder/out", 3, "cannot write"},
        {"squeeze", folder / "runs", folder / "out", 2, "usage: velmora-tool rle"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(std::string(test.direction) + " " + test.in);
        const CommandResult run = Rle(test.direction, test.in, test.out);
        EXPECT_EQ(run.status, test.status);
        EXPECT_NE(run.err.find(test.message), std::string::npos) << run.err;
        // Checked after each case, including the one that names another output.
        EXPECT_EQ(ReadWholeFile(folder / "out"), "previous");
    }
    // The tool must not create the folder an output path asks for.
    EXPECT_FALSE(std::filesystem::exists(folder / "no-folder"));
}

} // namespace
