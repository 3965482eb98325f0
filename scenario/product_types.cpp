/*
 * Loads the production-type records for the editor and writes them back under the header the file
 * already has. ReadProductTypesForEdit fills the caller's buffer and, if there is one, the type
 * combo. WriteProductTypes reads the current header first, then replaces the whole file with that
 * header and the given records.
 */
#include "scenario/product_types.h"

#include <cstdio>
#include <string>

#include "display/text_helpers.h"
#include "platform/codec/cp932.h"
#include "model/data_file_paths.h"
#include "model/game_data.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "platform/win_msgbox.h"
#include "platform/files/safe_file_write.h"

namespace {

constexpr int kMsgCannotOpen = 22001;  // "ファイルをオープンできません。"
constexpr int kMsgCannotWrite = 22003; // "ファイルに書き込みできません。"

// The error box of the file: the string's text with the file's name as caption.
void ShowProductFileError(HWND window, int string_id) {
    MessageBox(window, LoadResString(string_id), kProductFileName, MB_OK);
}

// The header of the file the records are written under: that of the copy read now.
bool ReadHeader(const std::string& path, unsigned char header[kDataFileHeaderSize]) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const bool read = std::fread(header, 1, kDataFileHeaderSize, file) == kDataFileHeaderSize;
    std::fclose(file);
    return read;
}

} // namespace

int ReadProductTypesForEdit(HWND window, ProductTypeRecord* buffer) {
    if (!buffer || !LoadProductTypes(buffer)) return 0;
    // Without a window or its combo the records alone are wanted, and that still counts as
    // success.
    if (!window || !GetDlgItem(window, kProductTypeComboId)) return 1;
    SendDlgItemMessage(window, kProductTypeComboId, CB_RESETCONTENT, 0, 0);
    // Row n stands for record n + kFirstSelectableProductType, and the editor converts rows back
    // that way, so the records go in by ascending number.
    for (int i = kFirstSelectableProductType; i < kProductTypeCount; ++i) {
        const std::string name = FixedFieldToString(buffer[i].name, sizeof buffer[i].name);
        SendDlgItemMessage(window, kProductTypeComboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SendDlgItemMessage(window, kProductTypeComboId, CB_SETCURSEL, 0, 0);
    return 1;
}

int WriteProductTypes(HWND window, const ProductTypeRecord* body) {
    unsigned char header[kDataFileHeaderSize];
    const std::string target = WritableDataPath(kProductFileName);
    // The header must be in memory before the replacement starts, as the file read here may be the
    // one replaced.
    if (!body || target.empty() || !ReadHeader(ProductTypesReadPath(), header)) {
        ShowProductFileError(window, kMsgCannotOpen);
        return 0;
    }
    if (!ReplaceFileContents(target, {{header, sizeof header}, {body, kProductTypeCount * sizeof(ProductTypeRecord)}})) {
        ShowProductFileError(window, kMsgCannotWrite);
        return 0;
    }
    return 1;
}
