/*
 * Moves the game conditions between a ConditionRecord and the controls of a dialog. The Init
 * functions fill the record from the map header and nation table and show it;
 * HandleConditionCommand keeps it up to date while the user clicks; ApplyConditionDialog reads the
 * controls back, checks the result and only then writes it out. Control ids are computed from a
 * column and an offset, one column per nation. The state's reduced mask marks columns whose
 * participation list lacks the person entry, and that changes what the stored index means.
 */
#include "net/condition_controls.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "display/mini_maps.h"
#include "display/text_helpers.h"
#include "model/game_arenas.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/gdi_blit.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_messages.h"
#include "platform/win_msgbox.h"
#include "platform/win_window.h"
#include "rules/music.h"
#include "rules/production.h"
#include "rules/victory.h"

namespace {

constexpr int kColumns = kConditionColumns;
// Must equal the id step between columns in ConditionControlId, because ids are divided by it to
// get back to a column and an offset.
constexpr int kColumnControls = 12;
constexpr int kAnthemStrings = 22500;
constexpr int kPreviewSize = 155;
constexpr int kNameBytes = 16;

int Id(int column, int offset) { return ConditionControlId(column, offset); }

void Enable(HWND dialog, int id, bool on) {
    // An id without a control is passed over, which lets callers walk whole ranges of ids.
    if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
}

void AddString(HWND dialog, int id, const std::string& cp932) {
    SendDlgItemMessage(dialog, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(cp932.c_str()));
}

int Selection(HWND dialog, int id) { return static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCURSEL, 0, 0)); }

std::string ItemText(HWND dialog, int id, int size) {
    // GetDlgItemText counts the terminator in its size but not in its result, hence the extra byte
    // and the resize to the returned length. A failed read returns 0 and gives an empty string.
    std::string text(static_cast<size_t>(size) + 1, '\0');
    text.resize(GetDlgItemText(dialog, id, text.data(), size + 1));
    return text;
}

// Decimal digits only, at most `digits` of them; -1 for anything else, so the check refuses it.
int32_t ReadNumber(HWND dialog, int id, int digits) {
    const std::string text = ItemText(dialog, id, digits);
    if (text.empty()) return -1;
    int32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        // The callers ask for at most 7 digits, so the value stays within 9999999 and cannot
        // overflow.
        value = value * 10 + (c - '0');
    }
    return value;
}

bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// The network slot that plays the nation (its kind 5 to 8), or -1.
int NetworkSlot(uint16_t kind) {
    return kind >= kControllerNetSlot0 && kind <= kControllerNetSlot3 ? kind - kControllerNetSlot0 : -1;
}

void FillParticipation(HWND dialog, const ConditionDialogState& state, int column) {
    const int id = Id(column, kColumnParticipation);
    SendDlgItemMessage(dialog, id, CB_RESETCONTENT, 0, 0);
    const ConditionColumn& c = state.record.columns[column];
    // Without the person entry the indices are one lower than in the single-game list: 0 is the
    // computer and 1 is 不参戦.
    if (state.reduced & (1u << column)) {
        AddString(dialog, id, Utf8ToCp932("ｺﾝﾋﾟｭｰﾀ"));
        AddString(dialog, id, Utf8ToCp932("不参戦"));
        SendDlgItemMessage(dialog, id, CB_SETCURSEL, c.participation, 0);
        return;
    }
    if (state.singleGame) {
        for (const char* text : {"人間", "ｺﾝﾋﾟｭｰﾀ", "不参戦"}) AddString(dialog, id, Utf8ToCp932(text));
    } else {
        const int slot = NetworkSlot(GetNationTable()[column].controller);
        char player[24];
        // Slots are shown from 1, so slot 0 reads Player1. A nation without a network slot is
        // shown under this machine's own slot.
        std::snprintf(player, sizeof player, "Player%d", (slot >= 0 ? slot : state.ownSlot) + 1);
        AddString(dialog, id, player);
        AddString(dialog, id, Utf8ToCp932("ｺﾝﾋﾟｭｰﾀ"));
    }
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, c.participation, 0);
}

void FillProduction(HWND dialog, const ConditionDialogState& state, int column) {
    const int id = Id(column, kColumnProduction);
    SendDlgItemMessage(dialog, id, CB_RESETCONTENT, 0, 0);
    const ConditionColumn& c = state.record.columns[column];
    // The lone empty entry has index 0, which is no real choice; ReadConditionNation therefore
    // reads this list in mode 0 only and productPosition survives.
    if (state.record.mode == 1) {
        AddString(dialog, id, "");
        SendDlgItemMessage(dialog, id, CB_SETCURSEL, 0, 0);
        return;
    }
    // Another machine's choice is not shown here: its entry stands empty.
    const int slot = NetworkSlot(GetNationTable()[column].controller);
    const bool elsewhere = !state.singleGame && slot >= 0 && slot != state.ownSlot;
    for (int i = 0; i < kConditionProductSlots && c.productTypes[i] != kNoProductType; ++i) {
        char name[kProductTypeNameBytes] = "";
        GetProductTypeName(c.productTypes[i], name);
        // The hidden choice is blanked rather than left out, so that list positions still match
        // the productTypes indices.
        AddString(dialog, id, elsewhere && i == c.productPosition ? std::string() : std::string(name));
    }
    SendDlgItemMessage(dialog, id, CB_SETCURSEL, c.productPosition, 0);
}

// Stops the music and clears every column's playing flag.
void StopAnthems(ConditionDialogState* state) {
    // Only the flags change here; both callers deal with the music themselves beforehand.
    for (ConditionColumn& c : state->record.columns) c.anthemPlaying = 0;
}

void SelectConditionAnthem(HWND dialog, ConditionDialogState* state, int column) {
    const int sel = Selection(dialog, Id(column, kColumnAnthem));
    ConditionColumn& c = state->record.columns[column];
    // Choosing the current entry again returns early, so a playing track is not restarted. No
    // selection gives -1 and is ignored too.
    if (sel < 0 || sel > 3 || sel == c.musicIndex) return;
    c.musicIndex = static_cast<uint16_t>(sel);
    // A column that is not playing only remembers the choice until its play button is pressed.
    if (c.anthemPlaying) PlayMusicTrack(sel);
}

void ToggleConditionAnthem(ConditionDialogState* state, int column) {
    ConditionColumn& c = state->record.columns[column];
    StopMusic();
    // Pressing the button of the playing column goes back to the theme music. Any other column
    // clears all flags before setting its own, so that at most one stays set.
    if (c.anthemPlaying) {
        c.anthemPlaying = 0;
        PlayThemeMusic();
        return;
    }
    StopAnthems(state);
    c.anthemPlaying = 1;
    PlayMusicTrack(c.musicIndex);
}

// Bit c stands for column c. The answer comes from the windows, not the record, so it follows
// whatever was last enabled or disabled.
unsigned EnabledColumns(HWND dialog) {
    unsigned enabled = 0;
    for (int c = 0; c < kColumns; ++c)
        if (IsWindowEnabled(GetDlgItem(dialog, Id(c, kColumnParticipation)))) enabled |= 1u << c;
    return enabled;
}

void ChangeParticipation(HWND dialog, ConditionDialogState* state, int column) {
    const int sel = Selection(dialog, Id(column, kColumnParticipation));
    if (sel < 0) return;
    state->record.columns[column].participation = static_cast<uint16_t>(sel);
    // The record must hold the new selection before this call, which may change other columns and
    // returns them as a mask. Setting their combos with CB_SETCURSEL sends no CBN_SELCHANGE, so
    // this function is not entered again.
    const unsigned changed = KeepOnePersonColumn(&state->record, column, EnabledColumns(dialog), state->reduced);
    for (int c = 0; c < kColumns; ++c)
        if (changed & (1u << c)) SendDlgItemMessage(dialog, Id(c, kColumnParticipation), CB_SETCURSEL, kTakesPartAsComputer, 0);
}

} // namespace

int GetConditionColumn(int control) {
    const int first = ConditionControlId(1, 0);
    // Ids outside columns 1 and up also give 0, so the result alone does not prove that the
    // control belongs to column 0.
    if (control < first || control >= ConditionControlId(kColumns, 0)) return 0;
    return 1 + (control - first) / kColumnControls;
}

void InitConditionGeneral(HWND dialog, ConditionDialogState* state, int keep) {
    ConditionRecord& r = state->record;
    // A non-zero keep shows the record as it stands, so earlier edits survive.
    if (keep == 0) FillConditionGeneral(&r, *GetMapHeader());
    SetDlgItemText(dialog, kConditionMapName, r.mapName);
    CheckRadioButton(dialog, kConditionPreviewFirst, kConditionPreviewFirst + 3, kConditionPreviewFirst + r.previewKind);
    Check(dialog, kConditionFog, r.fog != 0);
    Check(dialog, kConditionLabels, r.victoryLabels != 0);
    CheckRadioButton(dialog, kConditionLabelParty, kConditionLabelSite, r.labelTarget ? kConditionLabelSite : kConditionLabelParty);
    // The 3 and 2 characters allowed match the digit counts ReadConditionGeneral asks for.
    SendDlgItemMessage(dialog, kConditionTurnLimit, EM_LIMITTEXT, 3, 0);
    SendDlgItemMessage(dialog, kConditionPartyLimit, EM_LIMITTEXT, 2, 0);
    SetDlgItemText(dialog, kConditionTurnLimit, std::to_string(r.turnLimit).c_str());
    SetDlgItemText(dialog, kConditionPartyLimit, std::to_string(r.partyLimit).c_str());
}

int InitConditionNation(HWND dialog, ConditionDialogState* state, int column, int keep) {
    ConditionColumn& c = state->record.columns[column];
    // A failed fill matters only for a nation in play; other columns carry on. Columns count from
    // 0 but nation numbers from 1, hence column + 1.
    if (keep == 0 && !FillConditionColumn(&c, GetNationTable()[column]) && IsNationInPlay(column + 1)) {
        MessageBox(dialog, Utf8ToCp932("生産タイプが見つかりません。").c_str(), GetTitleString(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Done only after a fresh fill: a kept record already holds the reduced index, and shifting
    // again would turn 2 into 1 and then 0. It must come before FillParticipation, which selects
    // by this index.
    if (keep == 0 && (state->reduced & (1u << column))) // a reduced combo holds participation - 1
        c.participation = static_cast<uint16_t>(c.participation > 0 ? c.participation - 1 : 0);
    FillParticipation(dialog, *state, column);
    SendDlgItemMessage(dialog, Id(column, kColumnName), EM_LIMITTEXT, kNameBytes, 0);
    SetDlgItemText(dialog, Id(column, kColumnName), c.name);
    FillProduction(dialog, *state, column);
    CheckRadioButton(dialog, Id(column, kColumnNormal), Id(column, kColumnHard), Id(column, c.level ? kColumnHard : kColumnNormal));
    SendDlgItemMessage(dialog, Id(column, kColumnBudget), EM_LIMITTEXT, 7, 0);
    SetDlgItemText(dialog, Id(column, kColumnBudget), std::to_string(c.budget).c_str());
    const int anthem = Id(column, kColumnAnthem);
    SendDlgItemMessage(dialog, anthem, CB_RESETCONTENT, 0, 0);
    for (int i = 0; i < 4; ++i) AddString(dialog, anthem, LoadResString(kAnthemStrings + i));
    SendDlgItemMessage(dialog, anthem, CB_SETCURSEL, c.musicIndex, 0);
    // This redraws every column, so during a reload the later columns show their old masks until
    // their own turn.
    ShowConditionAlliances(dialog, *state);
    // A nation's box for itself and those for nations out of play cannot be changed by the user.
    for (int k = 0; k < kColumns; ++k)
        if (k == column || !IsNationInPlay(k + 1)) Enable(dialog, Id(column, kColumnAlliance + k), false);
    return 1;
}

int ReloadConditionDialog(HWND dialog, ConditionDialogState* state) {
    InitConditionGeneral(dialog, state, 0);
    // The first column that fails ends the reload, with the later columns and the disabling below
    // left undone.
    for (int c = 0; c < kColumns; ++c)
        if (!InitConditionNation(dialog, state, c, 0)) return 0;
    // These steps only take controls away. Nothing in a reload enables one, so a control disabled
    // earlier stays disabled.
    for (int c = 0; c < kColumns; ++c)
        if (!IsNationInPlay(c + 1)) EnableConditionNation(dialog, c, false);
    if (state->record.mode == 1) EnableConditionControls(dialog, false);
    if (GetMapHeader()->productionChoice == 0) LockConditionProductionTypes(dialog);
    return 1;
}

void ReadConditionGeneral(HWND dialog, ConditionDialogState* state) {
    ConditionRecord& r = state->record;
    r.fog = Checked(dialog, kConditionFog) ? 1 : 0;
    r.victoryLabels = Checked(dialog, kConditionLabels) ? 1 : 0;
    r.labelTarget = Checked(dialog, kConditionLabelParty) ? 0 : 1;
    r.turnLimit = ReadNumber(dialog, kConditionTurnLimit, 3);
    const int32_t parties = ReadNumber(dialog, kConditionPartyLimit, 2);
    // The field is unsigned, so -1 would become 65535; unreadable input is stored as 0 instead.
    r.partyLimit = static_cast<uint16_t>(parties < 0 ? 0 : parties);
}

void ReadConditionNation(HWND dialog, ConditionDialogState* state, int column) {
    // The record of a nation out of play stays as it was.
    if (!IsNationInPlay(column + 1)) return;
    ConditionColumn& c = state->record.columns[column];
    // Without a selection the result is -1 and the stored value is kept.
    if (const int sel = Selection(dialog, Id(column, kColumnParticipation)); sel >= 0) c.participation = static_cast<uint16_t>(sel);
    // Clearing the whole field first leaves no bytes of a longer old name behind the new
    // terminator. The copy size is 17: 16 bytes of name and the terminator.
    std::memset(c.name, 0, sizeof c.name);
    CopyCp932ToBuffer(ItemText(dialog, Id(column, kColumnName), kNameBytes), c.name, kNameBytes + 1);
    if (state->record.mode == 0)
        if (const int sel = Selection(dialog, Id(column, kColumnProduction)); sel >= 0) c.productPosition = static_cast<uint16_t>(sel);
    c.level = Checked(dialog, Id(column, kColumnNormal)) ? 0 : 1;
    c.budget = ReadNumber(dialog, Id(column, kColumnBudget), 7);
    uint16_t mask = 0;
    for (int k = 0; k < kColumns; ++k)
        if (Checked(dialog, Id(column, kColumnAlliance + k))) mask = static_cast<uint16_t>(mask | (1u << k));
    // The nation's own bit is set whatever its box shows: column 2 with nothing ticked gives 0x04.
    c.allianceMask = static_cast<uint16_t>(mask | (1u << column));
}

// Without general, the general settings are neither read, checked nor written; only the columns
// are.
int ApplyConditionDialog(HWND dialog, ConditionDialogState* state, bool general) {
    if (general) ReadConditionGeneral(dialog, state);
    for (int c = 0; c < kColumns; ++c) ReadConditionNation(dialog, state, c);
    const NationStanding standing = CurrentNationStanding();
    ConditionCheck check = general ? CheckConditionLimits(state->record) : ConditionCheck::kOk;
    // The loop ends at the first column that fails, so one message is shown. The map header and
    // nation table are untouched at that point, but the record already holds the new input.
    for (int c = 0; c < kColumns && check == ConditionCheck::kOk; ++c)
        check = CheckConditionNation(state->record, c, state->reduced, standing);
    if (check != ConditionCheck::kOk) {
        MessageBox(dialog, Utf8ToCp932(ConditionCheckMessage(check)).c_str(), GetTitleString(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (general) WriteConditionGeneral(state->record, GetMapHeader());
    // The standing was taken before the first write, so the same nations that were checked are
    // written.
    for (int c = 0; c < kColumns; ++c)
        if (standing.inPlay[c])
            WriteConditionColumn(state->record, c, state->reduced, state->singleGame, state->ownSlot, &GetNationTable()[c]);
    return 1;
}

void EnableConditionNation(HWND dialog, int column, bool enable) {
    for (int offset = 0; offset < kColumnControls; ++offset) Enable(dialog, Id(column, offset), enable);
}

void EnableConditionControls(HWND dialog, bool enable) {
    // Relies on the general controls having consecutive ids from the first preview button to the
    // party limit.
    for (int id = kConditionPreviewFirst; id <= kConditionPartyLimit; ++id) Enable(dialog, id, enable);
    for (int c = 0; c < kColumns; ++c) EnableConditionNation(dialog, c, enable);
}

void EnableConditionColumn(HWND dialog, int column, bool productionAllowed, bool enable, bool hostDecision, bool chosen,
                           bool host) {
    // Once the host decides, a chosen column is locked even if the caller asked for it to be
    // enabled.
    if (hostDecision && chosen) enable = false;
    for (int offset : {kColumnParticipation, kColumnName, kColumnNormal, kColumnHard, kColumnBudget, kColumnAnthem, kColumnPlay})
        Enable(dialog, Id(column, offset), enable);
    Enable(dialog, Id(column, kColumnProduction), enable && productionAllowed);
    // On a joiner the alliance boxes keep whatever state they had.
    if (!host) return;
    // hostDecision opens these boxes even when the column was locked above: with hostDecision and
    // chosen set, the name and budget are disabled while the alliances stay editable.
    for (int k = 0; k < kColumns; ++k)
        Enable(dialog, Id(column, kColumnAlliance + k), k != column && (enable || hostDecision) && IsNationInPlay(k + 1));
}

// Call this after anything that enables columns, since EnableConditionNation with true opens the
// production lists again.
void LockConditionProductionTypes(HWND dialog) {
    for (int c = 0; c < kColumns; ++c) Enable(dialog, Id(c, kColumnProduction), false);
}

void ShowConditionAlliances(HWND dialog, const ConditionDialogState& state) {
    for (int c = 0; c < kColumns; ++c)
        for (int k = 0; k < kColumns; ++k)
            Check(dialog, Id(c, kColumnAlliance + k), (state.record.columns[c].allianceMask & (1u << k)) != 0);
}

void ReduceParticipation(HWND dialog, ConditionDialogState* state, int column) {
    // The bit has to be set before FillParticipation, which picks the shorter list by it.
    // Participation 0 then means the computer.
    state->reduced |= 1u << column;
    state->record.columns[column].participation = 0;
    FillParticipation(dialog, *state, column);
}

bool HandleConditionCommand(HWND dialog, ConditionDialogState* state, int id, int code) {
    if (id >= kConditionPreviewFirst && id < kConditionPreviewFirst + 4) {
        if (code == BN_CLICKED) {
            state->record.previewKind = static_cast<uint16_t>(id - kConditionPreviewFirst);
            // The repaint is what brings the newly chosen picture onto the screen.
            InvalidateRect(GetDlgItem(dialog, kConditionPreview), nullptr, FALSE);
        }
        return true;
    }
    if (id < kConditionColumnBase || id >= ConditionControlId(kColumns, 0)) return false;
    // An id 26 past the base is column 2, offset 2.
    const int column = (id - kConditionColumnBase) / kColumnControls;
    const int offset = (id - kConditionColumnBase) % kColumnControls;
    if (offset == kColumnParticipation && code == CBN_SELCHANGE) ChangeParticipation(dialog, state, column);
    if (offset == kColumnAnthem && code == CBN_SELCHANGE) SelectConditionAnthem(dialog, state, column);
    if (offset == kColumnPlay && code == BN_CLICKED) ToggleConditionAnthem(state, column);
    // The alliance boxes must stay the last controls of a column, because every offset from
    // kColumnAlliance up is taken as one. Afterwards all columns are redrawn from the record, so
    // the boxes follow the masks and not just the click.
    if (offset >= kColumnAlliance && code == BN_CLICKED) {
        ToggleConditionAlliance(&state->record, column, offset - kColumnAlliance + 1, Checked(dialog, id));
        ShowConditionAlliances(dialog, *state);
    }
    // True depends on the control, not on the notification: name, level, budget and production
    // return false although they lie in a column.
    return offset == kColumnParticipation || offset == kColumnAnthem || offset == kColumnPlay || offset >= kColumnAlliance;
}

void DrawConditionPreview(const DRAWITEMSTRUCT* item, int kind) {
    HBITMAP picture = GetMiniMapBitmap(kind);
    if (picture == nullptr) return;
    HDC memory = CreateCompatibleDC(item->hDC);
    HGDIOBJ old = SelectObject(memory, picture);
    BitBlt(item->hDC, item->rcItem.left, item->rcItem.top, kPreviewSize, kPreviewSize, memory, 0, 0, SRCCOPY);
    // The old bitmap goes back in before the context is deleted, so the picture is no longer
    // selected there. The picture itself is not deleted here.
    SelectObject(memory, old);
    DeleteDC(memory);
}

void StopConditionAnthem(ConditionDialogState* state) {
    // The music is stopped only if some column is playing, so the theme music goes on when no
    // anthem was started. It is not restarted here.
    for (const ConditionColumn& c : state->record.columns)
        if (c.anthemPlaying) StopMusic();
    StopAnthems(state);
}
