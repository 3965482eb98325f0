// Every shell test reads the built resources (string table, menus, accelerators) in Japanese,
// and keeps its single-instance lock, registry stand-in and user data folder to itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "platform/win_resources.h"

namespace {

class ShellTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        SetResourceFolder(std::string(VELMORA_GAME_DIR) + "/resources");
        SetResourceLanguage(LANG_JAPANESE);
        const auto config = std::filesystem::temp_directory_path() / ("shell-tests-config-" + std::to_string(getpid()));
        std::filesystem::create_directories(config);
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        setenv("XDG_DATA_HOME", (config / "data").c_str(), 1);
        setenv("VELMORA_INSTANCE_KEY", config.filename().c_str(), 1);
        config_ = config;
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(config_, ec);
    }

private:
    std::filesystem::path config_;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new ShellTestEnvironment);

} // namespace
