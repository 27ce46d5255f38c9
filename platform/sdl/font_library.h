// Fonts for text: a family is found through fontconfig (which falls back silently to another
// family for a name it does not know, so the family it returns is compared with the one asked
// for), a file is opened as given. Each face is opened once and set to the size asked for (a
// CJK face costs megabytes for every copy), and closed again once nothing has been drawn or
// measured with it for a while: a face is held for the language in use, not for every label
// ever laid out (the language buttons name each language in its own font).
//
// Debian's Noto Sans CJK is one collection holding Japanese (face 0), Korean (1) and Simplified
// Chinese (2): ask for the family "Noto Sans CJK SC", or for the file with a face index.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>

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
    // The face's open font set to a pixel size (the em height), or nullptr with a logged error.
    // Every size shares one font: it keeps this size until the next Open of the face.
    _TTF_Font* Open(const FontFace& face, int pixelSize);

    // Closes the faces not given out by Open in the keepSeconds before now (seconds on the
    // caller's clock, which calls this regularly); true when one was closed.
    bool CloseUnused(double now, double keepSeconds);
    std::size_t OpenFaces() const { return _open.size(); }

private:
    _FcConfig* _config = nullptr;
    std::map<std::string, std::optional<FontFile>> _families;
    struct OpenFont {
        _TTF_Font* font = nullptr;
        int size = 0;
        double lastUse = 0;  // the time of the CloseUnused call that found it used
        bool used = true;    // given out since that call
    };
    std::map<std::pair<std::string, int>, OpenFont> _open;
    std::set<std::pair<std::string, int>> _failed;
};

}  // namespace Fennick::Platform
