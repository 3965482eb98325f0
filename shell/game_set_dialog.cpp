#include "shell/game_set_dialog.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <string>

#include "display/device_bitmaps.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "panels/nation_dialogs.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/gdi_blit.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"
#include "rules/map_view.h"
#include "rules/music.h"
#include "rules/party_sound.h"
#include "scenario/game_setting_rules.h"
#include "scenario/product_types.h"
#include "shell/child_windows.h"
#include "shell/dialog_helpers.h"
#include "shell/game_start_flow.h"

namespace {

constexpr int kNations = 4;
constexpr int kNameBytes = 16;
constexpr int kBudgetChars = 8;
// The nation combo's strings in the order Blue, Red, Green, Yellow.
constexpr UINT kNationStrings[kNations] = {22300, 22301, 22303, 22302};
constexpr UINT kAnthemStrings = 22500;
constexpr const char* kNoEnemyText = "その国と同盟を結ぶと敵国がいなくなります。";
constexpr const char* kTooFewText =
    "プレイヤーの条件設定が不適切です。必ず人間、またはコンピュータを２ヶ国以上設定してください。";
enum Speaker { kSpeakerOff, kSpeakerOn, kSpeakerDisabled };
constexpr const char* kSpeakerPictures[] = {"SPKOFF", "SPKON", "SPKDIS"};

struct GameSetSession {
    int nation = 0;   // the page shown, 0 to 3
    int mode = 0;     // the start mode
    bool playing = false;
    bool speakerEnabled = false;
    bool filling = false;
    bool nameChanged = false, budgetChanged = false;
    std::array<ProductTypeRecord, kProductTypeCount> types{};
    std::array<NationRecord, kNations> savedNations{};
    uint16_t savedFog = 0;
    HBITMAP speaker[3] = {};
};
GameSetSession* gSession = nullptr;

NationRecord& Nation(int n) { return GetNationTable()[n]; }

void Enable(HWND dialog, int id, bool on) {
    if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
}

void SetText(HWND dialog, int id, const char* utf8) { SetDlgItemText(dialog, id, Utf8ToCp932(utf8).c_str()); }

std::string ItemText(HWND dialog, int id, int size) {
    std::string text(static_cast<size_t>(size) + 1, '\0');
    const UINT length = GetDlgItemText(dialog, id, text.data(), size + 1);
    text.resize(length);
    return text;
}

bool TakesPart(uint16_t kind) { return kind != kControllerNone && kind != kControllerAbsent; }

// The alliance checks: the page's nation's mask, its own box checked and disabled, the boxes of
// nations not taking part disabled, all of them disabled on the page of one not taking part.
void ShowAlliances(HWND dialog, bool allowed) {
    const NationRecord& own = Nation(gSession->nation);
    for (int k = 0; k < kNations; ++k) {
        const int id = kGameSetAlliance + k;
        CheckDlgButton(dialog, id, (own.allianceMask & (1u << k)) ? BST_CHECKED : BST_UNCHECKED);
        Enable(dialog, id, allowed && TakesPart(own.controller) && TakesPart(Nation(k).controller) && k != gSession->nation);
    }
}

void StopSpeaker(HWND dialog) {
    if (!gSession->playing) return;
    gSession->playing = false;
    EndJukebox();
    InvalidateRect(GetDlgItem(dialog, kGameSetSpeaker), nullptr, FALSE);
}

// The page of the nation shown, and which of its controls the start mode and the nation allow.
void FillNationPage(HWND dialog) {
    gSession->filling = true;
    const NationRecord& nation = Nation(gSession->nation);
    SetDlgItemText(dialog, kGameSetName, FixedFieldToString(nation.name, kNameBytes).c_str());
    if (nation.productType >= kFirstSelectableProductType)
        SendDlgItemMessage(dialog, kGameSetProduction, CB_SETCURSEL, nation.productType - kFirstSelectableProductType, 0);
    SendDlgItemMessage(dialog, kGameSetAnthem, CB_SETCURSEL, nation.musicIndex, 0);
    SetDlgItemText(dialog, kGameSetBudget, std::to_string(nation.funds).c_str());
    const int participation = nation.controller <= kControllerAbsent ? 0 : nation.controller == kControllerPerson ? 1 : 2;
    CheckRadioButton(dialog, kGameSetAbsent, kGameSetAbsent + 2, kGameSetAbsent + participation);
    const int level = nation.computerLevel >= 3 ? 0 : nation.computerLevel == 2 ? 1 : 2;
    CheckRadioButton(dialog, kGameSetHard, kGameSetHard + 2, kGameSetHard + level);
    SendDlgItemMessage(dialog, kGameSetNation, CB_SETCURSEL, gSession->nation, 0);
    SendDlgItemMessage(dialog, kGameSetSpin, UDM_SETPOS, 0, gSession->nation);

    const NationPageControls on = EnabledNationControls(gSession->mode, nation.controller);
    Enable(dialog, kGameSetName, on.name);
    Enable(dialog, kGameSetSpeaker, on.speaker);
    Enable(dialog, kGameSetAnthem, on.anthem);
    Enable(dialog, kGameSetInfo, on.info);
    Enable(dialog, kGameSetFog, on.fog);
    for (int i = 0; i < 3; ++i) {
        Enable(dialog, kGameSetAbsent + i, on.participation);
        Enable(dialog, kGameSetHard + i, on.level);
    }
    Enable(dialog, kGameSetProduction, on.productType);
    Enable(dialog, kGameSetBudget, on.budget);
    SetText(dialog, kGameSetBudgetLabel, gSession->mode == kSavedGameMode ? "軍事費" : "初期予算");
    ShowAlliances(dialog, on.alliances);
    gSession->speakerEnabled = on.speaker;
    if (!on.speaker) StopSpeaker(dialog);
    InvalidateRect(GetDlgItem(dialog, kGameSetSpeaker), nullptr, FALSE);
    gSession->nameChanged = gSession->budgetChanged = false;
    gSession->filling = false;
}

void StoreName(HWND dialog) {
    StringToFixedField(ItemText(dialog, kGameSetName, kNameBytes), Nation(gSession->nation).name, kNameBytes);
    gSession->nameChanged = false;
}

// The funds typed in; a text that is not a budget beeps and shows the funds again.
bool StoreBudget(HWND dialog) {
    gSession->budgetChanged = false;
    int32_t funds = 0;
    if (ParseBudget(ItemText(dialog, kGameSetBudget, kBudgetChars), &funds)) {
        Nation(gSession->nation).funds = funds;
        return true;
    }
    MessageBeep(0);
    SetDlgItemText(dialog, kGameSetBudget, std::to_string(Nation(gSession->nation).funds).c_str());
    return false;
}

void ShowPage(HWND dialog, int nation) {
    if (nation < 0) nation = 0;
    if (nation >= kNations) nation = kNations - 1;
    StopSpeaker(dialog);
    EndJukebox();
    gSession->nation = nation;
    FillNationPage(dialog);
}

void Refuse(HWND dialog, const char* utf8) {
    MessageBox(dialog, Utf8ToCp932(utf8).c_str(), GetTitleString(), MB_OK | MB_ICONEXCLAMATION);
}

void ToggleAlliance(HWND dialog, int k) {
    const int id = kGameSetAlliance + k;
    NationRecord* nations = GetNationTable();
    if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) {
        if (!AllyNations(nations, gSession->nation + 1, k + 1)) {
            Refuse(dialog, kNoEnemyText);
            CheckDlgButton(dialog, id, BST_UNCHECKED);
        }
    } else {
        LeaveAlliances(nations, k + 1);
    }
    ShowAlliances(dialog, EnabledNationControls(gSession->mode, Nation(gSession->nation).controller).alliances);
}

void Confirm(HWND dialog) {
    const GameSettingCheck check = CheckGameSetting(GetNationTable(), gSession->nation + 1);
    if (check == GameSettingCheck::kTooFewPlayers) return Refuse(dialog, kTooFewText);
    if (check == GameSettingCheck::kNoEnemy) return Refuse(dialog, kNoEnemyText);
    const NationPageControls on = EnabledNationControls(gSession->mode, Nation(gSession->nation).controller);
    if (on.name) StoreName(dialog);
    if (on.budget && !StoreBudget(dialog)) return;
    EndDialog(dialog, 1);
}

void Cancel(HWND dialog) {
    std::memcpy(GetNationTable(), gSession->savedNations.data(), sizeof gSession->savedNations);
    GetMapHeader()->fogOfWar = gSession->savedFog;
    EndDialog(dialog, 0);
}

void OnCommand(HWND dialog, int id, int code) {
    NationRecord& nation = Nation(gSession->nation);
    if (gSession->filling) return;
    if (id >= kGameSetAlliance && id < kGameSetAlliance + kNations && code == BN_CLICKED) return ToggleAlliance(dialog, id - kGameSetAlliance);
    if (id >= kGameSetAbsent && id <= kGameSetAbsent + 2 && code == BN_CLICKED) {
        nation.controller = static_cast<uint16_t>(kControllerAbsent + (id - kGameSetAbsent));
        return FillNationPage(dialog);
    }
    if (id >= kGameSetHard && id <= kGameSetHard + 2 && code == BN_CLICKED) {
        nation.computerLevel = static_cast<uint16_t>(3 - (id - kGameSetHard));
        return;
    }
    switch (id) {
    case kGameSetNation:
        if (code == CBN_SELCHANGE) ShowPage(dialog, static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0)));
        return;
    case kGameSetProduction:
        if (code != CBN_SELCHANGE) return;
        if (const LRESULT sel = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0); sel >= 0)
            nation.productType = static_cast<uint16_t>(kFirstSelectableProductType + sel);
        return;
    case kGameSetAnthem:
        if (code != CBN_SELCHANGE) return;
        if (const LRESULT sel = SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0); sel >= 0 && sel < kNations) {
            nation.musicIndex = static_cast<uint16_t>(sel);
            if (gSession->playing) EndJukebox();
            SelectJukeboxTrack(static_cast<int>(sel));
            gSession->playing = false;
            InvalidateRect(GetDlgItem(dialog, kGameSetSpeaker), nullptr, FALSE);
        }
        return;
    case kGameSetSpeaker:
        if (code != BN_CLICKED || !gSession->speakerEnabled) return;
        gSession->playing = !gSession->playing;
        InvalidateRect(GetDlgItem(dialog, kGameSetSpeaker), nullptr, FALSE);
        ToggleJukebox();
        return;
    case kGameSetName:
    case kGameSetBudget: {
        bool& changed = id == kGameSetName ? gSession->nameChanged : gSession->budgetChanged;
        if (code == EN_CHANGE) changed = true;
        if (code == EN_MAXTEXT) MessageBeep(0);
        if (code == EN_KILLFOCUS && changed) id == kGameSetName ? StoreName(dialog) : static_cast<void>(StoreBudget(dialog));
        return;
    }
    case kGameSetFog:
        if (code == BN_CLICKED) GetMapHeader()->fogOfWar = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
        return;
    case kGameSetInfo:
        if (code == BN_CLICKED) ShowStateDialog(dialog, gSession->nation + 1);
        return;
    case kGameSetOk: return Confirm(dialog);
    case kGameSetCancel:
    case IDCANCEL: return Cancel(dialog);
    default: return;
    }
}

void DrawSpeaker(const DRAWITEMSTRUCT* item) {
    const Speaker state = !gSession->speakerEnabled ? kSpeakerDisabled : gSession->playing ? kSpeakerOn : kSpeakerOff;
    HBITMAP picture = gSession->speaker[state];
    if (picture == nullptr) return;
    BITMAP info{};
    GetObject(picture, sizeof info, &info);
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, picture);
    const RECT& r = item->rcItem;
    StretchBlt(item->hDC, r.left, r.top, r.right - r.left, r.bottom - r.top, memory, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    SelectObject(memory, old);
    DeleteDC(memory);
}

BOOL Open(HWND dialog) {
    for (int i = 0; i < 3; ++i)
        gSession->speaker[i] = LoadBitmapFile(FindBitmapResourceFile(kSpeakerPictures[i]).c_str(), nullptr);
    if (!ReadProductTypesForEdit(dialog, gSession->types.data())) {
        EndDialog(dialog, 0);
        return TRUE;
    }
    for (UINT id : kNationStrings) SendDlgItemMessage(dialog, kGameSetNation, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(static_cast<int>(id))));
    for (UINT i = 0; i < kNations; ++i)
        SendDlgItemMessage(dialog, kGameSetAnthem, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadResString(static_cast<int>(kAnthemStrings + i))));
    SendDlgItemMessage(dialog, kGameSetSpin, UDM_SETRANGE, 0, MAKELPARAM(0, kNations - 1));
    SendDlgItemMessage(dialog, kGameSetName, EM_LIMITTEXT, kNameBytes, 0);
    SendDlgItemMessage(dialog, kGameSetBudget, EM_LIMITTEXT, kBudgetChars, 0);
    const MapHeader* header = GetMapHeader();
    SetDlgItemText(dialog, kGameSetTitle, FixedFieldToString(header->title, sizeof header->title).c_str());
    FillNationPage(dialog);
    CenterDialog(dialog);
    CheckDlgButton(dialog, kGameSetFog, header->fogOfWar == 1 ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

INT_PTR GameSetDlgProc(HWND dialog, UINT msg, WPARAM wparam, LPARAM lparam) {
    if (gSession == nullptr) return FALSE;
    switch (msg) {
    case WM_INITDIALOG: return Open(dialog);
    case WM_COMMAND: OnCommand(dialog, LOWORD(wparam), HIWORD(wparam)); return TRUE;
    case WM_VSCROLL:
        if (reinterpret_cast<HWND>(lparam) == GetDlgItem(dialog, kGameSetSpin)) ShowPage(dialog, static_cast<short>(HIWORD(wparam)));
        return TRUE;
    case WM_DRAWITEM:
        if (wparam == kGameSetSpeaker) DrawSpeaker(reinterpret_cast<const DRAWITEMSTRUCT*>(lparam));
        return TRUE;
    case WM_CLOSE: Cancel(dialog); return TRUE;
    default: return FALSE;
    }
}

} // namespace

int ShowGameSetDialog(HWND owner) {
    EndJukebox();
    StopPartySound();
    GameSetSession session;
    session.mode = GetGameMode();
    std::memcpy(session.savedNations.data(), GetNationTable(), sizeof session.savedNations);
    session.savedFog = GetMapHeader()->fogOfWar;
    gSession = &session;
    const char* name = GetMapHeader()->productionChoice != 0 ? "GameSetDialogBox" : "GameSetDialogBox2";
    EnableToolAndCommand(0, 1);
    INT_PTR result = DialogBoxParam(nullptr, name, owner, GameSetDlgProc, 0);
    EnableToolAndCommand(1, 1);
    if (result != 1) {
        // A dialog that could not run, or ended some other way, changes nothing either.
        std::memcpy(GetNationTable(), session.savedNations.data(), sizeof session.savedNations);
        GetMapHeader()->fogOfWar = session.savedFog;
        result = 0;
    }
    for (HBITMAP picture : session.speaker)
        if (picture) DeleteObject(picture);
    gSession = nullptr;
    ClearJukeboxFlag();
    UpdateViewNation(static_cast<int>(result));
    return static_cast<int>(result);
}
