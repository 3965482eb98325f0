// Fuzzing the resource folder's texts and custom resources: the first input byte picks the file
// the rest replaces in a copy of the built resources (the string table, custom resource 501/7002,
// the main menu, the main accelerator table, the shell's dialog templates); the resources it
// holds are then looked up and read as the program does.
#include <cstdlib>
#include <filesystem>

#include "fuzz/fuzz_support.h"
#include "platform/resource_files.h"
#include "platform/win_dialog_template.h"
#include "platform/win_menu.h"
#include "platform/win_resources.h"

namespace {

using fuzz::Require;

constexpr const char* kFiles[] = {"strings/files.txt", "custom/501/7002.bin", "menus/main_menu.menu",
                                  "accelerators/main_accelerators.acc", "dialogs/shell_dialogs.dlg"};
constexpr int kFileCount = sizeof kFiles / sizeof kFiles[0];
constexpr UINT kStrings[] = {0, 1, 2, 7, 11, 21900, 22002, 22954, 65535};
constexpr int kDialogs[] = {116, 117, 10017};

std::string ResourceCopy() {
    const std::string folder = fuzz::WorkPath("resources");
    std::filesystem::remove_all(folder);
    std::filesystem::copy(fuzz::GameFolder() + "/resources", folder, std::filesystem::copy_options::recursive);
    // One string file only, so that the input's lines are the table.
    for (const auto& entry : std::filesystem::directory_iterator(folder + "/strings"))
        std::filesystem::remove(entry.path());
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string folder = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return ResourceCopy();
    }();
    if (size < 1) return 0;
    const int pick = data[0] % kFileCount;
    const std::string file = folder + "/" + kFiles[pick];
    const std::vector<uint8_t> before = fuzz::ReadFile(file);
    fuzz::WriteFile(file, data + 1, size - 1);
    SetResourceFolder(folder);
    plat::ForgetResourceCache();

    for (UINT id : kStrings) {
        char text[64];
        const int length = LoadString(nullptr, id, text, sizeof text);
        Require(length >= 0 && length < static_cast<int>(sizeof text) && text[length] == '\0');
    }
    if (HRSRC found = FindResource(nullptr, MAKEINTRESOURCE(7002), MAKEINTRESOURCE(501))) {
        HGLOBAL loaded = LoadResource(nullptr, found);
        const auto* bytes = static_cast<const uint8_t*>(LockResource(loaded));
        const DWORD length = SizeofResource(nullptr, found);
        unsigned sum = 0;
        for (DWORD i = 0; bytes != nullptr && i < length; ++i) sum += bytes[i];
        Require(length == 0 || bytes != nullptr || sum == 0);
        FreeResource(loaded);
    }
    if (HMENU menu = LoadMenu(nullptr, MAKEINTRESOURCE(1000))) DestroyMenu(menu);
    if (HACCEL accel = LoadAccelerators(nullptr, MAKEINTRESOURCE(300))) DestroyAcceleratorTable(accel);
    for (int id : kDialogs) {
        if (const DialogTemplate* dialog = FindDialogTemplate(MAKEINTRESOURCE(id)))
            for (const DialogItemTemplate& item : dialog->items) DialogUnitsToPixels(*dialog, item.rect);
    }
    fuzz::WriteFile(file, before.data(), before.size());
    return 0;
}
