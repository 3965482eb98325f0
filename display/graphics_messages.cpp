#include "display/graphics_messages.h"

#include "model/cp932.h"
#include "platform/win_msgbox.h"

namespace {

constexpr const char* kErrorTexts[] = {
    "ビットマップをロードできません。",
    "ビットマップ出力用ディバイスコントキストを準備できません。",
    "ビットマップを描けません。",
    "ディバイスコンテキストを作成できません。",
    "ビットマップを作成できません。",
    "ウィンドウを作成できません。",
    "リソースがありません。",
    "ペンが見つかりません。",
    "フォントを作成できません。",
    "ダイアログを作成できません。",
    "メモリーを確保できません。",
};
constexpr int kFirstId = 22011;

} // namespace

void ShowGraphicsMessage(const std::string& text, const char* caption, GraphicsIcon icon) {
    UINT type = MB_OK;
    if (icon == GraphicsIcon::Warning) type |= MB_ICONEXCLAMATION;
    if (icon == GraphicsIcon::Error) type |= MB_ICONHAND;
    const std::string t = Utf8ToCp932(text);
    const std::string c = Utf8ToCp932(caption != nullptr ? caption : "");
    MessageBox(nullptr, t.c_str(), caption != nullptr ? c.c_str() : nullptr, type);
}

std::string GraphicsErrorText(int string_id) {
    const int i = string_id - kFirstId;
    if (i < 0 || i >= static_cast<int>(std::size(kErrorTexts))) return {};
    return kErrorTexts[i];
}

void ShowGraphicsErrorBox(const char* caption, int code) {
    ShowGraphicsMessage(GraphicsErrorText(21900 + code), caption, GraphicsIcon::None);
}
