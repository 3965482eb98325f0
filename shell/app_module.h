#pragma once
// The program-wide module object (instance, program file name, the instance dialog templates
// of the network dialogs come from) and the reader of version information.
#include <map>
#include <optional>
#include <string>

#include "platform/win_types.h"

class AppModule {
public:
    AppModule(HINSTANCE instance, HWND creationValue);
    virtual ~AppModule();
    HINSTANCE GetInstance() const { return instance_; }
    HWND GetCreationValue() const { return creationValue_; }
    const std::string& GetModuleFileName() const { return moduleFileName_; }
    // The module the network dialogs load their templates from: the program's own resources.
    HINSTANCE GetResLib() const { return resLib_; }

private:
    HWND creationValue_ = nullptr;
    HINSTANCE instance_ = nullptr;
    std::string moduleFileName_;
    HINSTANCE resLib_ = nullptr;
};

// An object the start-up keeps beside the module object; it holds nothing of use.
class AppReserve {
public:
    virtual ~AppReserve() = default;

private:
    int reserved_ = 0;
};

// Makes the one module object (1), or keeps the one that exists.
int CreateAppModule(HINSTANCE instance, HWND mainFrame);
void DeleteAppModule();
AppModule* GetAppModule();
void CreateAppReserve();
void DeleteAppReserve();

// String values of a file's version information, in one language.
class VersionInfo {
public:
    // The program file's information when path is nullptr or names the program file; other
    // files carry none here.
    explicit VersionInfo(const char* path = nullptr);
    virtual ~VersionInfo() = default;
    // Language row 0 (none), 1 "041104b0" or 2 "040904E4"; 0 and no change for another index.
    int SetLanguage(int index);
    // The value stored under the sub-block path, or nullptr; the text stays valid until the next query.
    const char* GetValue(const std::string& path);
    // The value of key 1 to 12 ("Comments" ... "SpecialBuild") in the language, or "" when none.
    const char* GetString(int keyIndex);
    bool HasVersionBlock() const { return block_.has_value(); }

private:
    int language_ = 0;
    std::string languageText_;
    std::optional<std::map<std::string, std::string>> block_;
    std::optional<std::string> lastValue_;
};

inline constexpr int kVersionKeyFileVersion = 4;
