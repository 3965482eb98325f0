// Icons: pictures read from the resource folder, one record per resource for the program's life.
#include "platform/icons.h"
#include "platform/resource_files.h"
#include "platform/win_icons.h"
#include "platform/win_resources.h"
#include "platform/win_window.h"

#include <cctype>
#include <map>
#include <memory>

struct HICON__ {
    QImage picture;
};

namespace {

std::map<std::string, std::unique_ptr<HICON__>>& Loaded() {
    static std::map<std::string, std::unique_ptr<HICON__>> loaded;
    return loaded;
}

// icons/<key>.ico first, then the bitmap resource of the same name. Both match only a file
// that stands in their folder, so no name climbs out of it.
std::string IconFile(const char* name) {
    const std::string file = plat::FindFileNoCase(GetResourceFolder() + "/icons", plat::ResourceKey(name) + ".ico");
    return !file.empty() ? file : FindBitmapResourceFile(name);
}

} // namespace

HICON LoadIcon(HINSTANCE, const char* name) {
    if (name == nullptr) return nullptr;
    const std::string file = IconFile(name);
    if (file.empty()) return nullptr;
    auto& loaded = Loaded();
    if (auto it = loaded.find(file); it != loaded.end()) return it->second.get();
    QImage picture;
    if (!picture.load(QString::fromStdString(file)) || picture.isNull()) return nullptr;
    auto icon = std::make_unique<HICON__>();
    icon->picture = picture.convertToFormat(QImage::Format_ARGB32);
    return loaded.emplace(file, std::move(icon)).first->second.get();
}

HANDLE LoadImage(HINSTANCE instance, const char* name, UINT type, int, int, UINT) {
    if (type == IMAGE_ICON) return LoadIcon(instance, name);
    if (type == IMAGE_CURSOR) return LoadCursor(instance, name);
    return nullptr;
}

namespace plat {

const QImage* IconPicture(HICON icon) {
    if (icon == nullptr) return nullptr;
    for (const auto& [file, record] : Loaded())
        if (record.get() == icon) return &record->picture;
    return nullptr;
}

namespace {

// Calls use() with the resource name (MAKEINTRESOURCE or text) that a control's text gives.
template <typename Use>
auto WithNameOfText(const std::string& text, Use use) -> decltype(use("")) {
    if (text.empty()) return {};
    const std::string digits = text[0] == '#' ? text.substr(1) : text;
    const bool number = !digits.empty() && digits.size() <= 5 && digits.find_first_not_of("0123456789") == std::string::npos &&
                        std::stoi(digits) <= 0xFFFF;
    return use(number ? MAKEINTRESOURCE(std::stoi(digits)) : text.c_str());
}

} // namespace

std::string BitmapFileForText(const std::string& text) {
    return WithNameOfText(text, [](const char* name) { return FindBitmapResourceFile(name); });
}

HICON IconForText(const std::string& text) {
    return WithNameOfText(text, [](const char* name) { return LoadIcon(nullptr, name); });
}

} // namespace plat
