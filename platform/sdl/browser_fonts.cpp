/*
 * Finds a packed font by comparing family names without regard to case, and gives the table's
 * first entry when none matches, so the result always holds a file.
 */
#include "platform/sdl/browser_fonts.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/log.h"

namespace Fennick::Platform {

namespace {
// The families the game names, and where the page's package puts their cut-down files.
constexpr std::array<std::pair<const char*, const char*>, 4> Packed{{
    {"Comfortaa", "/fonts/comfortaa.ttf"},
    {"Noto Sans CJK SC", "/fonts/noto-sans-cjk-sc.otf"},
    {"Noto Sans CJK JP", "/fonts/noto-sans-cjk-jp.otf"},
    {"Noto Sans CJK KR", "/fonts/noto-sans-cjk-kr.otf"},
}};

// The sizes are compared first because std::equal reads as many characters from the second string
// as the first has. The casts keep negative char values out of tolower, where they are undefined.
bool SameName(const std::string& a, const char* b) {
    const std::string other(b);
    return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
}  // namespace

std::optional<FontFile> BrowserFontFile(const std::string& family, bool named) {
    for (const auto& [name, file] : Packed)
        if (SameName(family, name)) return FontFile{file, 0, name};
    // The table's order matters here: its first entry is the fallback. The result carries that
    // entry's name, not the requested one.
    const auto& [fallback, file] = Packed.front();
    if (named) Log::Warn("text: font family '{}' is not installed; using '{}' instead", family, fallback);
    return FontFile{file, 0, fallback};
}

}  // namespace Fennick::Platform
