// Custom and bitmap resources found as files of the resource folder.
#include "platform/resource_files.h"
#include "platform/win_resources.h"
#include "platform/win_system.h"

#include <filesystem>
#include <map>
#include <memory>

// One found file. The same record serves as HRSRC and, once loaded, as HGLOBAL; `data` is filled
// by the first LoadResource.
struct HRSRC__ {
    std::string path;
    std::string data;
    bool loaded = false;
};

namespace {

// Records by file path, so finding a file twice gives the same handle. Each sits in its own
// allocation and is never removed, which keeps handed-out pointers valid.
std::map<std::string, std::unique_ptr<HRSRC__>>& Found() {
    static std::map<std::string, std::unique_ptr<HRSRC__>> found;
    return found;
}

bool IsFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

} // namespace

// A number is looked up as "123.bmp" in the bitmaps folder only. A text name is tried as given in
// that folder and then in the module folder, and after that with ".bmp" in both.
std::string FindBitmapResourceFile(const char* name) {
    if (name == nullptr) return "";
    const std::string folder = GetResourceFolder() + "/bitmaps";
    if (IS_INTRESOURCE(name)) {
        const std::string file = plat::FindFileNoCase(folder, std::to_string(reinterpret_cast<uintptr_t>(name)) + ".bmp");
        return IsFile(file) ? file : "";
    }
    const std::string text = name;
    if (text.empty() || text.find('/') != std::string::npos || text.find('\\') != std::string::npos || text == "..") return "";
    for (const std::string& candidate : {text, text + ".bmp"}) {
        std::string file = plat::FindFileNoCase(folder, candidate);
        if (file.empty()) file = plat::FindFileNoCase(GetModuleFolder(), candidate);
        if (IsFile(file)) return file;
    }
    return "";
}

HRSRC FindResource(HMODULE, const char* name, const char* type) {
    if (name == nullptr || type == nullptr) return nullptr;
    std::string path;
    // Compares pointer values, not text: RT_BITMAP is a number in the form of a pointer.
    if (type == RT_BITMAP) {
        path = FindBitmapResourceFile(name);
    } else {
        const std::string t = plat::ResourceKey(type), n = plat::ResourceKey(name);
        // Names are single path parts: nothing from outside may climb out of the folder.
        for (const std::string& part : {t, n})
            if (part.empty() || part.find('/') != std::string::npos || part == "." || part == "..") return nullptr;
        // The key is upper case and the folder is not searched without regard to case, so type
        // "wave" needs a folder named WAVE. Only the file name may differ in case.
        const std::string folder = GetResourceFolder() + "/custom/" + t;
        path = plat::FindFileNoCase(folder, n);
        if (path.empty()) path = plat::FindFileNoCase(folder, n + ".bin");
    }
    if (!IsFile(path)) return nullptr;
    auto& found = Found();
    auto it = found.find(path);
    if (it == found.end()) {
        auto r = std::make_unique<HRSRC__>();
        r->path = path;
        it = found.emplace(path, std::move(r)).first;
    }
    return it->second.get();
}

namespace {

// A loaded resource's handle is its record; only records found here count.
HRSRC__* RecordOf(HGLOBAL data) {
    auto* r = reinterpret_cast<HRSRC__*>(data);
    for (const auto& [path, found] : Found())
        if (found.get() == r) return r;
    return nullptr;
}

} // namespace

HGLOBAL LoadResource(HMODULE, HRSRC resource) {
    if (resource == nullptr || RecordOf(reinterpret_cast<HGLOBAL>(resource)) == nullptr) return nullptr;
    if (!resource->loaded) {
        auto data = plat::ReadWholeFile(resource->path);
        // A failed read leaves `loaded` false, so a later call tries again.
        if (!data) return nullptr;
        resource->data = std::move(*data);
        resource->loaded = true;
    }
    return reinterpret_cast<HGLOBAL>(resource);
}

void* LockResource(HGLOBAL data) {
    HRSRC__* r = RecordOf(data);
    // The bytes belong to the record and are not reread once loaded, so the pointer remains valid.
    // An empty file still gives a non-null pointer.
    return r != nullptr && r->loaded ? r->data.data() : nullptr;
}

DWORD SizeofResource(HMODULE, HRSRC resource) {
    if (resource == nullptr) return 0;
    // The size is known only from the contents, so asking for it reads the file when LoadResource
    // has not yet done so; 0 means an empty file or a failed read.
    if (!resource->loaded) LoadResource(nullptr, resource);
    return resource->loaded ? static_cast<DWORD>(resource->data.size()) : 0;
}

// Resources stay loaded for the program's life, as the platform keeps a module's resources.
BOOL FreeResource(HGLOBAL) { return TRUE; }
