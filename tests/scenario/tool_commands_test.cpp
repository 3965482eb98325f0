// velmora-tool dump and check, run as the program folder holds them.
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <sys/wait.h>

#include <gtest/gtest.h>

#include "tests/scenario/image_fixture.h"
#include "tests/support/shell_quoted.h"

namespace {

struct ToolRun {
    int status;
    std::string out;
};

ToolRun RunTool(const std::string& arguments) {
    const std::string tool = ShellQuoted(std::string(VELMORA_GAME_DIR) + "/velmora-tool");
    const std::string command = tool + " " + arguments + " 2>/dev/null";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return {-1, ""};
    std::string out;
    std::array<char, 4096> chunk;
    size_t got = 0;
    while ((got = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0) out.append(chunk.data(), got);
    const int status = ::pclose(pipe);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

class ToolCommandsTest : public ::testing::Test {
protected:
    TempFolder folder_;
};

TEST_F(ToolCommandsTest, CheckAnswersByExitStatus) {
    auto map = MakeSmallMap();
    WriteBytes(folder_.Path("ok.vez"), map.get(), sizeof *map);
    map->mapHeader.phase = 9;
    map->parties[fixture::kTank].loadout = 5;
    WriteBytes(folder_.Path("bad.vez"), map.get(), sizeof *map);
    WriteBytes(folder_.Path("short.vez"), map.get(), 1000);

    const ToolRun ok = RunTool("check " + ShellQuoted(folder_.Path("ok.vez")));
    EXPECT_EQ(ok.status, 0);
    EXPECT_EQ(ok.out, "ok\n");
    const ToolRun bad = RunTool("check " + ShellQuoted(folder_.Path("bad.vez")));
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "map: phase 9 is above 7\nparty 0: loadout 5 is above 3\n");
    EXPECT_EQ(RunTool("check " + ShellQuoted(folder_.Path("short.vez"))).status, 2);
    EXPECT_EQ(RunTool("check " + ShellQuoted(folder_.Path("missing.vez"))).status, 2);
    EXPECT_EQ(RunTool("check").status, 2);
}

TEST_F(ToolCommandsTest, DumpPrintsTheFileAsJson) {
    auto game = MakeSmallGame();
    game->map.mapHeader.mapSize = 2;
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
    EXPECT_NE(out.find("\"terrain\":[[1,1],[1,1]]}"), std::string::npos);

    game->map.mapHeader.turn = 31;
    WriteBytes(folder_.Path("bad.zoz"), game.get(), sizeof *game);
    const ToolRun bad = RunTool("dump " + ShellQuoted(folder_.Path("bad.zoz")));
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.out.find("\"turn\":31"), std::string::npos);
}

} // namespace
