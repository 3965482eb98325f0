#pragma once
// Inside the drawing half: the face a font object realises (an installed family at a pixel size),
// its metrics and a cache of its glyphs as unsmoothed masks.
#include "platform/gdi_objects.h"

#include <QFont>
#include <QImage>
#include <QPoint>
#include <QString>

#include <unordered_map>
#include <vector>

namespace gdi {

struct Glyph {
    int advance = 0;
    int left = 0; // mask position relative to the top-left of the character cell
    int top = 0;
    int w = 0;
    int h = 0;
    std::vector<uint8_t> mask; // w x h bytes, 1 where the glyph covers the pixel
};

struct FontFace {
    QString family;
    QFont font;
    int em = 0;
    int ascent = 0;
    int descent = 0;
    int height = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = FW_NORMAL;
    int underlinePos = 1;
    int lineWidth = 1;
    bool underline = false;
    bool strikeOut = false;
    int escapement = 0;
    std::unordered_map<char16_t, Glyph> glyphs;

    const Glyph& GlyphOf(char16_t c);
    int Measure(const QString& text);
    // The text turned by the escapement: green where glyphs are, red for the cell background.
    QImage RenderRotated(const QString& text, int escapement_tenths, bool background);
    // The pixel of RenderRotated's image where the text's reference point lies.
    QPoint RotatedOrigin(const QString& text, int escapement_tenths);
};

// The face of a font object, realised on first use.
FontFace& FaceOf(Font& font);
// The installed family for a CP932 face name and pitch-and-family byte.
QString FamilyForFace(const char* face_cp932, BYTE pitch_and_family);

} // namespace gdi
