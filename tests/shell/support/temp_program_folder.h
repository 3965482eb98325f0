#pragma once
// A program folder of its own for a test: the data files copied in, the two sheets whose colour
// tables the game palettes take ("ter32.bmp", "news.bmp", small pictures in the game palette),
// plain map bitmaps (the other sheets in the folder, the work cells, marker and site sheets as
// bitmap resources), the program, resource folder and registry stand-in pointed at it,
// everything put back and removed at the end.
#include <filesystem>
#include <string>

class TempProgramFolder {
public:
    explicit TempProgramFolder(const std::string& name);
    ~TempProgramFolder();
    TempProgramFolder(const TempProgramFolder&) = delete;
    TempProgramFolder& operator=(const TempProgramFolder&) = delete;
    const std::filesystem::path& Path() const { return folder_; }
    // Records the install path in the registry stand-in (the start-up and settings need it).
    void RecordInstallPath() const;
    static void ForgetInstallPath();

private:
    std::filesystem::path folder_;
    std::string saved_;
    std::string savedResources_;
};
