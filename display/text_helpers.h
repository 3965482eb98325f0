#pragma once
// Japanese fonts and text drawing with a transparent background, in windows and into DibImages;
// the removal of blanks from typed names. Texts are CP932 bytes.
#include "display/dib_image.h"
#include "platform/gdi_types.h"

#include <cstddef>
#include <utility>
#include <vector>

// Character height -height, weight 700 when bold else 400, gothic ("ＭＳ ゴシック", fixed pitch
// modern) or mincho ("ＭＳ 明朝", fixed pitch roman).
HFONT CreateJapaneseFont(int height, int gothic, int bold);
HFONT CreateDispFont(int height, int gothic);
// Cell height `height`, in the face named by string 22842.
HFONT CreateGothicFont(int height);

// A font kept selected over several calls. Face kind 1 "ＭＳ 明朝", 2 "ＭＳ ゴシック",
// 3 "ＤＦ平成明朝体W7", other: no face name; weight kind 0 normal, 1 bold, other: default;
// escapement in degrees.
class TextFont {
public:
    TextFont(int face_kind, int height, int escapement, int weight_kind, int italic, int underline);
    ~TextFont();
    TextFont(const TextFont&) = delete;
    TextFont& operator=(const TextFont&) = delete;
    void Select(HDC dc);
    void Deselect();
    void SetColors(COLORREF text, COLORREF background, int transparent);
    void PutText(int x, int y, const char* text);
    void Measure(const char* text, SIZE* size);
    HFONT Handle() const { return font_; }

private:
    HFONT font_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    HDC dc_ = nullptr;
    int selected_ = 0;
};

// The characters of a CP932 text as (byte offset, byte length), a double-byte character whole;
// a lead byte at the end without its trail byte is left out.
std::vector<std::pair<size_t, size_t>> SplitCp932Characters(const char* text);

// Text at (x, y) in CreateDispFont(height, gothic). Vertical: one character under the other, each
// one character height below the last. A font that cannot be made shows string 22019.
void disptext(HDC dc, int x, int y, const char* text, int height, int vertical, int gothic);
void DrawTextAt(HDC dc, int x, int y, const char* text, int height, int gothic, COLORREF color);
void DrawTextAtOnDib(HWND window, DibImage* image, int x, int y, const char* text, int height, int gothic,
                     COLORREF color);
// DrawText into the rectangle with the format plus DT_SINGLELINE and DT_VCENTER.
void DrawTextInRect(HDC dc, int left, int top, int right, int bottom, const char* text, int height, int gothic,
                    COLORREF color, UINT format);
void DrawTextInRectOnDib(HWND window, DibImage* image, int left, int top, int right, int bottom, const char* text,
                         int height, int gothic, COLORREF color, UINT format);
// Text in the client rectangle of a dialog item (or of the window itself for id 0), its top moved
// down by (client height - height) / 2.
void DrawDlgItemText(HWND window, int item_id, int height, const char* text, UINT format);

// String `id` of the program's string table (CP932) in a shared 512-byte buffer, cleared first;
// each call overwrites the previous text.
const char* LoadResString(int id);
// The game title (string 2), the caption of ordinary message boxes.
const char* GetTitleString();

// A copy of the text without ASCII white space and full-width spaces "　", in a shared buffer
// of 256 bytes (at most 255 bytes of result, cut before a character that does not fit whole).
const char* StripSpaces(const char* text);

// Places the window of that size in the middle of the screen's work area; a coordinate that
// comes out negative, or at or past the area's size, becomes 0.
void CenterWindowOnScreen(HWND window, int width, int height, UINT flags);
// The centring arithmetic: where a box of `size` goes in an area of `area`.
int CenteredCoordinate(int area, int size);

// Runs `draw` with a memory DC holding the image's bitmap; false when that cannot be done.
template <class Draw>
bool DrawOnDib(DibImage* image, Draw draw);
bool WithDibDC(DibImage* image, void (*draw)(HDC, void*), void* context);

template <class Draw>
bool DrawOnDib(DibImage* image, Draw draw) {
    return WithDibDC(image, [](HDC dc, void* ctx) { (*static_cast<Draw*>(ctx))(dc); }, &draw);
}
