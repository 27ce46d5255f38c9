/*
 * Turns a requested font into an open SDL_ttf font in two steps: Resolve finds the file and face
 * index, and Open keeps one font for each such pair. Answers are remembered at both steps,
 * failures included, so a missing font is searched for and logged once. The library owns the fonts
 * it hands out, and CloseUnused, which must be called regularly, ends those not asked for lately.
 */
#include "platform/sdl/font_library.h"

#include <SDL_ttf.h>
#ifdef __EMSCRIPTEN__
#include "platform/sdl/browser_fonts.h"
#else
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/log.h"

namespace Fennick::Platform {

namespace {
#ifndef __EMSCRIPTEN__
bool SameFamily(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The families fontconfig gives a match (a font can carry several names).
std::vector<std::string> Families(FcPattern* font) {
    std::vector<std::string> out;
    FcChar8* value = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &value) == FcResultMatch; ++i)
        out.emplace_back(reinterpret_cast<const char*>(value));
    return out;
}
#endif
}  // namespace

FontLibrary::FontLibrary() {
#ifndef __EMSCRIPTEN__
    // This configuration is not made fontconfig's current one, so it is passed to each call that
    // needs it and destroyed here.
    _config = FcInitLoadConfigAndFonts();
    if (_config == nullptr) Log::Error("text: fontconfig did not start; only fonts given as files can be used");
#endif
    if (TTF_Init() != 0) Log::Error("text: SDL_ttf did not start: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit shuts down the library they belong to.
    for (auto& [key, open] : _open) TTF_CloseFont(open.font);
#ifndef __EMSCRIPTEN__
    if (_config != nullptr) FcConfigDestroy(_config);
#endif
    TTF_Quit();
}

std::optional<FontFile> FontLibrary::Resolve(const FontFace& face) {
    if (!face.file.empty()) return FontFile{face.file, face.faceIndex, {}};
    const std::string asked = face.family.empty() ? "sans-serif" : face.family;
    // An empty optional counts as a hit too, so a family that was not found is not looked up
    // again.
    if (auto it = _families.find(asked); it != _families.end()) return it->second;

    std::optional<FontFile> found;
#ifdef __EMSCRIPTEN__
    found = BrowserFontFile(asked, !face.family.empty());
#else
    if (_config != nullptr) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(asked.c_str()));
        // Both substitutions must run before FcFontMatch: they add the configured aliases and fill
        // in the properties left unset.
        FcConfigSubstitute(_config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(_config, pattern, &result);
        FcChar8* file = nullptr;
        int index = 0;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            const auto names = Families(match);
            // The strings belong to the match, so they are copied before it is destroyed below.
            FontFile f{reinterpret_cast<const char*>(file), index, names.empty() ? std::string() : names.front()};
            const bool exact =
                std::any_of(names.begin(), names.end(), [&](const std::string& n) { return SameFamily(n, asked); });
            // An empty family asked for no particular font, so whatever stands in for sans-serif
            // brings no warning.
            if (!exact && !face.family.empty())
                Log::Warn("text: font family '{}' is not installed; using '{}' instead", asked, f.family);
            else if (exact)
                f.family = asked;
            found = f;
        }
        if (match != nullptr) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
#endif
    if (!found) Log::Error("text: no font found for family '{}'", asked);
    _families.emplace(asked, found);
    return found;
}

_TTF_Font* FontLibrary::Open(const FontFace& face, int pixelSize) {
    const auto file = Resolve(face);
    if (!file) return nullptr;
    const int size = std::max(1, pixelSize);
    const auto key = std::make_pair(file->path, file->faceIndex);
    if (auto it = _open.find(key); it != _open.end()) {
        OpenFont& open = it->second;
        open.used = true;
        // A new size empties the font's glyph cache: only when it changes.
        if (open.size != size && TTF_SetFontSize(open.font, size) == 0) open.size = size;
        // The stored size changes only on success, so a mismatch here means the resize failed, and
        // the next Open tries again.
        if (open.size != size) {
            Log::Error("text: cannot size font {} (face {}) at {}: {}", file->path, file->faceIndex, size,
                       TTF_GetError());
            return nullptr;
        }
        return open.font;
    }
    // Keyed by file and face, not size: a font that failed once is not tried at another size.
    if (_failed.contains(key)) return nullptr;
    TTF_Font* font = TTF_OpenFontIndex(file->path.c_str(), size, file->faceIndex);
    if (font == nullptr) {
        Log::Error("text: cannot open font {} (face {}): {}", file->path, file->faceIndex, TTF_GetError());
        _failed.insert(key);
        return nullptr;
    }
    _open.emplace(key, OpenFont{font, size});
    return font;
}

bool FontLibrary::CloseUnused(double now, double keepSeconds) {
    bool closed = false;
    for (auto it = _open.begin(); it != _open.end();) {
        OpenFont& open = it->second;
        // Open has no clock, so it only sets a flag, and the time is stamped here. With
        // keepSeconds 10, a face opened at 95 and first seen at 100 counts from 100: it stays at
        // 109 and closes at 110.
        if (std::exchange(open.used, false)) open.lastUse = now;
        if (open.lastUse + keepSeconds > now) {
            ++it;
            continue;
        }
        TTF_CloseFont(open.font);
        it = _open.erase(it);
        closed = true;
    }
    return closed;
}

}  // namespace Fennick::Platform
