/*
 * Loads a program-folder picture after checking that the file exists; a failed lookup counts as
 * missing and does not throw.
 */
#include "shell/program_picture.h"

#include <filesystem>
#include <string>

#include "model/program_folder.h"

std::unique_ptr<DibImage> LoadProgramPicture(const char* file) {
    const std::string path = MakeProgramPath(file);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::make_unique<DibImage>();
    return std::make_unique<DibImage>(path.c_str());
}
