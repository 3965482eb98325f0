// One row of the party table's list: the selection background, the class icon, the column
// lines and the ten fields with their alignments and value colours.
#include <string>

#include "display/category_icons.h"
#include "display/palettes.h"
#include "panels/party_table_layout.h"
#include "panels/party_table_state.h"
#include "panels/party_view.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/gdi_draw.h"
#include "platform/win_controls.h"
#include "platform/win_window.h"

namespace {

// COLORREF holds blue in the high byte: blue FF, green E0 and red 96 make a light blue.
constexpr COLORREF kSelectedRow = 0xFFE096;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr int kIconX = 26;
constexpr int kPlaceDivider = 115;

// The old pen goes back before the delete, since a pen must not be deleted while a DC has it
// selected. LineTo leaves out its end point, so the line stops just short of bottom, where the
// next row begins.
void VerticalLine(HDC dc, int style, int x, int top, int bottom) {
    HPEN pen = CreatePen(style, 1, kBlack);
    HGDIOBJ previous = SelectObject(dc, pen);
    MoveToEx(dc, x, top, nullptr);
    LineTo(dc, x, bottom);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void Field(HDC dc, const std::string& text, int left, int right, int top, int bottom, UINT align) {
    RECT r{left, top, right, bottom};
    // DT_VCENTER has an effect only together with DT_SINGLELINE.
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, align | DT_SINGLELINE | DT_VCENTER);
}

// The first match wins, so a party that has acted and is also stowed gets the colour for having
// acted.
COLORREF StatusColour(const PartyRecord& party, COLORREF text) {
    if (party.status & kPartyActed) return kValueLowColor;
    if (party.status & (kPartyStowed | kPartyStowed2)) return PALETTEINDEX(0x25);
    return text;
}

} // namespace

void DrawPartyRow(const DRAWITEMSTRUCT& item) {
    HDC dc = item.hDC;
    // Windows sends item -1 when an empty list box has the focus; there is no text or row to read
    // then.
    if (item.itemID == static_cast<UINT>(-1)) {
        DrawFocusRect(dc, &item.rcItem);
        return;
    }
    if ((item.itemAction & ODA_FOCUS) && !(item.itemState & ODS_FOCUS)) DrawFocusRect(dc, &item.rcItem);
    const PartyTableState& t = PartyTable();
    HBRUSH background = CreateSolidBrush((item.itemState & ODS_SELECTED) ? kSelectedRow : kWhite);
    FillRect(dc, &item.rcItem, background);
    DeleteObject(background);
    SetTextColor(dc, kBlack);
    SetBkMode(dc, TRANSPARENT);

    char buffer[256] = {};
    // LB_GETTEXT takes no buffer size. The rows come from FormatPartyRowText, whose own buffer is
    // also 256 bytes, so the text fits.
    SendMessage(item.hwndItem, LB_GETTEXT, item.itemID, reinterpret_cast<LPARAM>(buffer));
    const std::string text = buffer;
    SelectGamePalette(dc);
    // FillList stores the weapon's class code as item data, or kEmptyRow for a row without an
    // icon.
    const uint16_t classCode = static_cast<uint16_t>(item.itemData);
    if (classCode != kEmptyRow) DrawCategoryIcon(dc, kIconX, item.rcItem.top + 1, classCode, t.viewNation);

    HGDIOBJ previousFont = t.font ? SelectObject(dc, t.font) : nullptr;
    const int top = item.rcItem.top;
    const int bottom = item.rcItem.bottom;
    VerticalLine(dc, PS_DOT, kPlaceDivider, top, bottom);
    const uint16_t party = PartyOfListRow(static_cast<int>(item.itemID));
    const PartyRecord* record = party != 0xFFFF ? &GetPartyTable()[party] : nullptr;
    // Counts text fields apart from columns, because column 1 holds only the icon: column 2 takes
    // field 1 and column 3 takes field 2.
    int field = 0;
    for (int c = 0; c < kPartyColumns; ++c) {
        const PartyColumn& column = GetPartyColumn(c);
        const int right = column.x + column.width - 2;
        VerticalLine(dc, PS_SOLID, right, top, bottom);
        if (c == 1) continue;
        const std::string value = PartyRowField(text, field++);
        const COLORREF before = GetTextColor(dc);
        if (record && c == 2) SetTextColor(dc, StatusColour(*record, before));
        // The value constants are compared with column numbers here, so moving a column means
        // changing both. An empty row has no record and keeps the plain colour.
        if (record && (c == kValueStrength || c == kValueMorale || c == kValueFuel))
            SetTextColor(dc, GetPartyValueColor(dc, party, c));
        if (c == 3) {
            // The place text is two characters, a space and two more, so "12  7" splits into "12"
            // and " 7". The size test matters because substr throws when it starts past the end.
            Field(dc, value.substr(0, 2), column.x, right - column.width / 2, top, bottom, DT_CENTER);
            Field(dc, value.size() > 3 ? value.substr(3, 2) : "", column.x + column.width / 2, right, top, bottom, DT_CENTER);
        } else {
            Field(dc, value, column.x, right, top, bottom, static_cast<UINT>(column.align));
        }
        // Each column starts from the same text colour, so a status or value colour does not run
        // on into the next field.
        SetTextColor(dc, before);
    }
    if (previousFont) SelectObject(dc, previousFont);
}
