/*
 * Turns CP932 text into pixels on a DC's surface, and measures it. The text calls check the DC,
 * take its face from FaceOfDC and decode the bytes, so layout counts UTF-16 units and not bytes.
 * For painting, StartPaint settles the surface, clip and colours once in a TextPaint; the drawing
 * helpers add each box they touch to its changed rectangle, which the public call reports through
 * gdi::Changed at the end. DrawText builds and measures all its lines before it paints, so a
 * DT_CALCRECT call can stop before touching the surface.
 */
#include "platform/font.h"

#include "platform/font_face.h"
#include "platform/gdi_objects.h"
#include "platform/codec/cp932.h"
#include "platform/text_cp932_qt.h"

#include <algorithm>
#include <cstring>
#include <vector>

using gdi::As;
using gdi::ObjKind;
using gdi::Surface;

namespace gdi {

HGDIOBJ NewFontObject(const LOGFONTA& lf) {
    auto* f = new Font;
    f->logfont = lf;
    // A name that fills the whole array is cut here, so it has an end for the code below to find.
    f->logfont.lfFaceName[LF_FACESIZE - 1] = '\0';
    // Bytes after the name's end take no part in the description (the face cache compares it).
    const size_t n = strnlen(f->logfont.lfFaceName, LF_FACESIZE);
    std::memset(f->logfont.lfFaceName + n, 0, LF_FACESIZE - n);
    RegisterObject(f);
    return f;
}

Font::Font() : HGDIOBJ__(ObjKind::Font) {}
Font::~Font() = default;

} // namespace gdi

namespace {

// A DC whose font handle is not a live font draws with the system font. The result is null only
// when that is missing too, so callers must check.
gdi::FontFace* FaceOfDC(HDC dc) {
    gdi::Font* f = As<gdi::Font>(dc->font, ObjKind::Font);
    if (f == nullptr) f = As<gdi::Font>(gdi::Stock(SYSTEM_FONT), ObjKind::Font);
    return f != nullptr ? &gdi::FaceOf(*f) : nullptr;
}

QString Decode(const char* text, int length) {
    if (text == nullptr) return {};
    // A negative length reads up to the NUL. Otherwise exactly that many bytes are taken and the
    // text needs no terminator.
    const size_t n = length < 0 ? std::strlen(text) : static_cast<size_t>(length);
    return plat::Cp932ToQString(std::string_view(text, n));
}

RECT Union(const RECT& a, const RECT& b) {
    // An empty rectangle counts as nothing, not as a point. Otherwise the initial {0, 0, 0, 0} of
    // a paint would stretch every changed area to the origin.
    if (gdi::IsEmpty(a)) return b;
    if (gdi::IsEmpty(b)) return a;
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The state of one painting call. StartPaint must have succeeded before a drawing helper uses it,
// and the colours are already in the form the surface stores.
struct TextPaint {
    HDC dc;
    Surface s;
    RECT clip;
    uint32_t text = 0;
    uint32_t back = 0;
    bool opaque = false;
    RECT changed{0, 0, 0, 0};
};

bool StartPaint(HDC dc, TextPaint& tp, const RECT* limit) {
    tp.dc = dc;
    tp.s = gdi::TargetOf(dc);
    if (!tp.s.Valid()) return false;
    tp.clip = gdi::ClipOf(dc, tp.s);
    // The limit can only narrow the DC's own clip, never widen it.
    if (limit != nullptr) tp.clip = gdi::Intersect(tp.clip, *limit);
    tp.text = gdi::ResolveColor(dc, tp.s, dc->textColor);
    tp.opaque = dc->bkMode == OPAQUE;
    // Only an opaque paint fills the cells: a transparent one spares the palette search.
    tp.back = tp.opaque ? gdi::ResolveColor(dc, tp.s, dc->bkColor) : 0;
    return true;
}

void FillBox(TextPaint& tp, RECT r, uint32_t v) {
    // Clipping first keeps Put inside the allowed area and makes the changed area cover only what
    // was drawn.
    r = gdi::Intersect(r, tp.clip);
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) tp.s.Put(x, y, v);
    }
    tp.changed = Union(tp.changed, r);
}

// Draws one line of text with its top-left cell corner at (x, y); `underlined` marks characters
// drawn with a line under them (the '&' prefix), all of them when the font is underlined.
void DrawLine(TextPaint& tp, gdi::FontFace& face, int x, int y, const QString& line, int underline_at = -1) {
    // The width is needed up front because the whole background is filled before any glyph.
    // Filling cell by cell would wipe out the part of a glyph that reaches into the next cell.
    const int width = face.Measure(line);
    if (tp.opaque) FillBox(tp, RECT{x, y, x + width, y + face.height}, tp.back);
    int penX = x;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const gdi::Glyph& g = face.GlyphOf(line.at(i).unicode());
        const int gx = penX + g.left, gy = y + g.top;
        const RECT box = gdi::Intersect(RECT{gx, gy, gx + g.w, gy + g.h}, tp.clip);
        for (int py = box.top; py < box.bottom; ++py) {
            // The mask holds one byte per pixel, g.w to a row. Subtracting gy keeps rows matched
            // when the top is clipped: with gy = -3 and a clip from 0, drawing starts at mask row
            // 3.
            const uint8_t* m = g.mask.data() + static_cast<size_t>(py - gy) * static_cast<size_t>(g.w);
            for (int px = box.left; px < box.right; ++px) {
                if (m[px - gx] != 0) tp.s.Put(px, py, tp.text);
            }
        }
        tp.changed = Union(tp.changed, box);
        // The index counts characters of this line; the default -1 matches none.
        if (i == underline_at) {
            const int uy = y + face.ascent + face.underlinePos;
            FillBox(tp, RECT{penX, uy, penX + g.advance, uy + face.lineWidth}, tp.text);
        }
        penX += g.advance;
    }
    if (face.underline || face.strikeOut) {
        const int uy = y + face.ascent + (face.underline ? face.underlinePos : -face.ascent / 3);
        FillBox(tp, RECT{x, uy, x + width, uy + face.lineWidth}, tp.text);
    }
}

// GDI's '&' prefix: "&&" is one '&', "&x" underlines x.
QString StripPrefix(const QString& text, int* underline_at) {
    // "A&&B&C" becomes "A&BC" with index 3. When several characters are marked, the last one wins.
    QString out;
    *underline_at = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            // A lone '&' at the very end is dropped.
            if (i + 1 >= text.size()) break;
            ++i;
            // The size is taken before the character is appended, so it is that character's index
            // in the stripped text.
            if (text.at(i) != u'&') *underline_at = static_cast<int>(out.size());
        }
        out.append(text.at(i));
    }
    return out;
}

QString ExpandTabs(const QString& line, gdi::FontFace& face) {
    if (!line.contains(u'\t')) return line;
    // Stops lie eight average characters apart. The lower bound of 1 prevents a division by zero
    // below.
    const int stop = std::max(1, 8 * face.aveCharWidth);
    // A space must count for at least 1, or the filling loop would never end.
    const int space = std::max(1, face.Measure(QStringLiteral(" ")));
    QString out;
    int x = 0;
    for (QChar c : line) {
        if (c == u'\t') {
            // The next stop is always past x: with stops every 48, both 48 and 50 lead to 96.
            const int next = (x / stop + 1) * stop;
            while (x < next) {
                out.append(u' ');
                // Whole spaces may overshoot the stop. From 50 to 96 with spaces of 5 takes ten
                // and ends at 100, and x keeps that true position for later tabs.
                x += space;
            }
        } else {
            out.append(c);
            x += face.Measure(QString(c));
        }
    }
    return out;
}

// A character that is two bytes in CP932: lines may break on either side of it.
bool IsWide(QChar c) { return c.unicode() >= 0x0100 && !(c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F); }

// Fills each line as far as it goes, then cuts at the last break chance seen. Widths are sums of
// glyph advances.
std::vector<QString> WrapLine(const QString& line, gdi::FontFace& face, int max_width) {
    std::vector<QString> out;
    QString rest = line;
    while (!rest.isEmpty()) {
        int width = 0;
        qsizetype breakAt = -1; // characters before the break
        // Where the next line starts. It lies one past breakAt at a space, which is swallowed, and
        // equals breakAt next to a wide character, where nothing is lost.
        qsizetype resumeAt = -1;
        qsizetype i = 0;
        for (; i < rest.size(); ++i) {
            const QChar c = rest.at(i);
            if (c == u' ') {
                breakAt = i;
                resumeAt = i + 1;
            } else if (i > 0 && (IsWide(c) || IsWide(rest.at(i - 1)))) {
                breakAt = i;
                resumeAt = i;
            }
            width += face.GlyphOf(c.unicode()).advance;
            // A space may hang over the right edge without forcing a break; only a visible
            // character that does not fit ends the scan.
            if (width > max_width && c != u' ') break;
        }
        if (i >= rest.size() || breakAt <= 0) {
            if (i >= rest.size()) {
                // The scan reached the end, so the remainder fits and is the last line.
                out.push_back(rest);
                break;
            }
            // A word longer than the line stays whole up to its next break chance.
            qsizetype j = i;
            while (j < rest.size() && rest.at(j) != u' ' && !IsWide(rest.at(j))) ++j;
            // With room for three characters, "abcdef gh" gives "abcdef" and then "gh".
            out.push_back(rest.left(j));
            while (j < rest.size() && rest.at(j) == u' ') ++j;
            rest = rest.mid(j);
            continue;
        }
        // At 10 pixels a character and a width of 30, "ab cd" overflows at 'c'. The break is at 2
        // and the restart at 3, giving "ab" and "cd".
        QString head = rest.left(breakAt);
        while (head.endsWith(u' ')) head.chop(1);
        out.push_back(head);
        while (resumeAt < rest.size() && rest.at(resumeAt) == u' ') ++resumeAt;
        rest = rest.mid(resumeAt);
    }
    // An empty line still counts as one, so blank lines keep their height in DrawText.
    if (out.empty()) out.push_back(QString());
    return out;
}

void DrawRotated(TextPaint& tp, gdi::FontFace& face, int x, int y, const QString& text, int escapement) {
    const QImage run = face.RenderRotated(text, escapement, tp.opaque);
    // The origin is the reference point's place inside the image, so subtracting it puts that
    // point at (x, y). Text and angle must be the same as for the image.
    const QPoint origin = face.RotatedOrigin(text, escapement);
    const int ox = x - origin.x(), oy = y - origin.y();
    const RECT box = gdi::Intersect(RECT{ox, oy, ox + run.width(), oy + run.height()}, tp.clip);
    for (int py = box.top; py < box.bottom; ++py) {
        const auto* row = reinterpret_cast<const QRgb*>(run.constScanLine(py - oy));
        for (int px = box.left; px < box.right; ++px) {
            const QRgb v = row[px - ox];
            // The image is a map of two layers, not a picture: green marks the strokes and red the
            // cells behind them. Green is tested first so that strokes win where both are set.
            if (qGreen(v) >= 128) {
                tp.s.Put(px, py, tp.text);
            } else if (qRed(v) >= 128) {
                tp.s.Put(px, py, tp.back);
            }
        }
    }
    tp.changed = Union(tp.changed, box);
}

} // namespace

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                 DWORD strike_out, DWORD charset, DWORD out_precision, DWORD clip_precision, DWORD quality,
                 DWORD pitch_and_family, const char* face) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    // Comparing with 0 before narrowing keeps a value such as 0x100 true; a plain cast to BYTE
    // would make it 0.
    lf.lfItalic = static_cast<BYTE>(italic != 0);
    lf.lfUnderline = static_cast<BYTE>(underline != 0);
    lf.lfStrikeOut = static_cast<BYTE>(strike_out != 0);
    lf.lfCharSet = static_cast<BYTE>(charset);
    lf.lfOutPrecision = static_cast<BYTE>(out_precision);
    lf.lfClipPrecision = static_cast<BYTE>(clip_precision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitch_and_family);
    if (face != nullptr) CopyCp932ToBuffer(face, lf.lfFaceName, sizeof lf.lfFaceName);
    return CreateFontIndirect(&lf);
}

HFONT CreateFontIndirect(const LOGFONTA* font) {
    if (font == nullptr) return nullptr;
    return gdi::NewFontObject(*font);
}

std::string GetFontFamilyName(HFONT font) {
    gdi::Font* f = As<gdi::Font>(font, ObjKind::Font);
    if (f == nullptr) return {};
    return gdi::FaceOf(*f).family.toStdString();
}

BOOL TextOut(HDC dc, int x, int y, const char* text, int length) {
    if (!gdi::IsLiveDC(dc) || text == nullptr) return FALSE;
    gdi::FontFace* face = FaceOfDC(dc);
    TextPaint tp;
    // Having no face or no surface to draw on still counts as success.
    if (face == nullptr || !StartPaint(dc, tp, nullptr)) return TRUE;
    const QString s = Decode(text, length);
    // Angles are in tenths of a degree, so a full turn of 3600 takes the plain path as 0 does.
    if (face->escapement % 3600 != 0) {
        DrawRotated(tp, *face, x, y, s, face->escapement);
    } else {
        DrawLine(tp, *face, x, y, s);
    }
    gdi::Changed(dc, tp.changed);
    return TRUE;
}

int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format) {
    if (!gdi::IsLiveDC(dc) || text == nullptr || rect == nullptr) return 0;
    gdi::FontFace* face = FaceOfDC(dc);
    if (face == nullptr) return 0;
    QString all = Decode(text, length);
    int underlineAt = -1;
    if ((format & DT_NOPREFIX) == 0) all = StripPrefix(all, &underlineAt);
    std::vector<QString> lines;
    std::vector<int> underline; // per line
    const int boxWidth = rect->right - rect->left;
    if ((format & DT_SINGLELINE) != 0) {
        QString one;
        for (QChar c : all) {
            // Dropping a line break moves later characters forward, and a mark behind it must
            // follow. In "ab\ncd" a mark on 'd' goes from 4 to 3.
            if (c != u'\r' && c != u'\n') one.append(c);
            else if (underlineAt > static_cast<int>(one.size())) --underlineAt;
        }
        lines.push_back(one);
        underline.push_back(underlineAt);
    } else {
        QString normalized = all;
        // The pair is replaced first; otherwise "\r\n" would count as two line breaks.
        normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
        int consumed = 0;
        for (const QString& raw : normalized.split(u'\n')) {
            std::vector<QString> pieces = (format & DT_WORDBREAK) != 0 ? WrapLine(raw, *face, boxWidth)
                                                                        : std::vector<QString>{raw};
            for (const QString& p : pieces) {
                lines.push_back(p);
                const int at = underlineAt - consumed;
                // A mark that falls outside this piece becomes -1, so DrawLine underlines nothing
                // for it.
                underline.push_back(at >= 0 && at < p.size() ? at : -1);
                consumed += static_cast<int>(p.size());
            }
            consumed += 1; // the line break
        }
    }
    if ((format & DT_EXPANDTABS) != 0) {
        // Tabs are expanded after the split because stops are measured from the start of each
        // line.
        for (QString& l : lines) l = ExpandTabs(l, *face);
    }
    const int lineHeight = face->height;
    const int total = lineHeight * static_cast<int>(lines.size());
    int widest = 0;
    for (const QString& l : lines) widest = std::max(widest, face->Measure(l));
    if ((format & DT_CALCRECT) != 0) {
        // Only the right and bottom edges change, and for wrapped text the right edge may move
        // either way, to the widest line.
        rect->right = rect->left + widest;
        rect->bottom = rect->top + total;
        return total;
    }
    int y = rect->top;
    if ((format & DT_SINGLELINE) != 0) {
        // A line taller than the box sticks out on both sides: height 16 in a box of 10 starts 3
        // pixels above it.
        if ((format & DT_VCENTER) != 0) y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
        else if ((format & DT_BOTTOM) != 0) y = rect->bottom - lineHeight;
    }
    TextPaint tp;
    // The height is returned even when nothing can be drawn, so a caller can still place what
    // follows.
    if (!StartPaint(dc, tp, (format & DT_NOCLIP) != 0 ? nullptr : rect)) return total;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int w = face->Measure(lines[i]);
        int x = rect->left;
        if ((format & DT_CENTER) != 0) x = rect->left + (boxWidth - w) / 2;
        else if ((format & DT_RIGHT) != 0) x = rect->right - w;
        // Lines are drawn level whatever the font's escapement; only TextOut rotates.
        DrawLine(tp, *face, x, y, lines[i], underline[i]);
        y += lineHeight;
    }
    gdi::Changed(dc, tp.changed);
    return total;
}

BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* size) {
    if (!gdi::IsLiveDC(dc) || text == nullptr || size == nullptr) return FALSE;
    gdi::FontFace* face = FaceOfDC(dc);
    if (face == nullptr) return FALSE;
    size->cx = face->Measure(Decode(text, length));
    // The height is one cell, even for an empty text or one with line breaks.
    size->cy = face->height;
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRICA* metrics) {
    if (!gdi::IsLiveDC(dc) || metrics == nullptr) return FALSE;
    gdi::FontFace* face = FaceOfDC(dc);
    if (face == nullptr) return FALSE;
    gdi::Font* f = As<gdi::Font>(dc->font, ObjKind::Font);
    // Sizes and weight come from the face in use, while style, pitch and charset repeat what the
    // font was asked for. With the system font as fallback these are all zero.
    const LOGFONTA lf = f != nullptr ? f->logfont : LOGFONTA{};
    TEXTMETRICA tm{};
    tm.tmHeight = face->height;
    tm.tmAscent = face->ascent;
    tm.tmDescent = face->descent;
    // The part of the cell beyond the em size: a 16-pixel cell with an em of 13 gives 3.
    tm.tmInternalLeading = face->height - face->em;
    tm.tmExternalLeading = 0;
    tm.tmAveCharWidth = face->aveCharWidth;
    tm.tmMaxCharWidth = face->maxCharWidth;
    tm.tmWeight = face->weight;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    tm.tmFirstChar = 0x20;
    tm.tmLastChar = 0xFF;
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    tm.tmStruckOut = lf.lfStrikeOut;
    tm.tmPitchAndFamily = lf.lfPitchAndFamily;
    tm.tmCharSet = lf.lfCharSet;
    *metrics = tm;
    return TRUE;
}
