/*
 * Loads content by path and keeps each result in a map for its kind, null results included, so a
 * failed path is not tried again. Paths pass through FullPath and Existing before a file is
 * opened. A sprite combines the device's texture with the scale, pivot and regions of its side
 * file, and tiles and controllers get their pictures through LoadSprite, so they share its cache.
 * Entries are never erased, so returned pointers stay valid as long as this object lives.
 */
#include "platform/render/resources.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/json.h"
#include "platform/log.h"

namespace Fennick::Platform {

namespace {
std::string Stem(const std::string& path) { return std::filesystem::path(path).stem().string(); }

bool ReadFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

// "x,y,w,h" with whole numbers.
bool ParseRegion(const std::string& text, TextureRect& rect) {
    // from_chars skips no blanks, so "0, 0,64,64" fails at the second number. A number too large
    // for int fails as well.
    int values[4] = {};
    const char* p = text.data();
    const char* end = p + text.size();
    for (int i = 0; i < 4; ++i) {
        auto [next, ec] = std::from_chars(p, end, values[i]);
        if (ec != std::errc{}) return false;
        p = next;
        if (i < 3) {
            if (p == end || *p != ',') return false;
            ++p;
        }
    }
    // The text must end right after the fourth number, and the size must be positive; x and y may
    // be negative. The caller's rect is written only on success.
    if (p != end || values[2] <= 0 || values[3] <= 0) return false;
    rect = {values[0], values[1], values[2], values[3]};
    return true;
}
}  // namespace

// Compares whole path parts, so "art/a..b.svg" passes while "art/../a.svg" is refused, although it
// would end up inside the root. An empty path is refused too, which leaves the empty result free
// to mean failure.
std::string Resources::FullPath(const std::string& path) const {
    const std::filesystem::path p(path);
    bool escapes = path.empty() || p.is_absolute();
    for (const auto& part : p)
        if (part == "..") escapes = true;
    if (escapes) {
        Log::Error("resources: refused path outside the content root: {}", path);
        return {};
    }
    return Storage::Join(_engine.GetStorage().DataPath(), path);
}

std::string Resources::Existing(const std::string& path) const {
    std::string full = FullPath(path);
    if (full.empty()) return {};
    if (!_engine.GetStorage().Exists(full)) {
        Log::Error("resources: missing file {}", path);
        return {};
    }
    return full;
}

// Gives the side file's data for a picture, reading it at most once. Without a side file the
// defaults are cached, so a later change of the default pixels per unit does not reach pictures
// already loaded.
const Resources::SpriteSheet& Resources::Sheet(const std::string& file) {
    if (auto it = _sheets.find(file); it != _sheets.end()) return it->second;
    SpriteSheet sheet;
    sheet.pixelsPerUnit = _defaultPixelsPerUnit;
    const std::string side = file + ".sprite.json";
    const std::string full = FullPath(side);
    // Asks the storage directly instead of calling Existing, because a side file is optional and
    // its absence must not be logged as an error.
    if (!full.empty() && _engine.GetStorage().Exists(full)) {
        Json j;
        std::string error;
        const auto text = _engine.GetStorage().ReadText(full);
        if (!text || !ParseJson(*text, j, error) || !j.is_object()) {
            Log::Error("resources: {}: not a sprite description: {}", side, text ? error : "cannot read");
        } else {
            float ppu = 0;
            // Zero or negative values are ignored, since Sprite::WorldSize divides by this number.
            if (j.contains("pixelsPerUnit") && ReadFloat(j["pixelsPerUnit"], ppu) && ppu > 0) sheet.pixelsPerUnit = ppu;
            if (j.contains("pivot") && j["pivot"].is_array() && j["pivot"].size() == 2) {
                // ReadFloat leaves its target alone when the entry is not a number, so that
                // coordinate keeps its 0.5.
                ReadFloat(j["pivot"][0], sheet.pivot.x);
                ReadFloat(j["pivot"][1], sheet.pivot.y);
            }
            // Regions come after the sheet's pivot because a region of four numbers takes that
            // pivot. [0, 0, 64, 64, 0.5, 0] brings its own, the middle of the bottom edge.
            if (j.contains("regions") && j["regions"].is_object()) {
                for (const auto& [name, r] : j["regions"].items()) {
                    const bool sized = r.is_array() && (r.size() == 4 || r.size() == 6);
                    bool ok = sized;
                    // Every entry is checked before the get calls below read it. A bad region is
                    // logged and skipped, and the others still load.
                    for (std::size_t i = 0; ok && i < r.size(); ++i) ok = r[i].is_number();
                    if (!ok) {
                        Log::Error("resources: {}: regions.{}: expected [x, y, w, h] or [x, y, w, h, px, py]", side,
                                   name);
                        continue;
                    }
                    const TextureRect rect{r[0].get<int>(), r[1].get<int>(), r[2].get<int>(), r[3].get<int>()};
                    const Vec2 pivot = r.size() == 6 ? Vec2{r[4].get<float>(), r[5].get<float>()} : sheet.pivot;
                    sheet.regions[name] = {rect, pivot};
                }
            }
        }
    }
    // Map nodes do not move, so the returned reference survives later insertions.
    return _sheets.emplace(file, std::move(sheet)).first->second;
}

// Loads the texture once per picture; the sprites cut from it reuse its id. The side file is read
// only after the texture has loaded.
const Sprite* Resources::LoadWholePicture(const std::string& file) {
    if (auto it = _sprites.find(file); it != _sprites.end()) return it->second.get();
    std::unique_ptr<Sprite> sprite;
    if (const std::string full = Existing(file); !full.empty()) {
        GraphicsDevice& graphics = _engine.GetBackend().Graphics();
        const TextureId texture = graphics.LoadTexture(full);
        if (texture != NoTexture) {
            const SpriteSheet& sheet = Sheet(file);
            sprite = std::make_unique<Sprite>();
            sprite->path = file;
            sprite->name = Stem(file);
            sprite->texture = texture;
            sprite->textureSize = graphics.TextureSize(texture);
            sprite->region = {0, 0, sprite->textureSize.x, sprite->textureSize.y};
            sprite->pixelsPerUnit = sheet.pixelsPerUnit;
            sprite->pivot = sheet.pivot;
        }
    }
    return _sprites.emplace(file, std::move(sprite)).first->second.get();
}

// Splits at the first '#': "art/sheet.png#0,0,64,64" becomes the file "art/sheet.png" and the part
// "0,0,64,64". The cache is searched with the full path first, so sprites stored by AddSprite are
// found whatever their key looks like.
const Sprite* Resources::LoadSprite(const std::string& path) {
    if (auto it = _sprites.find(path); it != _sprites.end()) return it->second.get();
    const auto hash = path.find('#');
    if (hash == std::string::npos) return LoadWholePicture(path);

    const std::string file = path.substr(0, hash);
    const std::string part = path.substr(hash + 1);
    std::unique_ptr<Sprite> sprite;
    // If the picture itself failed, its error is already logged, and this path is just cached as
    // null.
    if (const Sprite* whole = LoadWholePicture(file)) {
        const SpriteSheet& sheet = Sheet(file);
        TextureRect rect;
        Vec2 pivot = sheet.pivot;
        std::string name = part;
        bool found = false;
        // A name from the side file wins over reading the part as numbers. A region given as
        // numbers takes the picture's name and the sheet's pivot.
        if (auto r = sheet.regions.find(part); r != sheet.regions.end()) {
            rect = r->second.first;
            pivot = r->second.second;
            found = true;
        } else if (ParseRegion(part, rect)) {
            name = whole->name;
            found = true;
        }
        if (!found) {
            Log::Error("resources: {}: no region named {}", file, part);
        } else {
            // Copying the whole picture carries over the texture, its size and the pixels per
            // unit; only what differs for the region is replaced.
            sprite = std::make_unique<Sprite>(*whole);
            sprite->path = path;
            sprite->name = name;
            sprite->region = rect;
            sprite->pivot = pivot;
        }
    }
    return _sprites.emplace(path, std::move(sprite)).first->second.get();
}

const Sprite* Resources::AddSprite(const std::string& key, Sprite sprite) {
    auto& slot = _sprites[key];
    // A null slot left by a failed load counts as free, so a sprite can still be added under that
    // key.
    if (!slot) {
        slot = std::make_unique<Sprite>(std::move(sprite));
        if (slot->path.empty()) slot->path = key;
    }
    return slot.get();
}

const Tile* Resources::LoadTile(const std::string& path) {
    if (auto it = _tiles.find(path); it != _tiles.end()) return it->second.get();
    std::unique_ptr<Tile> tile;
    if (!path.ends_with(".json")) {
        // A plain picture becomes a tile with one frame and an fps of 0.
        if (const Sprite* sprite = LoadSprite(path)) tile = std::make_unique<Tile>(Tile{path, {sprite}, 0});
    } else if (const std::string full = Existing(path); !full.empty()) {
        const auto text = _engine.GetStorage().ReadText(full);
        Json j;
        std::string error;
        if (!text || !ParseJson(*text, j, error)) {
            Log::Error("resources: {}: {}", path, text ? error : "cannot read");
        } else if (!j.is_object() || !j.contains("frames") || !j["frames"].is_array() || j["frames"].empty()) {
            Log::Error("resources: {}: frames: expected a list of picture paths", path);
        } else {
            tile = std::make_unique<Tile>();
            tile->path = path;
            // A negative fps is raised to 0; without a number the tile keeps its own default.
            if (j.contains("fps") && j["fps"].is_number()) tile->fps = std::max(0.0f, j["fps"].get<float>());
            for (const auto& f : j["frames"]) {
                // Frames that are not strings or fail to load are left out, which shortens the
                // loop. The tile is dropped only when none remain, so a tile returned from here
                // has at least one frame.
                const Sprite* sprite = f.is_string() ? LoadSprite(f.get<std::string>()) : nullptr;
                if (sprite != nullptr) tile->frames.push_back(sprite);
            }
            if (tile->frames.empty()) {
                Log::Error("resources: {}: no frame could be loaded", path);
                tile.reset();
            }
        }
    }
    return _tiles.emplace(path, std::move(tile)).first->second.get();
}

const AudioClip* Resources::LoadAudioClip(const std::string& path) {
    if (auto it = _audio.find(path); it != _audio.end()) return it->second.get();
    std::unique_ptr<AudioClip> clip;
    if (const std::string full = Existing(path); !full.empty()) {
        AudioDevice& audio = _engine.GetBackend().Audio();
        const AudioClipId id = audio.LoadClip(full);
        if (id != NoAudioClip)
            clip = std::make_unique<AudioClip>(AudioClip{path, Stem(path), audio.ClipLength(id), id});
    }
    return _audio.emplace(path, std::move(clip)).first->second.get();
}

// Only checks that the file exists and records its full path; nothing is opened or decoded here.
const VideoClip* Resources::LoadVideoClip(const std::string& path) {
    if (auto it = _video.find(path); it != _video.end()) return it->second.get();
    std::unique_ptr<VideoClip> clip;
    if (const std::string full = Existing(path); !full.empty())
        clip = std::make_unique<VideoClip>(VideoClip{path, full, Stem(path)});
    return _video.emplace(path, std::move(clip)).first->second.get();
}

const AnimatorController* Resources::LoadController(const std::string& path) {
    if (auto it = _controllers.find(path); it != _controllers.end()) return it->second.get();
    std::unique_ptr<AnimatorController> controller;
    if (const std::string full = Existing(path); !full.empty()) {
        const auto text = _engine.GetStorage().ReadText(full);
        Json j;
        std::string error;
        if (!text) {
            Log::Error("resources: cannot read {}", path);
        } else if (!ParseJson(*text, j, error)) {
            Log::Error("animation: {}: {}", path, error);
        } else {
            // The callback sends sprite paths through LoadSprite, so a picture used by both a
            // controller and a tile is loaded once.
            controller = AnimatorController::FromJson(
                j, path, [this](const std::string& sprite) { return LoadSprite(sprite); }, error);
            if (!controller) Log::Error("animation: {}: {}", path, error);
        }
    }
    return _controllers.emplace(path, std::move(controller)).first->second.get();
}

}  // namespace Fennick::Platform
