/*
 * Draws CP932 text by making a font, selecting it, drawing and putting the DC back as it was
 * before the font is deleted. The free drawing functions do this in one call through WithFont,
 * while TextFont keeps its font selected from Select to Deselect. The OnDib forms run the same
 * drawing in a memory DC supplied by WithDibDC. LoadResString and StripSpaces return static
 * buffers, so a caller must copy a text it wants to keep past the next call.
 */
#include "display/text_helpers.h"

#include "display/graphics_messages.h"
#include "platform/codec/cp932.h"
#include "platform/dc.h"
#include "platform/font.h"
#include "platform/win_dialog.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// The names are converted once, on the first call, and live until the program ends, so the
// returned reference and its c_str() stay valid.
const std::string& FaceName(int kind) {
    static const std::string mincho = Utf8ToCp932("ＭＳ 明朝");
    static const std::string gothic = Utf8ToCp932("ＭＳ ゴシック");
    static const std::string heisei = Utf8ToCp932("ＤＦ平成明朝体W7");
    static const std::string none;
    switch (kind) {
    case 1: return mincho;
    case 2: return gothic;
    case 3: return heisei;
    default: return none;
    }
}

// Draws in the font with a transparent background, putting back what it changed.
template <class Draw>
void WithFont(HDC dc, HFONT font, COLORREF color, bool set_color, Draw draw) {
    // The caller still owns the font. It may delete it only after this returns, because a GDI font
    // must not be deleted while it is selected into a DC.
    HGDIOBJ previous = SelectObject(dc, font);
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = set_color ? SetTextColor(dc, color) : 0;
    draw();
    if (set_color) SetTextColor(dc, oldColor);
    SetBkMode(dc, mode);
    if (previous != nullptr) SelectObject(dc, previous);
}

} // namespace

HFONT CreateJapaneseFont(int height, int gothic, int bold) {
    // The negative height makes GDI match the character height, without internal leading, instead
    // of the cell height.
    return CreateFont(-height, 0, 0, 0, bold != 0 ? FW_BOLD : FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0,
                      gothic != 0 ? 0x31 : 0x11, FaceName(gothic != 0 ? 2 : 1).c_str());
}

HFONT CreateDispFont(int height, int gothic) { return CreateJapaneseFont(height, gothic, 0); }

HFONT CreateGothicFont(int height) {
    // The face name is string 22842; without a string table the gothic face of the other fonts.
    std::string face = LoadResString(22842);
    if (face.empty()) face = FaceName(2);
    return CreateFont(height, 0, 0, 0, 0, 0, 0, 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS, 0, 0, 0x31, face.c_str());
}

TextFont::TextFont(int face_kind, int height, int escapement, int weight_kind, int italic, int underline) {
    const int weight = weight_kind == 0 ? FW_NORMAL : weight_kind == 1 ? FW_BOLD : FW_DONTCARE;
    // CreateFont takes the escapement in tenths of a degree, so 90 degrees is passed as 900.
    font_ = CreateFont(height, 0, escapement * 10, 0, weight, static_cast<DWORD>(italic),
                       static_cast<DWORD>(underline), 0, SHIFTJIS_CHARSET, OUT_TT_PRECIS, 0, 0, 0x31,
                       FaceName(face_kind).c_str());
}

// Deselects first, since the font must not be deleted while selected. A DC that is still selected
// must therefore outlive this object.
TextFont::~TextFont() {
    Deselect();
    if (font_ != nullptr) DeleteObject(font_);
}

void TextFont::Select(HDC dc) {
    if (dc == nullptr || font_ == nullptr) return;
    // Puts back the earlier selection first. Selecting twice into one DC would otherwise store
    // font_ itself as previous_ and lose the DC's original font.
    Deselect();
    previous_ = SelectObject(dc, font_);
    dc_ = dc;
    selected_ = previous_ != nullptr ? 1 : 0;
}

// Clearing the fields makes a second call do nothing, and turns SetColors, PutText and Measure
// into no-ops until the next Select.
void TextFont::Deselect() {
    if (selected_ != 0 && dc_ != nullptr && previous_ != nullptr) SelectObject(dc_, previous_);
    selected_ = 0;
    dc_ = nullptr;
    previous_ = nullptr;
}

// Deselect puts back only the font, so these colours and the background mode stay in the DC.
void TextFont::SetColors(COLORREF text, COLORREF background, int transparent) {
    if (dc_ == nullptr) return;
    SetTextColor(dc_, text);
    SetBkColor(dc_, background);
    if (transparent != 0) SetBkMode(dc_, TRANSPARENT);
}

void TextFont::PutText(int x, int y, const char* text) {
    if (dc_ != nullptr && text != nullptr) TextOut(dc_, x, y, text, static_cast<int>(std::strlen(text)));
}

void TextFont::Measure(const char* text, SIZE* size) {
    if (dc_ != nullptr && text != nullptr && size != nullptr) {
        GetTextExtentPoint32(dc_, text, static_cast<int>(std::strlen(text)), size);
    }
}

std::vector<std::pair<size_t, size_t>> SplitCp932Characters(const char* text) {
    std::vector<std::pair<size_t, size_t>> out;
    if (text == nullptr) return out;
    const size_t n = std::strlen(text);
    for (size_t i = 0; i < n;) {
        // The bytes 41 82 A0 give (0, 1) and (1, 2): 82 is a lead byte and takes A0 with it.
        const size_t len = IsCp932LeadByte(static_cast<uint8_t>(text[i])) ? 2 : 1;
        if (i + len > n) break;
        out.emplace_back(i, len);
        i += len;
    }
    return out;
}

void disptext(HDC dc, int x, int y, const char* text, int height, int vertical, int gothic) {
    if (dc == nullptr || text == nullptr) return;
    HFONT font = CreateDispFont(height, gothic);
    // A failure here is reported in a box, whereas DrawTextAt and DrawTextInRect return silently.
    if (font == nullptr) {
        ShowGraphicsErrorBox("disptext", 119);
        return;
    }
    WithFont(dc, font, 0, false, [&] {
        if (vertical == 0) {
            TextOut(dc, x, y, text, static_cast<int>(std::strlen(text)));
            return;
        }
        // The metrics describe the font selected in the DC, so they have to be read here, inside
        // WithFont.
        TEXTMETRICA tm{};
        GetTextMetrics(dc, &tm);
        // A height of 18 with an internal leading of 2 gives a step of 16, so the characters
        // follow without the leading between them.
        const int step = tm.tmHeight - tm.tmInternalLeading;
        int py = y;
        for (const auto& [offset, length] : SplitCp932Characters(text)) {
            TextOut(dc, x, py, text + offset, static_cast<int>(length));
            py += step;
        }
    });
    DeleteObject(font);
}

void DrawTextAt(HDC dc, int x, int y, const char* text, int height, int gothic, COLORREF color) {
    if (dc == nullptr || text == nullptr) return;
    HFONT font = CreateJapaneseFont(height, gothic, 0);
    if (font == nullptr) return;
    WithFont(dc, font, color, true, [&] { TextOut(dc, x, y, text, static_cast<int>(std::strlen(text))); });
    DeleteObject(font);
}

void DrawTextAtOnDib(HWND, DibImage* image, int x, int y, const char* text, int height, int gothic,
                     COLORREF color) {
    DrawOnDib(image, [&](HDC dc) { DrawTextAt(dc, x, y, text, height, gothic, color); });
}

void DrawTextInRect(HDC dc, int left, int top, int right, int bottom, const char* text, int height, int gothic,
                    COLORREF color, UINT format) {
    if (dc == nullptr || text == nullptr) return;
    HFONT font = CreateJapaneseFont(height, gothic, 0);
    if (font == nullptr) return;
    RECT r{left, top, right, bottom};
    // The length -1 lets DrawText find the terminating null itself. DT_VCENTER has an effect only
    // together with DT_SINGLELINE.
    WithFont(dc, font, color, true, [&] { DrawText(dc, text, -1, &r, format | DT_SINGLELINE | DT_VCENTER); });
    DeleteObject(font);
}

void DrawTextInRectOnDib(HWND, DibImage* image, int left, int top, int right, int bottom, const char* text,
                         int height, int gothic, COLORREF color, UINT format) {
    DrawOnDib(image, [&](HDC dc) { DrawTextInRect(dc, left, top, right, bottom, text, height, gothic, color, format); });
}

void DrawDlgItemText(HWND window, int item_id, int height, const char* text, UINT format) {
    if (window == nullptr || text == nullptr) return;
    HWND target = item_id != 0 ? GetDlgItem(window, item_id) : window;
    if (target == nullptr) return;
    UpdateWindow(target); // the item paints itself first, so it does not paint over the text later
    RECT r{};
    GetClientRect(target, &r);
    // A client height of 40 and a text height of 16 move the top down by 12. A text taller than
    // the client area moves it up instead.
    r.top += (r.bottom - r.top - height) / 2;
    HDC dc = GetDC(target);
    if (dc == nullptr) return;
    HFONT font = CreateDispFont(height, 1);
    // Without a font nothing is drawn, but the DC from GetDC must still be released below.
    if (font != nullptr) {
        WithFont(dc, font, 0, false, [&] { DrawText(dc, text, -1, &r, format); });
        DeleteObject(font);
    }
    ReleaseDC(target, dc);
}

const char* LoadResString(int id) {
    static char buffer[512];
    std::memset(buffer, 0, sizeof(buffer));
    // A negative id or a string that cannot be loaded leaves the cleared buffer, so the result is
    // an empty text and not null.
    if (id >= 0) LoadString(nullptr, static_cast<UINT>(id), buffer, static_cast<int>(sizeof(buffer)));
    return buffer;
}

const char* GetTitleString() { return LoadResString(2); }

const char* StripSpaces(const char* text) {
    static char buffer[256];
    size_t out = 0;
    if (text != nullptr) {
        // Going by whole characters keeps the trail byte of a double-byte character from being
        // tested as a character of its own.
        for (const auto& [offset, length] : SplitCp932Characters(text)) {
            // The unsigned value keeps bytes from 0x80 up within the range std::isspace accepts.
            const auto first = static_cast<uint8_t>(text[offset]);
            if (length == 1 && std::isspace(first) != 0) continue;
            // 81 40 is the full-width space in CP932.
            if (length == 2 && first == 0x81 && static_cast<uint8_t>(text[offset + 1]) == 0x40) continue;
            // One byte is kept for the terminator: with 254 bytes written, a double-byte character
            // would make 256, so copying stops there.
            if (out + length > sizeof(buffer) - 1) break;
            std::memcpy(buffer + out, text + offset, length);
            out += length;
        }
    }
    buffer[out] = '\0';
    return buffer;
}

int CenteredCoordinate(int area, int size) {
    // An area of 1000 and a size of 600 give 200; a size of 1200 gives -100, which becomes 0 so
    // that the window's top left corner stays on the screen.
    const int c = (area - size) / 2;
    return c < 0 || c >= area ? 0 : c;
}

void CenterWindowOnScreen(HWND window, int width, int height, UINT flags) {
    if (window == nullptr) return;
    const int x = CenteredCoordinate(GetSystemMetrics(SM_CXFULLSCREEN), width);
    const int y = CenteredCoordinate(GetSystemMetrics(SM_CYFULLSCREEN), height);
    // The null handle equals HWND_TOP, so the window also comes to the top unless flags contains
    // SWP_NOZORDER.
    SetWindowPos(window, nullptr, x, y, width, height, flags);
}

bool WithDibDC(DibImage* image, void (*draw)(HDC, void*), void* context) {
    if (image == nullptr || image->GetBitmap() == nullptr) return false;
    HDC dc = CreateCompatibleDC(nullptr);
    if (dc == nullptr) return false;
    HGDIOBJ previous = SelectObject(dc, image->GetBitmap());
    // A bitmap can be selected into only one DC at a time, so this fails while the image's bitmap
    // is held by another DC.
    if (previous == nullptr) {
        DeleteDC(dc);
        return false;
    }
    // The DC lives only for this call, so draw must not keep it. The call is synchronous, which
    // lets DrawOnDib pass the address of its own parameter as context.
    draw(dc, context);
    // Frees the image's bitmap from the DC, so that a later call can select it again.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return true;
}
