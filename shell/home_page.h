#pragma once
// The home-page command: the web page named by the settings' "HomePage" key, opened with the
// desktop's web opener only when it is a plain web address.
#include <string_view>

#include "platform/win_types.h"

// 1 for an http:// or https:// address with a host name (letters, digits, '-' and '.', an
// optional port) and nothing in it but printable ASCII without spaces.
bool IsOpenableWebAddress(std::string_view address);
// Opens the configured page; a missing or unfit address gets an information box instead.
void OpenHomePage(HWND frame);
