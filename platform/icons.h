#pragma once
// The pictures behind icon handles (internal to the platform layer).
#include "platform/win_types.h"

#include <QImage>
#include <string>

namespace plat {

// The picture of an icon of LoadIcon; nullptr for any other handle.
const QImage* IconPicture(HICON icon);
// The pictures a static control's text names: "#123" or "123" give the number, any other text
// the name. An empty text names nothing.
std::string BitmapFileForText(const std::string& text); // empty when there is no such bitmap
HICON IconForText(const std::string& text);            // nullptr when there is no such icon

} // namespace plat
