#pragma once
// The SVG sources of the map artwork (data/art): read by name, with their {{KEY}} fields filled,
// and the colour fields the owner and nation variants share.
#include <map>
#include <string>

#include "tools/mapart/svg_render.h"

using SvgFields = std::map<std::string, std::string>;

class ArtSources {
public:
    explicit ArtSources(std::string folder) : folder_(std::move(folder)) {}

    // data/art/<name>.svg with every {{KEY}} replaced by fields[KEY]; throws std::runtime_error
    // when the file is missing or a field is left without a value.
    std::string Svg(const std::string& name, const SvgFields& fields = {}) const;

    // The file under `subfolder` whose name starts with the two-digit number `n` and "_"
    // ("terrain/07_river.svg"), without ".svg" (a "_16" variant aside); throws when there is none
    // or more than one.
    std::string Numbered(const std::string& subfolder, int n) const;

    // Svg() rendered at `size` pixels; at 16 pixels from <name>_16.svg where the source has a
    // simpler drawing for the small tiles.
    RgbaTile Render(const std::string& name, int size, const SvgFields& fields = {}) const;

    // Svg() rendered at width x height pixels.
    RgbaPicture RenderPicture(const std::string& name, int width, int height, const SvgFields& fields = {}) const;

private:
    std::string folder_;
};

// "#rrggbb" of a palette index.
std::string PaletteHex(int index);

// OWN, OWN_DARK and OWN_LIGHT for an owner 0 (neutral) to 4 (the nations Blue, Red, Green,
// Yellow): the nation colour and a dark and a light shade of it; INK, the colour of marks drawn
// on the nation colour (white, or a near black on the light ones).
SvgFields OwnerFields(int owner);
