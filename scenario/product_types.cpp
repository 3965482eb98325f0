#include "scenario/product_types.h"

#include <cstdio>
#include <string>

#include "model/cp932.h"
#include "model/data_file_paths.h"
#include "model/game_data.h"
#include "platform/win_controls.h"
#include "platform/win_dialog.h"
#include "scenario/file_error_box.h"
#include "scenario/safe_file_write.h"

namespace {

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
    if (!window || !GetDlgItem(window, kProductTypeComboId)) return 1;
    SendDlgItemMessage(window, kProductTypeComboId, CB_RESETCONTENT, 0, 0);
    for (int i = kFirstSelectableProductType; i < kProductTypeCount; ++i) {
        const std::string name = FixedFieldToString(buffer[i].name, sizeof buffer[i].name);
        SendDlgItemMessage(window, kProductTypeComboId, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    }
    SendDlgItemMessage(window, kProductTypeComboId, CB_SETCURSEL, 0, 0);
    return 1;
}

int WriteProductTypes(HWND window, const ProductTypeRecord* body) {
    (void)window;
    unsigned char header[kDataFileHeaderSize];
    const std::string target = WritableDataPath(kProductFileName);
    if (!body || target.empty() || !ReadHeader(ProductTypesReadPath(), header)) {
        ShowFileErrorBox(kMsgCannotOpen, kProductFileName);
        return 0;
    }
    if (!ReplaceFileContents(target, {{header, sizeof header}, {body, kProductTypeCount * sizeof(ProductTypeRecord)}})) {
        ShowFileErrorBox(kMsgCannotWrite, kProductFileName);
        return 0;
    }
    return 1;
}
