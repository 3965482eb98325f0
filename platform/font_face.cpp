/*
 * Turns a font description into measured Qt fonts and one-bit glyph masks. FaceOf is the entry: it
 * returns the face the font already holds, or takes one from a shared cache, or builds one by
 * picking a family, fitting the pixel size to the requested height and reading the metrics. The
 * face then serves text drawing in two ways: GlyphOf rasterises a character once and keeps its
 * mask, while RenderRotated paints a whole string at an angle. Both rely on the ascent and height
 * that FaceOf has settled, so a face must be complete before text is measured or drawn.
 */
#include "platform/font_face.h"

#include "platform/text_cp932_qt.h"
#include "platform/window_object.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <string>

namespace gdi {

namespace {

const QString kGothic = QStringLiteral("IPAGothic");
const QString kMincho = QStringLiteral("IPAMincho");

// Reads the metrics of the font as it is set at this moment, so it has to run again after a change
// of pixel size or stretch. The floor of 1 matters for aveCharWidth, which FaceOf uses as a
// divisor.
void ApplyMetrics(FontFace& f) {
    const QFontMetrics fm(f.font);
    f.ascent = fm.ascent();
    f.descent = fm.descent();
    f.height = f.ascent + f.descent;
    f.aveCharWidth = std::max(1, fm.averageCharWidth());
    f.maxCharWidth = std::max(1, fm.maxWidth());
    f.underlinePos = std::max(1, fm.underlinePos());
    f.lineWidth = std::max(1, fm.lineWidth());
}

// The angle comes in tenths of a degree: an escapement of 900 becomes a rotation by -90 degrees.
QTransform Turn(int escapement_tenths) {
    QTransform t;
    t.rotate(-escapement_tenths / 10.0); // counter-clockwise on the screen
    return t;
}

} // namespace

// The two substitutions come before the lookup of installed families, so those names map to the
// fixed fonts even where a font of that name is installed. An empty or unknown name falls through
// to the family bits.
QString FamilyForFace(const char* face_cp932, BYTE pitch_and_family) {
    // A face name may fill its whole array without a terminating zero, so the length is bounded by
    // LF_FACESIZE.
    const size_t n = face_cp932 != nullptr ? strnlen(face_cp932, LF_FACESIZE) : 0;
    const QString face = plat::Cp932ToQString(std::string_view(face_cp932 != nullptr ? face_cp932 : "", n));
    if (face == QStringLiteral("ＭＳ ゴシック")) return kGothic;
    if (face == QStringLiteral("ＭＳ 明朝") || face == QStringLiteral("ＤＦ平成明朝体W7")) return kMincho;
    if (!face.isEmpty() && QFontDatabase::families().contains(face)) return face;
    // The upper four bits carry the font family and the lower ones the pitch, which is masked off
    // here. Whatever is not FF_ROMAN gets the Gothic face.
    return (pitch_and_family & 0xF0) == FF_ROMAN ? kMincho : kGothic;
}

namespace {

// Realised faces by font description: the drawing helpers make a font for every call, and the
// glyphs of the face stay cached across them.
std::map<std::string, std::shared_ptr<FontFace>>& FaceCache() {
    static std::map<std::string, std::shared_ptr<FontFace>> cache;
    return cache;
}

constexpr size_t kMaxCachedFaces = 64;

} // namespace

// The font keeps a shared pointer to its face, so later calls return at the first line. Fonts with
// identical descriptions share one face, and with it the glyphs rasterised so far.
FontFace& FaceOf(Font& font) {
    if (font.face != nullptr) return *font.face;
    const LOGFONTA& lf = font.logfont;
    // The raw bytes of the description are the key. Bytes after the end of the face name count
    // too, so two descriptions that differ there get separate faces that look the same.
    const std::string key(reinterpret_cast<const char*>(&lf), sizeof(lf));
    auto& cache = FaceCache();
    if (auto it = cache.find(key); it != cache.end()) {
        font.face = it->second;
        return *font.face;
    }
    plat::EnsureApplication();
    auto f = std::make_shared<FontFace>();
    f->family = FamilyForFace(lf.lfFaceName, lf.lfPitchAndFamily);
    f->font = QFont(f->family);
    // A weight of 0 asks for the default. Other values are held within 1 to 1000, the range QFont
    // accepts.
    f->weight = lf.lfWeight == 0 ? FW_NORMAL : std::clamp(static_cast<int>(lf.lfWeight), 1, 1000);
    f->font.setWeight(static_cast<QFont::Weight>(f->weight));
    f->font.setItalic(lf.lfItalic != 0);
    f->font.setUnderline(lf.lfUnderline != 0);
    f->font.setStrikeOut(lf.lfStrikeOut != 0);
    f->font.setKerning(false);
    f->font.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f->underline = lf.lfUnderline != 0;
    f->strikeOut = lf.lfStrikeOut != 0;
    f->escapement = lf.lfEscapement;
    // A height of 0 selects 16 pixels, and the magnitude is capped at 512. The sign is examined
    // next, because it decides what the number measures.
    const int cell = lf.lfHeight == 0 ? 16 : std::clamp(static_cast<int>(std::abs(lf.lfHeight)), 1, 512);
    // A negative height gives the character size without internal leading, which is the pixel size
    // Qt takes, so no search is needed: -12 becomes a 12 pixel font.
    if (lf.lfHeight < 0) {
        f->em = cell;
        f->font.setPixelSize(cell);
        ApplyMetrics(*f);
    } else {
        // Cell height: the largest size whose ascent and descent fit in it.
        int p = cell;
        // The metrics depend on the font, so sizes are tried downwards from the cell height. The
        // test for p == 1 ends the search even if the smallest size is still too tall.
        for (;; --p) {
            f->font.setPixelSize(p);
            ApplyMetrics(*f);
            if (f->height <= cell || p == 1) break;
        }
        f->em = p;
        // Rows left over go to the descent, so ascent plus descent equals the cell: with a cell of
        // 16 and metrics of 13 and 2, the descent becomes 3.
        f->descent = cell - f->ascent;
        f->height = cell;
    }
    if (lf.lfWidth > 0) {
        // The stretch is a percentage of the natural average width: a requested width of 10 over
        // an average of 8 gives 125. The metrics are read again for the new widths, but the
        // vertical values settled above are put back.
        f->font.setStretch(std::clamp(static_cast<int>(lf.lfWidth) * 100 / f->aveCharWidth, 1, 4000));
        const int keepHeight = f->height, keepAscent = f->ascent;
        ApplyMetrics(*f);
        f->height = keepHeight;
        f->ascent = keepAscent;
        f->descent = keepHeight - keepAscent;
    }
    if (cache.size() >= kMaxCachedFaces) cache.clear(); // fonts still holding a face keep it
    cache.emplace(key, f);
    font.face = std::move(f);
    return *font.face;
}

// Draws the character once into a scratch image and cuts out the covered box. The returned
// reference stays good while further glyphs are added, since an unordered_map does not move its
// elements when it grows.
const Glyph& FontFace::GlyphOf(char16_t c) {
    auto it = glyphs.find(c);
    if (it != glyphs.end()) return it->second;
    Glyph g;
    const QString s(QChar(static_cast<char16_t>(c)));
    const QFontMetrics fm(font);
    g.advance = fm.horizontalAdvance(s);
    // Strokes may reach outside the advance width or the cell, as in italics. The margin catches
    // them, and its size is subtracted again when left and top are computed, so these can be
    // negative.
    const int padX = height / 2 + 2, padY = 2;
    QImage scratch(g.advance + 2 * padX, height + 2 * padY, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter p(&scratch);
        // Underline and strikeout are switched off on a copy, otherwise the lines would become
        // part of the mask.
        QFont plain = font;
        plain.setUnderline(false);
        plain.setStrikeOut(false);
        p.setFont(plain);
        p.setPen(Qt::white);
        p.drawText(padX, padY + ascent, s);
    }
    // The bounds start inverted. A blank such as a space leaves maxX at -1, and the glyph is
    // stored with its advance and an empty mask.
    int minX = scratch.width(), minY = scratch.height(), maxX = -1, maxY = -1;
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (qAlpha(row[x]) >= 128) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
    }
    if (maxX >= 0) {
        g.left = minX - padX;
        g.top = minY - padY;
        g.w = maxX - minX + 1;
        g.h = maxY - minY + 1;
        g.mask.assign(static_cast<size_t>(g.w) * static_cast<size_t>(g.h), 0);
        for (int y = 0; y < g.h; ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(scratch.constScanLine(minY + y));
            for (int x = 0; x < g.w; ++x) {
                g.mask[static_cast<size_t>(y) * static_cast<size_t>(g.w) + static_cast<size_t>(x)] =
                    qAlpha(row[minX + x]) >= 128 ? 1 : 0;
            }
        }
    }
    return glyphs.emplace(c, std::move(g)).first->second;
}

// Adds the advances of single UTF-16 units, which fits the kerning being off, and fills the glyph
// cache on the way.
int FontFace::Measure(const QString& text) {
    int w = 0;
    for (QChar c : text) w += GlyphOf(c.unicode()).advance;
    return w;
}

// Turning the cell about its top-left corner moves parts of it to negative coordinates, and the
// origin shifts them back with one pixel of margin. A 100 by 16 cell at 900 covers y from -100 to
// 0, so the origin is (1, 101).
QPoint FontFace::RotatedOrigin(const QString& text, int escapement_tenths) {
    const QRectF cell(0, 0, Measure(text), height);
    const QRectF turned = Turn(escapement_tenths).mapRect(cell);
    return QPoint(1 - static_cast<int>(std::floor(turned.left())), 1 - static_cast<int>(std::floor(turned.top())));
}

// Uses the same turned cell as RotatedOrigin, so the two must change together. The 3 extra pixels
// leave room for the margin and for rounding: the 100 by 16 cell at 900 needs an image of 19 by
// 103.
QImage FontFace::RenderRotated(const QString& text, int escapement_tenths, bool background) {
    const QRectF cell(0, 0, Measure(text), height);
    const QRectF turned = Turn(escapement_tenths).mapRect(cell);
    const QPoint origin = RotatedOrigin(text, escapement_tenths);
    QImage img(static_cast<int>(std::ceil(turned.width())) + 3, static_cast<int>(std::ceil(turned.height())) + 3,
               QImage::Format_ARGB32);
    img.fill(Qt::black);
    QPainter p(&img);
    p.translate(origin);
    p.rotate(-escapement_tenths / 10.0);
    if (background) p.fillRect(cell, QColor(255, 0, 0));
    p.setFont(font);
    p.setPen(QColor(0, 255, 0));
    p.drawText(0, ascent, text);
    return img;
}

} // namespace gdi
