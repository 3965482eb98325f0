/*
 * Gives tests scratch folders of their own, and runs shell commands by sending both output streams
 * to files in such a folder and reading them back before it is removed.
 */
#include "tests/tools/temp_folder.h"

#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    // The process id keeps parallel test programs apart, the counter the folders within one
    // program.
    static std::atomic<int> counter{0};
    path_ = fs::temp_directory_path() /
            ("velmora-tools-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempFolder::~TempFolder() {
    // A destructor must not throw, so removal errors are dropped.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempFolder::Write(const std::string& name, const std::string& bytes) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

CommandResult RunCommand(const std::string& command) {
    const TempFolder capture;
    const std::string out = capture / "out";
    const std::string err = capture / "err";
    const int raw = std::system((command + " >" + ShellQuoted(out) + " 2>" + ShellQuoted(err)).c_str());
    CommandResult result;
    // WEXITSTATUS holds a status only after a normal exit.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = ReadWholeFile(out);
    result.err = ReadWholeFile(err);
    return result;
}
