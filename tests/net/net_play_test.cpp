// Four machines as four processes on loopback: a host and three joiners play the 64 x 64 test map
// for 20 turns (people's nations moving scripted orders on their own machines, the computer
// nation's scripted orders sent whole by the host) and end with one digest of the game on every
// machine. A joiner that vanishes in
// the middle of the game and a host that vanishes leave the others to end on their own, neither
// hanging nor crashing.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// A port no one listens on now.
int FreePort() {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t length = sizeof a;
    getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
    close(fd);
    return ntohs(a.sin_port);
}

struct Machine {
    pid_t pid = -1;
    int output = -1;
    std::string text;
    int status = -1;
};

Machine Start(const std::vector<std::string>& args) {
    int pipes[2];
    EXPECT_EQ(pipe(pipes), 0);
    Machine m;
    m.pid = fork();
    if (m.pid == 0) {
        dup2(pipes[1], 1);
        close(pipes[0]);
        std::vector<char*> argv{const_cast<char*>(NET_PLAY_NODE)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(NET_PLAY_NODE, argv.data());
        _exit(127);
    }
    close(pipes[1]);
    fcntl(pipes[0], F_SETFL, O_NONBLOCK);
    m.output = pipes[0];
    return m;
}

// Waits for every machine (reading what it prints); one still running after `limit` is killed
// and counts as hanging (status -1).
void Finish(std::vector<Machine>& machines, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        bool running = false;
        for (Machine& m : machines) {
            char buffer[256];
            for (ssize_t n; (n = read(m.output, buffer, sizeof buffer)) > 0;) m.text.append(buffer, static_cast<size_t>(n));
            if (m.status != -1 || m.pid < 0) continue;
            int status = 0;
            if (waitpid(m.pid, &status, WNOHANG) == m.pid) m.status = status;
            else running = true;
        }
        if (!running) break;
        if (std::chrono::steady_clock::now() > end) {
            for (Machine& m : machines)
                if (m.status == -1) {
                    kill(m.pid, SIGKILL);
                    waitpid(m.pid, nullptr, 0);
                }
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    for (Machine& m : machines) close(m.output);
}

std::vector<Machine> StartGame(const std::vector<std::string>& hostExtra,
                               const std::vector<std::vector<std::string>>& joinerExtras) {
    const std::string port = std::to_string(FreePort());
    std::vector<std::string> hostArgs{"--host", port};
    hostArgs.insert(hostArgs.end(), hostExtra.begin(), hostExtra.end());
    std::vector<Machine> machines{Start(hostArgs)};
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    for (const auto& extra : joinerExtras) {
        std::vector<std::string> args{"--join", "127.0.0.1:" + port};
        args.insert(args.end(), extra.begin(), extra.end());
        machines.push_back(Start(args));
    }
    return machines;
}

bool ExitedWith(const Machine& m, int code) { return m.status != -1 && WIFEXITED(m.status) && WEXITSTATUS(m.status) == code; }

TEST(NetPlay, FourMachinesPlayTwentyTurnsToOneDigest) {
    std::vector<Machine> machines = StartGame({"--turns", "20"}, {{"--turns", "20"}, {"--turns", "20"}, {"--turns", "20"}});
    Finish(machines, std::chrono::seconds(120));
    for (const Machine& m : machines) {
        EXPECT_TRUE(ExitedWith(m, 0)) << "status " << m.status << " printed '" << m.text << "'";
        EXPECT_EQ(m.text.rfind("digest ", 0), 0u) << m.text;
    }
    for (const Machine& m : machines) EXPECT_EQ(m.text, machines[0].text) << "every machine ends with the same game";
    EXPECT_NE(machines[0].text.find("turn 20"), std::string::npos) << machines[0].text;
}

TEST(NetPlay, AJoinerOrTheHostVanishingLeavesTheOthersToEnd) {
    struct Case {
        const char* what;
        std::vector<std::string> host;
        std::vector<std::vector<std::string>> joiners;
        size_t vanishing;
    };
    const Case cases[] = {
        {"a joiner mid-game", {}, {{}, {"--vanish-turn", "3"}, {}}, 2},
        {"the host mid-game", {"--vanish-turn", "3"}, {{}, {}, {}}, 0},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.what);
        std::vector<Machine> machines = StartGame(item.host, item.joiners);
        Finish(machines, std::chrono::seconds(90));
        for (size_t i = 0; i < machines.size(); ++i) {
            if (i == item.vanishing) {
                EXPECT_TRUE(ExitedWith(machines[i], 9));
                continue;
            }
            EXPECT_TRUE(ExitedWith(machines[i], 3)) << i << ": status " << machines[i].status;
        }
    }
}

} // namespace
