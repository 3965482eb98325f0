// velmora-tool dump and check, run as the program folder holds them.
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/scenario/image_fixture.h"
#include "tests/support/shell_quoted.h"

namespace {

// A status of -1 means that the command could not be started or did not exit normally, which keeps
// it apart from the tool's own codes.
struct ToolRun {
    int status;
    std::string out;
};

// The arguments pass through a shell as they stand, so callers quote their paths. Standard error
// is thrown away here; RunToolInto is the one that keeps it.
ToolRun RunTool(const std::string& arguments) {
    const std::string tool = ShellQuoted(std::string(VELMORA_GAME_DIR) + "/velmora-tool");
    const std::string command = tool + " " + arguments + " 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, ""};
    std::string out;
    std::array<char, 4096> chunk;
    // Reads to the end of the output before pclose waits for the exit. A tool with more output
    // than the pipe holds would otherwise be cut off.
    size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), got);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

// Runs the tool with its standard output on `out` (closed in the caller afterwards) and its
// standard error into `errPath`; answers the exit status.
int RunToolInto(int out, const std::string& arguments, const std::string& errPath) {
    const std::string tool = std::string(VELMORA_GAME_DIR) + "/velmora-tool";
    const pid_t child = ::fork();
    if (child == 0) {
        // Truncating the file on each run means that the text read afterwards belongs to the
        // latest run.
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execl("/bin/sh", "sh", "-c", (tool + " " + arguments).c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // The wait status packs exit code and signal together, so the code is taken out only after a
    // normal exit. A tool killed by a signal yields -1 or the shell's own code, not the 3 the
    // tests look for.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class ToolCommandsTest : public ::testing::Test {
protected:
    TempFolder folder_;
};

TEST_F(ToolCommandsTest, CheckAnswersByExitStatus) {
    auto map = MakeSmallMap();
    WriteBytes(folder_.Path("ok.vez"), map.get(), sizeof *map);
    // The same map is spoiled after the good copy has been written, so the two files differ in
    // just these two values.
    map->mapHeader.phase = 9;
    map->parties[fixture::kTank].loadout = 5;
    WriteBytes(folder_.Path("bad.vez"), map.get(), sizeof *map);
    // Only the first 1000 bytes are written, so the file ends before the map does.
    WriteBytes(folder_.Path("short.vez"), map.get(), 1000);

    const ToolRun ok = RunTool("check " + ShellQuoted(folder_.Path("ok.vez")));
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "ok\n");
    const ToolRun bad = RunTool("check " + ShellQuoted(folder_.Path("bad.vez")));
    EXPECT_EQ(bad.status, 1);
    // Check goes on after the first finding and prints one line for each, here two with status 1.
    // Status 2 below stands for input that could not be examined at all.
    EXPECT_EQ(bad.out, "map: phase 9 is above 7\nparty 0: loadout 5 is above 3\n");
    EXPECT_EQ(RunTool("check " + ShellQuoted(folder_.Path("short.vez"))).status, 2);
    EXPECT_EQ(RunTool("check " + ShellQuoted(folder_.Path("missing.vez"))).status, 2);
    EXPECT_EQ(RunTool("check").status, 2);
}

// Output that does not reach its reader is a failure, never success: a full device and a pipe
// whose reader is gone both end with status 3 and say so.
TEST_F(ToolCommandsTest, OutputThatCannotBeWrittenFails) {
    auto map = MakeSmallMap();
    WriteBytes(folder_.Path("m.vez"), map.get(), sizeof *map);
    const std::string err = folder_.Path("err.txt");
    for (const char* command : {"dump ", "check "}) {
        const std::string arguments = command + folder_.Path("m.vez");
        // Opening /dev/full succeeds and each write to it fails for lack of space, so the error
        // appears when output is written or flushed.
        const int full = ::open("/dev/full", O_WRONLY);
        ASSERT_GE(full, 0);
        EXPECT_EQ(RunToolInto(full, arguments, err), 3) << command;
        ::close(full);
        const std::vector<uint8_t> said = ReadBytes(err);
        EXPECT_NE(std::string(said.begin(), said.end()).find("cannot write the output"), std::string::npos);

        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        ::close(ends[0]);  // no reader
        // The read end is closed before the tool starts, so its write meets a broken pipe. Status
        // 3 shows that it handled the error itself and was not ended by SIGPIPE.
        EXPECT_EQ(RunToolInto(ends[1], arguments, err), 3) << command;
        ::close(ends[1]);
        const std::vector<uint8_t> piped = ReadBytes(err);
        EXPECT_NE(std::string(piped.begin(), piped.end()).find("Broken pipe"), std::string::npos);
    }
    // The counterpart with working output: the shell sends it to /dev/null, and status 0 shows
    // that the failures above came from the output, not the map.
    EXPECT_EQ(RunToolInto(1, "check " + folder_.Path("m.vez") + " >/dev/null", err), 0);
}

TEST_F(ToolCommandsTest, DumpPrintsTheFileAsJson) {
    auto game = MakeSmallGame();
    game->map.mapHeader.mapSize = 21;  // the smallest size that holds the small map's sites
    WriteBytes(folder_.Path("g.zoz"), game.get(), sizeof *game);
    const ToolRun run = RunTool("dump " + ShellQuoted(folder_.Path("g.zoz")));
    EXPECT_EQ(run.status, 0);
    const std::string& out = run.out;
    EXPECT_NE(out.find("\"kind\":\"game\""), std::string::npos) << out.substr(0, 300);
    EXPECT_NE(out.find("\"header\":{\"magic\":\"TQGAME2\",\"kind_byte\":4,\"written\":1,\"accessor_byte\":0}"),
              std::string::npos);
    EXPECT_NE(out.find("\"title\":\"Small map\",\"turn_limit\":30,\"turn\":3"), std::string::npos);
    EXPECT_NE(out.find("{\"index\":1,\"type\":31,\"owner\":2,\"x\":10,\"y\":12,\"durability\":10,"
                       "\"occupation\":0,\"key\":0,\"parties\":[200]}"),
              std::string::npos);
    EXPECT_NE(out.find("\"index\":1,\"nation\":1,\"weapon\":100"), std::string::npos);
    EXPECT_NE(out.find("\"carrier\":65535,\"cargo\":[2]}"), std::string::npos);
    // A row has as many entries as the map size: the first 1 and 20 repetitions make 21.
    std::string plainRow = "[1";
    for (int x = 1; x < 21; ++x) plainRow += ",1";
    EXPECT_NE(out.find("\"terrain\":[" + plainRow + "],"), std::string::npos);

    // Turn 31 is past the limit of 30. Dump still prints the whole value and reports the finding
    // through status 1, so a damaged file can be looked into.
    game->map.mapHeader.turn = 31;
    WriteBytes(folder_.Path("bad.zoz"), game.get(), sizeof *game);
    const ToolRun bad = RunTool("dump " + ShellQuoted(folder_.Path("bad.zoz")));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("\"turn\":31"), std::string::npos);
}

} // namespace
