/*
 * Keeps one module object and one reserve object for the whole program, each made on request and
 * held until its delete function runs, and answers version queries from a map built in memory. The
 * VersionInfo constructor fills that map only when the path is the running program's own.
 * GetString joins the current language and a key into a sub-block path and hands it to GetValue,
 * which searches the map.
 */
#include "shell/app_module.h"

#include <array>
#include <memory>

#include "platform/win_system.h"

namespace {

std::unique_ptr<AppModule> gModule;
std::unique_ptr<AppReserve> gReserve;

constexpr std::array<const char*, 3> kLanguages = {"", "041104b0", "040904E4"};
constexpr std::array<const char*, 13> kKeys = {"",           "Comments",        "CompanyName",      "FileDescription",
                                              "FileVersion", "InternalName",    "LegalCopyright",   "LegalTrademarks",
                                              "OriginalFilename", "PrivateBuild", "ProductName",     "ProductVersion",
                                              "SpecialBuild"};

std::string ProgramFileName() {
    char name[4096];
    const DWORD n = ::GetModuleFileName(nullptr, name, sizeof name);
    return std::string(name, n);
}

} // namespace

AppModule::AppModule(HINSTANCE instance, HWND creationValue)
    : creationValue_(creationValue), instance_(instance), moduleFileName_(ProgramFileName()), resLib_(instance) {}

AppModule::~AppModule() {
    creationValue_ = nullptr;
    instance_ = nullptr;
}

// The arguments matter only while no object exists; a later call ignores them and still returns 1.
int CreateAppModule(HINSTANCE instance, HWND mainFrame) {
    if (!gModule) gModule = std::make_unique<AppModule>(instance, mainFrame);
    return 1;
}

void DeleteAppModule() { gModule.reset(); }
AppModule* GetAppModule() { return gModule.get(); }
void CreateAppReserve() {
    if (!gReserve) gReserve = std::make_unique<AppReserve>();
}
void DeleteAppReserve() { gReserve.reset(); }

VersionInfo::VersionInfo(const char* path) {
    // Set before the early return below, so a VersionInfo without a block still has a language.
    SetLanguage(1);
    // A null path takes the name from the module object when there is one and otherwise asks the
    // system, so this also works before CreateAppModule.
    const std::string file = path != nullptr ? std::string(path) : gModule ? gModule->GetModuleFileName() : ProgramFileName();
    // The program carries its version as a build constant; other files carry none.
    if (file != ProgramFileName()) return;
    block_.emplace();
    // Row 0 is skipped; the two named languages get the same version text.
    for (size_t language = 1; language < kLanguages.size(); ++language)
        (*block_)[std::string("\\StringFileInfo\\") + kLanguages[language] + "\\FileVersion"] = GetFileVersionString();
}

int VersionInfo::SetLanguage(int index) {
    if (index < 0 || index >= static_cast<int>(kLanguages.size())) return 0;
    language_ = index;
    languageText_ = kLanguages[static_cast<size_t>(index)];
    return 1;
}

const char* VersionInfo::GetValue(const std::string& path) {
    if (!block_) return nullptr;
    // Ends the life of the text handed out before, even when this lookup then finds nothing.
    lastValue_.reset();
    const auto it = block_->find(path);
    if (it == block_->end()) return nullptr;
    lastValue_ = it->second;
    return lastValue_->c_str();
}

const char* VersionInfo::GetString(int keyIndex) {
    if (keyIndex < 0 || keyIndex >= static_cast<int>(kKeys.size())) return "";
    // Key 4 in language row 1 looks up \StringFileInfo\041104b0\FileVersion. The constructor
    // stores no other key name, so the other keys end in the empty string.
    const char* value = GetValue("\\StringFileInfo\\" + languageText_ + "\\" + kKeys[static_cast<size_t>(keyIndex)]);
    return value != nullptr ? value : "";
}
