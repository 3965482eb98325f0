/*
 * Owns the main window and its MDI client from creation to shutdown, and turns window messages
 * into game steps. CreateWindowEx sends WM_CREATE before it returns, so OnCreate reads the
 * settings, builds the client and plays the opening while CreateMainFrame is still waiting.
 * Afterwards MainFrameWndProc passes commands to OnMainCommand and private messages to the game
 * flow or the network code. Closing, a forced quit and discarding the frame all meet in ShutDown,
 * where gShutDown lets the work happen once.
 */
#include "shell/main_frame.h"

#include <filesystem>

#include "display/category_icons.h"
#include "display/palettes.h"
#include "display/temp_images.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "model/random_sources.h"
#include "platform/gdi.h"
#include "platform/win_mdi.h"
#include "platform/win_media.h"
#include "platform/win_menu.h"
#include "platform/win_queue.h"
#include "platform/win_resources.h"
#include "platform/win_system.h"
#include "platform/win_window.h"
#include "rules/flow_flags.h"
#include "rules/game_active.h"
#include "rules/nation_predicates.h"
#include "rules/music.h"
#include "rules/net_mode.h"
#include "rules/think_window_close.h"
#include "rules/turn_flow.h"
#include "shell/child_windows.h"
#include "shell/game_flow_parts.h"
#include "shell/game_start.h"
#include "shell/game_state_words.h"
#include "shell/main_command_ids.h"
#include "shell/main_commands.h"
#include "shell/main_menu_state.h"
#include "shell/message_boxes.h"
#include "shell/music_service.h"
#include "shell/net_play.h"
#include "shell/settings.h"
#include "shell/private_messages.h"
#include "shell/result_report.h"
#include "shell/startup_checks.h"
#include "shell/window_points.h"

namespace {

constexpr int kTitleString = 2;
// Windows numbers MDI children upward from this value: the first gets 2950, the second 2951.
constexpr UINT kMdiFirstChild = 2950;

HWND gFrame = nullptr;
HWND gMdiClient = nullptr;
HFONT gUiFont = nullptr;
// The frame's last work (game close, settings) runs once, by destruction or by a force quit,
// and only for a frame whose creation went through: a refused one writes no settings.
bool gShutDown = true;

// The client starts with zero size. WM_SIZE goes on to DefFrameProc, which fits the client to the
// frame.
HWND CreateMdiClient(HWND frame) {
    CLIENTCREATESTRUCT ccs{nullptr, kMdiFirstChild};
    return CreateWindowEx(0, "MDICLIENT", nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | MDIS_ALLCHILDSTYLES, 0, 0, 0,
                          0, frame, nullptr, GetAppInstance(), &ccs);
}

void DeleteProgramFile(const char* name) {
    std::error_code ec;
    // With an error_code, remove throws nothing; a missing or locked file is silently passed over.
    std::filesystem::remove(GetModuleDir() + name, ec);
}

// The opening plays with music and effects on whatever the settings say, and leaves the scroll
// step at 34; it ends with the game palettes loaded, whether it played or not (it may have shown
// its slides through a palette of its own); then the theme plays. Local games draw from the
// standard generator, seeded here from the clock, once, whether or not there is an opening to
// play, so that no two starts of the program replay the same battles.
void RunOpening(HWND frame) {
    SeedStandardRandom(ClockSeconds());
    OptionFlags& options = GetOptionFlags();
    const uint8_t music = options[kOptMusicSw];
    const uint8_t effects = options[kOptSoundEffectSw];
    options[kOptMusicSw] = 1;
    options[kOptSoundEffectSw] = 1;
    options[kOptScrollWidth] = 34;
    const GameFlowParts& parts = GetGameFlowParts();
    if (parts.playOpening) parts.playOpening(frame);
    LoadGamePalettes(frame);
    options[kOptMusicSw] = music;
    options[kOptSoundEffectSw] = effects;
    // Comes after the switches are restored, so the theme starts under the player's own music
    // setting and not the forced 1.
    SwitchToThemeMusic();
}

// The frame's last work; the settings and its window point are kept unless the program is
// forced to quit.
void ShutDown(HWND frame, bool saveSettings, bool quit = true) {
    if (gShutDown) return;
    // Set before the work begins, so a WM_DESTROY that follows a forced quit or a discard finds
    // nothing left to do.
    gShutDown = true;
    if (gUiFont != nullptr) {
        DeleteObject(gUiFont);
        gUiFont = nullptr;
    }
    CloseGame();
    FreeCategoryBitmap();
    FreeRealFightCategoryBitmap();
    DeleteGamePalette();
    DeleteTempMap();
    DeleteTempImages();
    CloseInfoWindows();
    if (saveSettings) {
        // A minimised or maximised frame records its state alone; its current rectangle is saved
        // in the normal state, so the last normal position is not overwritten by a full-screen or
        // iconic one. WriteSettings comes last to include these values.
        if (IsIconic(frame)) SetWindowPointState(WIN_MAIN, WINSTATE_ICONIC);
        else if (IsZoomed(frame)) SetWindowPointState(WIN_MAIN, WINSTATE_ZOOMED);
        else {
            SetWindowPointState(WIN_MAIN, WINSTATE_NORMAL);
            SaveWindowPoint(WIN_MAIN);
        }
        WriteSettings();
    }
    CloseMusic();
    if (quit) PostQuitMessage(0);
}

// Returning -1 makes CreateWindowEx fail and destroys the window. gShutDown is still true then, so
// the resulting WM_DESTROY writes no settings over the stored ones.
LRESULT OnCreate(HWND hwnd) {
    gFrame = hwnd;
    SetChildWindow(WIN_MAIN, hwnd);
    // Must precede RunOpening, which saves and restores the music and effect switches found here.
    if (!ReadSettings()) return -1;
    gMdiClient = CreateMdiClient(hwnd);
    if (gMdiClient == nullptr) return -1;
    SetMdiClientWindow(gMdiClient);
    ResetGameFlags();
    InitMusic(hwnd);
    RunOpening(hwnd);
    InitHexFrameMenu(hwnd);
    // The weapon-category icons of the lists and of the battle scene.
    LoadCategoryBitmap();
    LoadRealFightCategoryBitmap();
    if (GetGameFlowParts().resetToSingleGame) GetGameFlowParts().resetToSingleGame();
    gUiFont = CreateGothicFont(16);
    // From here on ShutDown has work to do; this stays the last step so that a half-built frame is
    // never treated as a running one.
    gShutDown = false;
    return 0;
}

bool MayClose(HWND hwnd) { return ConfirmGameClose(hwnd, IDM_CLOSE_GAME) != 0; }

} // namespace

int RegisterMainClass(HINSTANCE instance) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = MainFrameWndProc;
    wc.hInstance = instance;
    wc.hIcon = LoadIcon(instance, MAKEINTRESOURCE(IDI_MAIN_ICON));
    wc.hCursor = LoadCursor(nullptr, MAKEINTRESOURCE(IDC_ARROW));
    // A system colour given as a class brush must be its index plus one, since 0 means no brush:
    // COLOR_APPWORKSPACE is 12, so 13 is stored.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<uintptr_t>(COLOR_APPWORKSPACE + 1));
    wc.lpszMenuName = MAKEINTRESOURCE(IDR_MAIN_MENU);
    wc.lpszClassName = kMainFrameClassName;
    return RegisterClass(&wc) != 0 ? 1 : 0;
}

int CreateMainFrame(HINSTANCE instance, int) {
    char title[256];
    LoadString(nullptr, kTitleString, title, sizeof title);
    HWND frame = CreateWindowEx(0, kMainFrameClassName, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
    // gMdiClient can be tested here because OnCreate has already run inside CreateWindowEx.
    if (frame == nullptr || gMdiClient == nullptr) return 0;
    RestoreWindowPoint(frame, WIN_MAIN);
    UpdateWindow(frame);
    return 1;
}

HWND GetMainFrame() { return gFrame; }
HWND GetMdiClient() { return gMdiClient; }

LRESULT MainFrameWndProc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_CREATE:
        return OnCreate(hwnd);
    case WM_DESTROY:
        ShutDown(hwnd, true);
        return 0;
    // The last message a window gets, after its children are destroyed, so they can still reach
    // the frame and client handles during their own teardown. The handles are cleared only if they
    // belong to this window.
    case WM_NCDESTROY:
        if (gFrame == hwnd) {
            gFrame = nullptr;
            gMdiClient = nullptr;
            SetChildWindow(WIN_MAIN, nullptr);
            SetMdiClientWindow(nullptr);
        }
        break;
    // Posts the quit without asking and without saving settings. The window itself is not
    // destroyed here.
    case TKWM_FORCE_QUIT:
        ShutDown(hwnd, false);
        return 0;
    case WM_CLOSE:
        // DestroyWindow leads to WM_DESTROY and so to ShutDown with settings saved. A refusal
        // returns 0 as well, which keeps the default handling from closing the frame anyway.
        if (MayClose(hwnd)) DestroyWindow(hwnd);
        return 0;
    case WM_QUERYENDSESSION:
        return MayClose(hwnd) ? TRUE : FALSE;
    case WM_SIZE:
        SetAppActive(wparam != SIZE_MINIMIZED);
        break;
    case WM_ACTIVATEAPP:
        // The result report's fanfare and theme go on while the program is in the background.
        if (!IsGameEffectShowing()) SetAppActive(wparam != 0);
        return 0;
    case WM_COMMAND:
        // The high word must be dropped: an accelerator sets it to 1, so command 2002 can arrive
        // as 0x107D2.
        OnMainCommand(hwnd, LOWORD(wparam), lparam);
        return 0;
    case WM_TIMER:
        if (wparam == kAlarmTimer) FlashWindow(hwnd, TRUE);
        return 0;
    case WM_INITMENUPOPUP:
        UpdateMainMenu(GetMenu(hwnd));
        return 0;
    case MM_MCINOTIFY:
        // A track that was stopped or replaced notifies with another code, and must not be started
        // again.
        if (wparam == MCI_NOTIFY_SUCCESSFUL) LoopMusic(static_cast<unsigned>(lparam));
        return 0;
    case TKWM_CONTINUE_GAME:
        if (IsSingleGame()) ContinueGame();
        else SetContinuePending(1); // the network idle step runs the flow on
        return 0;
    case TKWM_GAME_OVER:
        // The report has to run before CloseGame, which clears the game state and the game-over
        // mark.
        CloseThinkProgressWindow();
        RestoreMainFrame();
        ReportGameEnd(hwnd);
        CloseGame();
        // CloseGame has already reset the state; the nonzero lParam keeps the command from asking
        // the player should it still find a game open.
        SendMessage(hwnd, WM_COMMAND, IDM_CLOSE_GAME, kCloseWithoutAsking);
        return 0;
    case TKWM_SETTING_CHANGED:
        if (wparam == 1) {
            // The music switch may have changed: the track of the game's state starts again.
            StopMusic();
            LoadNationMusic();
            ResumeMusic();
            if (HWND view = GetChildWindow(WIN_VIEW)) InvalidateRect(view, nullptr, FALSE);
        }
        return 0;
    case TKWM_NET_EVENT:
        return OnNetEvent();
    case TKWM_NET_REBIND:
        RebindNetManager(hwnd);
        return 0;
    case TKWM_NET_GAME_START:
        return 1;
    case TKWM_NET_BEGIN_GAME:
        BeginNetGame(hwnd);
        return 1;
    case TKWM_NET_CLOSE_GAME:
        CloseGame();
        return 1;
    case TKWM_NET_LAUNCHED:
        RunLaunchedNetSetup(hwnd, wparam != 0);
        return 0;
    default:
        break;
    }
    // An MDI frame needs DefFrameProc in place of DefWindowProc, for the client's sizing and the
    // child windows' menu and keyboard handling.
    return DefFrameProc(hwnd, gMdiClient, msg, wparam, lparam);
}

void UpdateMainMenu(HMENU menu) {
    if (menu != nullptr) ApplyMainMenuState(menu, ComputeMainMenuState(CurrentMainMenuInputs()));
}

// Takes a fresh snapshot of the game and window state for both the menu display and the command
// checks, so the two follow the same rules. Without a map header, the nation on move and the phase
// count as 0.
MainMenuInputs CurrentMainMenuInputs() {
    const MapHeader* header = GetMapHeader();
    const int onMove = header ? header->nationOnMove : 0;
    MainMenuInputs in;
    in.netGame = !IsSingleGame();
    in.gameActive = IsGameActive() != 0;
    in.gameOpen = IsGameOpen() != 0;
    in.computerActing = IsComputerActing() != 0;
    // The test for 0 keeps "nobody on move" from matching a search that found no person. With
    // nation 3 on move and FindHumanNation giving 2, this is false, though onMovePlayedHere may
    // still be true.
    in.firstPersonOnMove = onMove != 0 && FindHumanNation() == onMove;
    in.onMovePlayedHere = IsHumanNation(onMove) != 0;
    in.phase = header ? header->phase : 0;
    in.frameIconic = IsMainFrameIconic() != 0;
    in.hexFrameOn = GetOptionFlags()[kOptHexFrame] != 0;
    in.chatExists = IsChildWindow(WIN_CHAT) != 0;
    in.weaponWindow = IsChildWindow(WIN_WEAPON) != 0;
    in.terrainWindow = IsChildWindow(WIN_TERRAIN) != 0;
    in.nationWindow = IsChildWindow(WIN_NATION) != 0;
    in.labelWindow = IsChildWindow(WIN_LABEL) != 0;
    in.toolOpen = IsToolOpen() != 0;
    in.hqMap = IsChildWindow(WIN_HQ) != 0;
    in.partyTable = IsChildWindow(WIN_PARTYTBL) != 0;
    in.statusTable = IsChildWindow(WIN_PROGRESS) != 0;
    in.partyInfo = IsChildWindow(WIN_PARTYINFO) != 0;
    in.terrainInfo = IsChildWindow(WIN_TERRAININFO) != 0;
    return in;
}

// Neither asks nor saves, so a caller that needs the player's consent must get it first. It can
// run with no game open, as ShutDown does, and the game-over path may reach it twice.
void CloseGame() {
    const GameFlowParts& parts = GetGameFlowParts();
    SwitchToThemeMusic();
    CloseChildWindow(WIN_VIEW);
    SetGameState(kNoGame);
    ResetGameFlags();
    if (parts.resetToSingleGame) parts.resetToSingleGame();
    ClearGameOver();
    SetComputerActing(0);
    SetMunitionPhase(0);
    CloseThinkProgressWindow();
}

void DiscardMainFrame() {
    if (gFrame == nullptr) return;
    // Neither saves settings nor posts WM_QUIT, so the message loop can go on. It must come before
    // DestroyWindow: otherwise WM_DESTROY would run ShutDown with both switched on.
    ShutDown(gFrame, false, false);
    DestroyWindow(gFrame);
}

int SendForceQuit() {
    // SendMessage returns after the frame has handled the message, so the shutdown work is done
    // when this function returns.
    SendMessage(gFrame, TKWM_FORCE_QUIT, 0, 0);
    return 1;
}

void DeleteTempImages() { RemoveTempImages(); }

void DeleteTempMap() { DeleteProgramFile("temp.vez"); }

// The font is shared and stays owned by the frame, so receivers must not delete it. Before
// OnCreate makes it and after ShutDown frees it, the window keeps the font it has.
void SetUiFont(HWND hwnd) {
    if (gUiFont != nullptr) SendMessage(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(gUiFont), TRUE);
}

void ShowHelp(HWND frame) {
    const std::string page = (std::filesystem::path(GetModuleDir()) / "help" / "index.htm").string();
    ShellExecute(frame, "open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

// Gives 0 by 0 while there is no frame; either pointer may be null when that size is not wanted.
void GetMainClientSize(int* width, int* height) {
    RECT rc{};
    if (gFrame != nullptr) GetClientRect(gFrame, &rc);
    if (width) *width = rc.right - rc.left;
    if (height) *height = rc.bottom - rc.top;
}

void InitHexFrameMenu(HWND frame) {
    CheckMenuItem(GetMenu(frame), IDM_HEX_FRAME, MF_BYCOMMAND | (GetOptionFlags()[kOptHexFrame] ? MF_CHECKED : MF_UNCHECKED));
}

void ToggleHexFrame(HWND frame) {
    GetOptionFlags()[kOptHexFrame] = static_cast<uint8_t>(GetOptionFlags()[kOptHexFrame] ? 0 : 1);
    InitHexFrameMenu(frame);
    // The hex frame is drawn into the prerendered images, so a running game's are made again.
    const GameFlowParts& parts = GetGameFlowParts();
    // The option is flipped first, so the new images are drawn with the new setting, and the old
    // files are removed before their replacements are made. With no game open, the flag alone
    // changes.
    if (IsGameOpen() && parts.prerenderMapImages) {
        SetWaitCursor(1);
        DeleteTempImages();
        parts.prerenderMapImages(IsSingleGame() ? 0 : 1);
        if (parts.rebuildMapImage) parts.rebuildMapImage();
        SetWaitCursor(0);
    }
    if (HWND view = GetChildWindow(WIN_VIEW)) InvalidateRect(view, nullptr, FALSE);
}
