/*
 * Checks the configured home page address and either hands it to the desktop to open or shows an
 * information box. The check runs from coarse to fine: every byte first, then the scheme, then the
 * host and optional port cut out of the rest. Path, query and fragment get no check beyond the one
 * on bytes.
 */
#include "shell/home_page.h"

#include <string>

#include "platform/codec/cp932.h"
#include "platform/win_msgbox.h"
#include "platform/win_resources.h"
#include "platform/win_system.h"
#include "platform/win_window.h"
#include "shell/settings.h"

namespace {

constexpr int kTitleString = 2;
constexpr const char* kNoAddressText =
    "ホームページのアドレスが設定されていないか、正しくありません。"
    "設定ファイルの HomePage に http:// または https:// で始まるアドレスを書いてください。";

// Only the text is folded to lower case, so the prefix must be passed in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

bool IsHostChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Without a colon, find gives npos and substr takes the whole text as host. A user name before the
// host fails, since '@' is neither a host character nor a digit.
bool IsHostAndPort(std::string_view authority) {
    const size_t colon = authority.find(':');
    const std::string_view host = authority.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host)
        if (!IsHostChar(c)) return false;
    if (colon == std::string_view::npos) return true;
    const std::string_view port = authority.substr(colon + 1);
    if (port.empty() || port.size() > 5) return false;
    for (char c : port)
        if (c < '0' || c > '9') return false;
    return true;
}

} // namespace

bool IsOpenableWebAddress(std::string_view address) {
    // Where char is signed, bytes from 0x80 up are negative and caught by the first comparison;
    // where it is unsigned, the second catches them.
    for (char c : address)
        if (c <= ' ' || c >= 0x7F) return false; // control characters, spaces and non-ASCII bytes
    std::string_view rest;
    if (StartsWithNoCase(address, "https://")) rest = address.substr(8);
    else if (StartsWithNoCase(address, "http://")) rest = address.substr(7);
    else return false;
    // The authority ends at the first of these characters, or at the end of the text:
    // "host:8080/a?b" leaves "host:8080".
    return IsHostAndPort(rest.substr(0, rest.find_first_of("/?#")));
}

void OpenHomePage(HWND frame) {
    const std::string& address = GetHomePageSetting();
    if (IsOpenableWebAddress(address)) {
        ShellExecute(frame, "open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        return;
    }
    char title[256];
    LoadString(nullptr, kTitleString, title, sizeof title);
    MessageBox(frame, Utf8ToCp932(kNoAddressText).c_str(), title, MB_OK | MB_ICONINFORMATION);
}
