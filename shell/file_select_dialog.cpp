#include "shell/file_select_dialog.h"

#include <cctype>
#include <memory>

#include "display/bitmap_helpers.h"
#include "display/device_bitmaps.h"
#include "display/dib_image.h"
#include "display/shape_helpers.h"
#include "display/summary_mini_map.h"
#include "platform/codec/cp932.h"
#include "platform/gdi.h"
#include "platform/windows.h"
#include "rules/dialogs/rule_dialog_frame.h"
#include "rules/dialogs/rule_dialogs_ui.h"
#include "rules/dialogs/site_count_dialog.h"
#include "scenario/map_image.h"
#include "scenario/map_summary.h"
#include "shell/campaign_screens.h"
#include "shell/commander_ranks.h"
#include "shell/dialog_helpers.h"
#include "shell/file_paths.h"
#include "shell/folder_lists.h"
#include "shell/game_start_flow.h"
#include "shell/message_boxes.h"
#include "shell/startup_checks.h"

namespace {

constexpr int kPreviewFrame = 26000;
constexpr int kDifficultyMark = 21118;
constexpr int kLastCommentButton = kAllCommentButton + 4;
constexpr int kLastKindRadio = kPictureRadio + 2;
constexpr UINT kCannotOpenString = 22001;
constexpr UINT kFirstDifficultyString = 22700;
constexpr int kDifficultyLevels = 10;
constexpr size_t kDifficultyBytes = 7;
constexpr const char* kMarkPicture = "8796";   // ten 48 x 24 marks stacked
constexpr const char* kButtonSheet = "8975";   // 16 x 12 cells: a column a button, rows normal, chosen, disabled
constexpr int kMarkWidth = 48;
constexpr int kMarkHeight = 24;
constexpr int kButtonCellWidth = 16;
constexpr int kButtonCellHeight = 12;
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr int kCampaignRank = 2; // the rank the campaign's chooser shows

struct FileSelectState {
    int mode = 0;        // the game mode the dialog chooses for
    std::string folder;  // CP932, the listed folder with its '/'
    std::string pattern; // CP932
    std::unique_ptr<MapImage> image = std::make_unique<MapImage>(); // the browsed file, never the game's
    MapSummary summary;
    bool shown = false;
    int kind = 0;
    std::unique_ptr<DibImage> pictures[kSummaryMiniMapKinds];
    std::string chosen; // CP932 full path
    HBITMAP marks = nullptr;    // the difficulty marks
    HPALETTE marksPalette = nullptr;
    HBITMAP buttons = nullptr;  // the nation-button sheet
    HPALETTE buttonsPalette = nullptr;
    int comment = 0;            // the comment shown: 0 general, 1 to 4 the nations
    bool typed = false;   // the name was typed (not put there by a listing or a selection)
    bool naming = false;  // the dialog itself is writing the name
};

FileSelectState* gState = nullptr;

std::string ItemText(HWND dialog, int id) {
    char text[1024] = "";
    GetDlgItemText(dialog, id, text, sizeof text);
    return text;
}

// The name field as the dialog fills it; only what the person types counts as typed.
void SetName(HWND dialog, const std::string& name) {
    gState->typed = false;
    gState->naming = true;
    SetDlgItemText(dialog, kFileNameEdit, name.c_str());
    gState->naming = false;
}

void EnableOk(HWND dialog) {
    EnableWindow(GetDlgItem(dialog, kFileSelectOk), gState->shown || gState->typed ? TRUE : FALSE);
}

void Repaint(HWND dialog, int id) {
    if (HWND item = GetDlgItem(dialog, id)) InvalidateRect(item, nullptr, TRUE);
}

void ShowComment(HWND dialog, int number) {
    SendDlgItemMessage(dialog, kCommentList, LB_RESETCONTENT, 0, 0);
    gState->comment = number;
    for (int id = kAllCommentButton; id <= kLastCommentButton; ++id) Repaint(dialog, id);
    if (!gState->shown || number < 0 || number > 4) return;
    for (const std::string& line : CutCommentLines(gState->summary.comments[number], kFileCommentWidth, false))
        SendDlgItemMessage(dialog, kCommentList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

void EnableInfoButtons(HWND dialog) {
    const MapSummary& s = gState->summary;
    const bool map = gState->shown && !s.savedGame;
    EnableWindow(GetDlgItem(dialog, kAllCommentButton), map ? TRUE : FALSE);
    for (int n = 1; n <= 4; ++n)
        EnableWindow(GetDlgItem(dialog, kAllCommentButton + n), map && (s.playableMask & (1u << (n - 1))) != 0 ? TRUE : FALSE);
    // A saved game under fog of war does not show where its parties stand.
    const bool parties = !(gState->shown && s.savedGame && s.fogOfWar == 1);
    EnableWindow(GetDlgItem(dialog, kLastKindRadio), parties ? TRUE : FALSE);
    if (!parties && gState->kind == 2) {
        gState->kind = 0;
        CheckRadioButton(dialog, kPictureRadio, kLastKindRadio, kPictureRadio);
    }
    EnableOk(dialog);
}

void ClearFileInfo(HWND dialog) {
    gState->shown = false;
    gState->summary = MapSummary{};
    for (auto& picture : gState->pictures) picture.reset();
    SetDlgItemText(dialog, kMapNameStatic, "");
    SetDlgItemText(dialog, kDifficultyStatic, "");
    ShowComment(dialog, 0);
    EnableInfoButtons(dialog);
    Repaint(dialog, kPreviewFrame);
    Repaint(dialog, kDifficultyMark);
}

// The file a summary is read from: a campaign record holds none, so its game half beside it
// (the same name with ".vqf") is read instead.
std::string SummaryFile(const std::string& path) {
    if (gState->mode != kCampaignMode || path.size() < 4) return path;
    std::string extension = path.substr(path.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".vqc" ? path.substr(0, path.size() - 4) + ".vqf" : path;
}

// The summary of the file at `path` (CP932), read into the scratch image; a file that cannot
// be read shows the path and the file error and clears what was shown.
bool ShowFileInfo(HWND dialog, const std::string& chosen) {
    const std::string path = SummaryFile(chosen);
    if (!ReadSummaryImage(Cp932ToUtf8(path).c_str(), gState->image.get())) {
        ClearFileInfo(dialog);
        ShowWarningBox(dialog, kCannotOpenString, nullptr, path.c_str());
        return false;
    }
    gState->summary = SummarizeMapImage(*gState->image, path.c_str());
    gState->shown = true;
    for (int k = 0; k < kSummaryMiniMapKinds; ++k) gState->pictures[k] = DrawSummaryMiniMap(*gState->image, k);
    SetDlgItemText(dialog, kMapNameStatic, gState->summary.name.c_str());
    SetDlgItemText(dialog, kDifficultyStatic, GetDifficultyText(gState->summary.difficulty).c_str());
    ShowComment(dialog, 0);
    EnableInfoButtons(dialog);
    Repaint(dialog, kPreviewFrame);
    Repaint(dialog, kDifficultyMark);
    return true;
}

bool List(HWND dialog, const std::string& folder) {
    const std::string listed = ListFolderOrDataRoot(dialog, folder, gState->pattern, kChooserLists);
    if (listed.empty()) return false;
    gState->folder = listed;
    ClearFileInfo(dialog);
    return true;
}

std::string FullPath(const std::string& name) { return !name.empty() && name.front() == '/' ? name : gState->folder + name; }

// OK or a double click on a file: a blank name lists again, a pattern becomes the list's, a
// file that reads as a map or game ends the dialog; any other name shows the file error.
void Accept(HWND dialog) {
    const std::string name = TrimCp932(ItemText(dialog, kFileNameEdit));
    if (name.empty() || name.find_first_of("*?") != std::string::npos) {
        const size_t slash = name.rfind('/');
        if (!name.empty()) gState->pattern = slash == std::string::npos ? name : name.substr(slash + 1);
        List(dialog, slash == std::string::npos ? gState->folder : FullPath(name.substr(0, slash + 1)));
        SetName(dialog, gState->pattern);
        return;
    }
    const std::string path = FullPath(name);
    if (!ShowFileInfo(dialog, path)) return;
    gState->chosen = path;
    EndDialog(dialog, 1);
}

void DrawPreview(const DRAWITEMSTRUCT& item) {
    const RECT& r = item.rcItem;
    FillRectColor(item.hDC, r.left, r.top, r.right - 1, r.bottom - 1, kLightGrey);
    const DibImage* picture = GetShownMiniMap();
    if (picture == nullptr) return;
    const int x = r.left + (r.right - r.left - picture->GetWidth()) / 2;
    const int y = r.top + (r.bottom - r.top - picture->GetHeight()) / 2;
    DrawBitmapAt(item.hDC, picture->GetBitmap(), nullptr, x, y, SRCCOPY);
    FrameRectColor(item.hDC, x - 1, y - 1, x + picture->GetWidth(), y + picture->GetHeight(), RGB(0, 0, 0));
}

// The difficulty's mark from the mark picture; light grey outside 0 to 9 and without the picture.
void DrawDifficultyMark(const DRAWITEMSTRUCT& item) {
    const RECT& r = item.rcItem;
    FillRectColor(item.hDC, r.left, r.top, r.right - 1, r.bottom - 1, kLightGrey);
    const int level = gState->shown ? gState->summary.difficulty : -1;
    if (level < 0 || level >= kDifficultyLevels || gState->marks == nullptr) return;
    BlitBitmapPart(item.hDC, r.left, r.top, gState->marks, 0, kMarkHeight * level, kMarkWidth, kMarkHeight);
}

// A nation button: its cell of the sheet stretched over the button, in the row of its state.
void DrawNationButton(const DRAWITEMSTRUCT& item) {
    const RECT& r = item.rcItem;
    const int column = static_cast<int>(item.CtlID) - kAllCommentButton;
    const bool enabled = IsWindowEnabled(item.hwndItem) != FALSE;
    const int row = !enabled ? 2 : column == gState->comment ? 1 : 0;
    if (gState->buttons == nullptr) {
        FillRectColor(item.hDC, r.left, r.top, r.right - 1, r.bottom - 1, kLightGrey);
        return;
    }
    HDC memory = CreateCompatibleDC(item.hDC);
    HGDIOBJ previous = SelectObject(memory, gState->buttons);
    StretchBlt(item.hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, column * kButtonCellWidth,
               row * kButtonCellHeight, kButtonCellWidth, kButtonCellHeight, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

HBITMAP LoadChooserPicture(const char* name, HPALETTE* palette) {
    const std::string file = FindBitmapResourceFile(name);
    return file.empty() ? nullptr : LoadBitmapFile(file.c_str(), palette);
}

void FreeChooserPictures() {
    if (gState->marks != nullptr) DeleteBitmapAndPalette(gState->marks, gState->marksPalette);
    if (gState->buttons != nullptr) DeleteBitmapAndPalette(gState->buttons, gState->buttonsPalette);
    gState->marks = gState->buttons = nullptr;
}

std::string InitialPattern(int mode) {
    if (mode == kSavedGameMode) return "*.zoz";
    if (mode == kNewGameMode) return "*.vez";
    return "*.vqc";
}

std::string InitialFolder(int mode) { return Utf8ToCp932(mode == kNewGameMode ? GetMapFolder() : GetGameFolder()); }

// Whether the dialog's client point (x, y) falls on the mini-map shown centred in its frame.
bool OnMiniMap(HWND dialog, int x, int y) {
    const DibImage* picture = GetShownMiniMap();
    HWND frame = GetDlgItem(dialog, kPreviewFrame);
    RECT r{};
    if (picture == nullptr || frame == nullptr || !GetWindowRect(frame, &r)) return false;
    POINT corner{r.left, r.top};
    ScreenToClient(dialog, &corner);
    const int left = corner.x + (r.right - r.left - picture->GetWidth()) / 2;
    const int top = corner.y + (r.bottom - r.top - picture->GetHeight()) / 2;
    return x >= left && x < left + picture->GetWidth() && y >= top && y < top + picture->GetHeight();
}

// A click on the mini-map of a map shows the site counts of that map, read from its scratch
// image like everything else the dialog shows.
void OnClick(HWND dialog, int x, int y) {
    if (gState->mode != kNewGameMode || !OnMiniMap(dialog, x, y)) return;
    const SiteCountTable counts = SiteCountsOf(gState->image->mapHeader, gState->image->nations);
    MapSiteCountInfoDialogBox(dialog, counts);
}

BOOL OnCommand(HWND dialog, int id, int code) {
    if (id == kFileList && code == LBN_SELCHANGE) {
        const std::string name = SelectedFileName(dialog);
        SetName(dialog, name);
        if (!name.empty()) ShowFileInfo(dialog, FullPath(name));
    } else if ((id == kFileList && code == LBN_DBLCLK) || id == kFileSelectOk) {
        Accept(dialog);
    } else if (id == kFileNameEdit && code == EN_CHANGE) {
        if (!gState->naming) gState->typed = true;
        EnableOk(dialog);
    } else if ((id == kFolderList && code == LBN_DBLCLK) || (id == kDriveCombo && code == CBN_SELCHANGE)) {
        const std::string folder = ChosenSubFolder(dialog, gState->folder, id, id == kDriveCombo);
        if (!folder.empty()) List(dialog, folder);
    } else if (id >= kAllCommentButton && id <= kLastCommentButton) {
        ShowComment(dialog, id - kAllCommentButton);
    } else if (id >= kPictureRadio && id <= kLastKindRadio) {
        gState->kind = id - kPictureRadio;
        Repaint(dialog, kPreviewFrame);
    } else if (id == kPreviewFrame && code == STN_CLICKED) {
        // The frame takes the click the dialog would see over it.
        POINT at{};
        GetCursorPos(&at);
        ScreenToClient(dialog, &at);
        OnClick(dialog, at.x, at.y);
    } else if (id == IDCANCEL || id == kFileSelectCancel) {
        EndDialog(dialog, 0);
    } else {
        return FALSE;
    }
    return TRUE;
}

INT_PTR FileSelectDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    switch (msg) {
    case WM_INITDIALOG: {
        const int mode = static_cast<int>(lparam);
        gState->mode = mode;
        gState->marks = LoadChooserPicture(kMarkPicture, &gState->marksPalette);
        gState->buttons = LoadChooserPicture(kButtonSheet, &gState->buttonsPalette);
        gState->pattern = InitialPattern(mode);
        if (!List(dialog, InitialFolder(mode))) {
            EndDialog(dialog, 0);
            return TRUE;
        }
        SetName(dialog, gState->pattern);
        EnableOk(dialog);
        CheckRadioButton(dialog, kPictureRadio, kLastKindRadio, kPictureRadio);
        CenterDialog(dialog);
        return TRUE;
    }
    case WM_COMMAND: return OnCommand(dialog, LOWORD(wparam), HIWORD(wparam));
    case WM_LBUTTONDOWN: OnClick(dialog, GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)); return TRUE;
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        const int id = static_cast<int>(item->CtlID);
        if (id == kPreviewFrame) DrawPreview(*item);
        else if (id == kDifficultyMark) DrawDifficultyMark(*item);
        else if (id >= kAllCommentButton && id <= kLastCommentButton) DrawNationButton(*item);
        else return FALSE;
        return TRUE;
    }
    case WM_PAINT:
        if (gState->mode != kCampaignMode) return FALSE;
        {
            PAINTSTRUCT ps;
            BeginPaint(dialog, &ps);
            EndPaint(dialog, &ps);
        }
        ShowRankInfo(dialog, kCampaignRank);
        return TRUE;
    case WM_DESTROY:
        FreeChooserPictures();
        if (gState->mode == kCampaignMode) FreeCommanderRankTable();
        return TRUE;
    default: return FALSE;
    }
}

} // namespace

int ShowFileSelectDialog(HWND owner, int gameMode) {
    FileSelectState state;
    gState = &state;
    const char* name = gameMode == kCampaignMode ? "CanpainLoadDialogBox" : "FILESELECTDIALOGBOX";
    const INT_PTR answer = RunRuleDialog(name, FileSelectDlgProc, gameMode, owner);
    gState = nullptr;
    if (answer != 1) return 0;
    SetCurrentFilePathFromCp932(state.chosen.c_str());
    const std::string folder = SplitPath(GetCurrentFilePath()).folder;
    if (gameMode == kNewGameMode || HasMapFileExtension(GetCurrentFilePath()))
        SetMapFolder(folder);
    else
        SetGameFolder(folder);
    return 1;
}

std::string GetDifficultyText(int difficulty) {
    if (difficulty < 0 || difficulty >= kDifficultyLevels) return "      ";
    char name[kDifficultyBytes + 1] = "";
    LoadStringTo(kFirstDifficultyString + static_cast<UINT>(difficulty), name, sizeof name);
    return std::string(name, Cp932CutLength(name, kDifficultyBytes));
}

const DibImage* GetShownMiniMap() {
    if (gState == nullptr || !gState->shown) return nullptr;
    return gState->pictures[gState->kind].get();
}
