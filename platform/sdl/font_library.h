// Fonts for text: a family is found through fontconfig (which falls back silently to another
// family for a name it does not know, so the family it returns is compared with the one asked
// for), a file is opened as given; open fonts are kept per file, face and pixel size.
//
// Debian's Noto Sans CJK is one collection holding Japanese (face 0), Korean (1) and Simplified
// Chinese (2): ask for the family "Noto Sans CJK SC", or for the file with a face index.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "platform/devices.h"

struct _TTF_Font;
struct _FcConfig;

namespace Fennick::Platform {

struct FontFile {
    std::string path;
    int faceIndex = 0;
    std::string family;  // what fontconfig calls it; empty for a font given as a file
};

class FontLibrary {
public:
    FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary();

    // The file and face for a font. A family that fontconfig does not have resolves to its
    // fallback with a warning (once per family); nothing at all resolves to nullopt.
    std::optional<FontFile> Resolve(const FontFace& face);
    // An open font at a pixel size (the em height), or nullptr with a logged error.
    _TTF_Font* Open(const FontFace& face, int pixelSize);

private:
    _FcConfig* _config = nullptr;
    std::map<std::string, std::optional<FontFile>> _families;
    std::map<std::tuple<std::string, int, int>, _TTF_Font*> _open;
    std::set<std::tuple<std::string, int, int>> _failed;
};

}  // namespace Fennick::Platform
