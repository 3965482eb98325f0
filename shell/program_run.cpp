#include "shell/program_run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/codec/cp932.h"
#include "display/map_bitmaps.h"
#include "model/game_arenas.h"
#include "model/game_data.h"
#include "model/startup_message.h"
#include "net/lobby_dialogs.h"
#include "net/net_idle_step.h"
#include "platform/win_instance.h"
#include "platform/win_menu.h"
#include "platform/win_message_loop.h"
#include "platform/win_msgbox.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"
#include "rules/flow_flags.h"
#include "rules/net_mode.h"
#include "shell/app_module.h"
#include "shell/battle_test_step.h"
#include "shell/child_windows.h"
#include "shell/condition_dialog.h"
#include "shell/idle_work.h"
#include "shell/main_accelerators.h"
#include "shell/main_command_ids.h"
#include "shell/main_frame.h"
#include "shell/net_play.h"
#include "shell/map_image_steps.h"
#include "shell/message_boxes.h"
#include "shell/game_flow_parts.h"
#include "shell/program_game_flow.h"
#include "shell/private_messages.h"
#include "shell/program_windows.h"
#include "shell/settings.h"
#include "shell/shift_key.h"
#include "shell/startup_checks.h"
#include "shell/status_label.h"
#include "think/think_area_memory.h"
#include "think/think_state.h"
#include "think/window/think_progress_window.h"

namespace {

constexpr int kTitleString = 2;

constexpr int kNoProductDataString = 22954;

// The exit status of a start that was refused or failed (no install path, another copy, a
// screen the person declined, "Memory Error", "Weapon Error", a window that could not be made);
// 0 belongs to a normal exit only.
constexpr int kStartRefused = 1;

void ShowNoProductData() {
    char title[256];
    char text[512];
    LoadString(nullptr, kTitleString, title, sizeof title);
    LoadString(nullptr, kNoProductDataString, text, sizeof text);
    MessageBox(nullptr, text, title, MB_OK);
}

// What the start-up has made, released in reverse order at exit.
struct Started {
    HANDLE mutex = nullptr;
    bool mainClass = false;
    bool statusClass = false;
    bool childClasses = false;
    bool arenas = false;
    bool thinkMemory = false;
    bool mapBitmaps = false;
    bool module = false;
    bool netManager = false;
};

int Release(Started& s, int exitCode) {
    if (s.netManager) ReleaseNetManager();
    if (s.module) {
        DeleteAppReserve();
        DeleteAppModule();
    }
    // A frame left by a failed start goes before the blocks its last work reads.
    DiscardMainFrame();
    if (s.mapBitmaps) FreeMapBitmaps();
    if (s.childClasses) UnregisterChildClasses(GetAppInstance());
    if (s.statusClass) UnregisterClass(kStatusBarClass, GetAppInstance());
    if (s.mainClass) UnregisterClass(kMainFrameClassName, GetAppInstance());
    if (s.thinkMemory) FreeThinkMemory();
    if (s.arenas) FreeGameArenas();
    if (s.mutex != nullptr) CloseHandle(s.mutex);
    return exitCode;
}

IdleSources ProgramIdleSources() {
    IdleSources sources;
    sources.isNetGame = [] { return IsSingleGame() == 0; };
    sources.isComputerActing = [] { return IsComputerActing() != 0; };
    sources.netStep = [] { return RunNetIdleStep() != 0; };
    sources.thinkStep = [] { SetThinkProgress(ThinkStep()); };
    return sources;
}

} // namespace

// The model's start-up failures ("Memory Error", "Weapon Error") in a box without owner.
void ShowStartupMessage(const char* text, const char* caption) {
    const std::string t = Utf8ToCp932(text);
    const std::string c = Utf8ToCp932(caption);
    MessageBox(nullptr, t.c_str(), c.c_str(), MB_OK);
}

namespace {

// A decimal number 1 to `highest` without sign or blanks.
bool IsNumberFrom1To(const std::string& text, long highest) {
    if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    const long number = std::strtol(text.c_str(), nullptr, 10);
    return number >= 1 && number <= highest;
}

// A port 1 to 65535 (a host's), or "host:port" (a joiner's).
bool IsPort(const std::string& text) { return IsNumberFrom1To(text, 65535); }
bool IsHostPort(const std::string& text) {
    const auto colon = text.rfind(':');
    return colon != std::string::npos && colon > 0 && IsPort(text.substr(colon + 1));
}

// Reads one launch option and its value; false when `option` is none of them.
bool ReadLaunchOption(const std::string& option, const char* value, ProgramOptions* options) {
    const bool host = option == "--lobby-host";
    const bool join = option == "--lobby-join";
    if (!host && !join && option != "--lobby-name") return false;
    DPLCONNECTION& launch = options->launch;
    if (value == nullptr) {
        options->badOption = option + " needs a value";
    } else if (host || join) {
        if (host ? !IsPort(value) : !IsHostPort(value)) {
            options->badOption = option + " " + value + ": " + (host ? "a port 1 to 65535" : "host:port") + " expected";
        } else if (launch.flags != 0) {
            options->badOption = option + ": only one of --lobby-host and --lobby-join";
        } else {
            launch.flags = host ? DPLCONNECTION_CREATESESSION : DPLCONNECTION_JOINSESSION;
            launch.connection = DPCONNECTION{DPSPGUID_TCPIP, value};
        }
    } else {
        std::string name = Utf8ToCp932(value);
        name.resize(Cp932CutLength(name, 16));
        if (TrimCp932(name).empty()) options->badOption = option + ": a name expected";
        else launch.player_name = name;
    }
    return true;
}

// Reads the host's value options of a set-up without a person; false for any other option.
bool ReadAutopilotOption(const std::string& option, const char* value, ProgramOptions* options) {
    if (option != "--lobby-map" && option != "--lobby-players" && option != "--lobby-turns") return false;
    const std::string text = value != nullptr ? value : "";
    LobbyAutopilot& autopilot = options->autopilot;
    if (value == nullptr) options->badOption = option + " needs a value";
    else if (option == "--lobby-map") autopilot.mapPath = text;
    else if (option == "--lobby-players" && (text == "2" || text == "3" || text == "4")) autopilot.players = text[0] - '0';
    else if (option == "--lobby-turns" && IsNumberFrom1To(text, 100)) autopilot.turnLimit = std::stoi(text);
    else options->badOption = option + " " + text + (option == "--lobby-turns" ? ": 1 to 100 expected" : ": 2 to 4 expected");
    return true;
}

// A set-up without a person needs a launch, and a host the map it sends.
void CheckAutopilot(ProgramOptions* options) {
    LobbyAutopilot& autopilot = options->autopilot;
    if (!autopilot.on || !options->badOption.empty()) return;
    if (options->launch.flags == 0) options->badOption = "--lobby-auto: only with --lobby-host or --lobby-join";
    else if ((options->launch.flags & DPLCONNECTION_CREATESESSION) != 0 && autopilot.mapPath.empty())
        options->badOption = "--lobby-auto: the host needs --lobby-map FILE";
}

} // namespace

ProgramOptions ParseProgramOptions(int argc, char** argv) {
    ProgramOptions options;
    for (int i = 1; i < argc; ++i) {
        if (!options.commandLine.empty()) options.commandLine += ' ';
        options.commandLine += argv[i];
        if (std::strcmp(argv[i], "--quit-after-start") == 0) options.quitAfterStart = true;
        if (std::strcmp(argv[i], "--lobby-auto") == 0) options.autopilot.on = true;
        if (std::strcmp(argv[i], "--lobby-watch") == 0) options.autopilot.watch = true;
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if ((ReadLaunchOption(argv[i], value, &options) || ReadAutopilotOption(argv[i], value, &options)) && value) {
            options.commandLine += ' ';
            options.commandLine += argv[++i];
        }
    }
    CheckAutopilot(&options);
    if (!options.badOption.empty()) {
        options.launch = DPLCONNECTION{};
        options.autopilot = LobbyAutopilot{};
    }
    if (options.launch.flags != 0) {
        if (options.launch.player_name.empty()) options.launch.player_name = GetLocalComputerName();
        options.launch.session.session_name = options.launch.player_name;
    }
    return options;
}

int RunProgram(const ProgramOptions& options) {
    Started s;
    if (std::string installPath; !ReadInstallPath(&installPath)) {
        ShowNoProductData();
        return kStartRefused;
    }
    HINSTANCE instance = GetAppInstance();
    s.mutex = CheckSingleInstance();
    if (s.mutex == nullptr) return kStartRefused;
    s.mainClass = RegisterMainClass(instance) != 0;
    if (!s.mainClass || !CheckScreenSize()) return Release(s, kStartRefused);
    StoreCommandLine(options.commandLine);
    // A launch into a network session is taken up by the manager's launch check.
    if (!options.badOption.empty()) std::fprintf(stderr, "velmora: %s; started without it\n", options.badOption.c_str());
    if (options.launch.flags != 0) SetLobbyLaunch(options.launch);
    else ClearLobbyLaunch();
    if (!AllocGameArenas()) return Release(s, kStartRefused);
    s.arenas = true;
    if (!AllocThinkMemory()) return Release(s, kStartRefused);
    s.thinkMemory = true;
    InstallProgramGameFlow();
    // A start that is only timed plays no opening, which waits for a person at its end; nor does
    // a launch into a session, whose host listens only once the frame is made.
    const bool launched = options.launch.flags != 0;
    if (options.quitAfterStart || launched) {
        GameFlowParts parts = GetGameFlowParts();
        parts.playOpening = nullptr;
        SetGameFlowParts(parts);
    }
    if (!CreateMainFrame(instance, SW_SHOWNORMAL)) return Release(s, kStartRefused);
    s.statusClass = RegisterStatusBarClass(instance) != 0;
    if (!s.statusClass) return Release(s, kStartRefused);
    InstallProgramWindows();
    InstallMapImageSteps();
    InstallBattleTestStep();
    s.childClasses = true; // those made before a failed registration go again too
    if (!RegisterChildClasses(instance)) return Release(s, kStartRefused);
    if (!LoadGameData()) return Release(s, kStartRefused);
    s.mapBitmaps = true; // those loaded before a missing one go again too
    if (!LoadMapBitmaps()) return Release(s, kStartRefused);
    HWND frame = GetMainFrame();
    CreateNetManager(frame);
    if (options.autopilot.on) SetNetSetupSteps({.chooseMap = ChooseAutopilotMap, .conditions = ShowConditionDialog});
    s.netManager = true;
    CreateAppModule(instance, frame);
    CreateAppReserve();
    s.module = true;
    if (!CheckNetLaunch(frame)) return Release(s, kStartRefused);
    if (launched) PostMessage(frame, TKWM_NET_LAUNCHED, (options.launch.flags & DPLCONNECTION_CREATESESSION) != 0, 0);
    StartLobbyAutopilot(options.autopilot);
    ClearShiftFlag();
    HACCEL accel = LoadAccelerators(instance, MAKEINTRESOURCE(IDR_MAIN_ACCEL));
    SetMainAccelerators(accel);
    const IdleSources idle = ProgramIdleSources();
    SetIdleHook([idle] { return RunIdleWork(idle); });
    if (options.quitAfterStart) PostMessage(frame, WM_CLOSE, 0, 0);
    const int exitCode = RunMessageLoop(GetMdiClient(), frame, accel);
    SetIdleHook(nullptr);
    SetMainAccelerators(nullptr);
    if (accel != nullptr) DestroyAcceleratorTable(accel);
    return Release(s, exitCode);
}
