// Fonts in the browser build: no fontconfig; the page's packed content holds each language's
// font, cut down to the characters the game shows, under one folder.
#pragma once

#include <optional>
#include <string>

#include "platform/sdl/font_library.h"

namespace Fennick::Platform {

// The packed file for a family; an unknown family falls back to the Latin font, with the same
// warning as on the desktop when a family was asked for by name.
std::optional<FontFile> BrowserFontFile(const std::string& family, bool named);

}  // namespace Fennick::Platform
