/*
 * Finds SVG pictures in the art folder, fills in their placeholders and has them rendered. The
 * render methods load their text through Svg, and Numbered turns a picture number into a name they
 * accept. OwnerFields supplies the owner colours as placeholder values, partly taken from the game
 * palette through PaletteHex. A picture that cannot be read, or a placeholder without a value,
 * ends in an exception.
 */
#include "tools/mapart/art_source.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "tools/art/game_palette.h"

namespace fs = std::filesystem;

std::string ArtSources::Svg(const std::string& name, const SvgFields& fields) const {
    const fs::path path = fs::path(folder_) / (name + ".svg");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(path.string() + ": cannot be read");
    std::stringstream text;
    text << in.rdbuf();
    std::string svg = text.str();
    for (size_t at = svg.find("{{"); at != std::string::npos; at = svg.find("{{", at)) {
        const size_t end = svg.find("}}", at);
        // With "{{OWN}}" at position 10 the end is at 15, so the key is the 3 letters from 12 and
        // 7 characters are replaced.
        const std::string key = end == std::string::npos ? "" : svg.substr(at + 2, end - at - 2);
        const auto value = fields.find(key);
        if (value == fields.end()) throw std::runtime_error(path.string() + ": no value for {{" + key + "}}");
        svg.replace(at, end + 2 - at, value->second);
        // Steps over the inserted value, so braces inside a value are not expanded again and
        // cannot make the loop endless.
        at += value->second.size();
    }
    return svg;
}

std::string ArtSources::Numbered(const std::string& subfolder, int n) const {
    char prefix[8];
    std::snprintf(prefix, sizeof prefix, "%02d_", n);
    std::vector<std::string> found;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty listing, which is then
    // reported as 0 pictures.
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(folder_) / subfolder, error)) {
        const std::string file = entry.path().filename().string();
        // Leaves out the small variants, which would otherwise count as a second match for their
        // number. The length test keeps the subtraction from going below zero.
        const bool small = file.size() > 7 && file.compare(file.size() - 7, 7, "_16.svg") == 0;
        if (file.rfind(prefix, 0) == 0 && entry.path().extension() == ".svg" && !small) {
            found.push_back(subfolder + "/" + entry.path().stem().string());
        }
    }
    if (found.size() != 1) {
        throw std::runtime_error((fs::path(folder_) / subfolder).string() + ": " + std::to_string(found.size()) +
                                 " pictures numbered " + prefix);
    }
    return found.front();
}

RgbaTile ArtSources::Render(const std::string& name, int size, const SvgFields& fields) const {
    const std::string small = name + "_16";
    // The small drawing is used at exactly 16 pixels and only if it exists; it gets the same
    // fields, so it may not need others.
    const bool ownSmall = size == 16 && fs::exists(fs::path(folder_) / (small + ".svg"));
    return RenderSvg(Svg(ownSmall ? small : name, fields), size, name);
}

RgbaPicture ArtSources::RenderPicture(const std::string& name, int width, int height, const SvgFields& fields) const {
    return RenderSvgPicture(Svg(name, fields), width, height, name);
}

std::string PaletteHex(int index) {
    // The index is not checked and must lie inside the palette.
    const ArtColor c = GamePalette()[static_cast<size_t>(index)];
    // Room for '#', six hex digits and the ending zero: 255, 128, 0 gives "#ff8000".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
    return text;
}

SvgFields OwnerFields(int owner) {
    struct Shades {
        std::string main, dark, light, ink;
    };
    static const Shades kShades[5] = {
        {"#e8e8e4", "#6c6c70", "#ffffff", "#242424"},             // neutral: white roofs
        {PaletteHex(kArtBlue), "#00186c", "#8cb4ff", "#ffffff"},  // Blue
        {PaletteHex(kArtRed), "#7c0000", "#ff9c8c", "#ffffff"},   // Red
        {PaletteHex(kArtGreen), "#0c5014", "#8cdc8c", "#ffffff"}, // Green
        {PaletteHex(kArtYellow), "#786000", "#fff08c", "#242424"}, // Yellow: dark marks read better
    };
    // Owners outside the table take the nearest row: -1 becomes neutral and 9 becomes Yellow.
    const Shades& s = kShades[std::clamp(owner, 0, 4)];
    return {{"OWN", s.main}, {"OWN_DARK", s.dark}, {"OWN_LIGHT", s.light}, {"INK", s.ink}};
}
