// Resources: pictures, sounds, videos and animation controllers of the content, loaded once by
// their path under the content root (Storage::DataPath) and kept for the whole run.
//
// Sprites: "art/a.svg" is the whole picture. A picture may have a side file "art/a.svg.sprite.json":
//   { "pixelsPerUnit": 128, "pivot": [0.5, 0.5], "regions": { "idle0": [x, y, w, h], ... } }
// (pixels from the top-left corner; a region may add its own pivot as [x, y, w, h, px, py]).
// "art/sheet.png#idle0" is a named region, "art/sheet.png#0,0,64,64" a region given in place.
//
// Tiles: a picture path is a one-picture tile; "art/river.tile.json" is a loop:
//   { "frames": ["art/river0.svg", "art/river1.svg"], "fps": 4 }
//
// A missing or unreadable file is logged once and gives null; nothing here throws. Paths that
// leave the content root (absolute, or with "..") are refused the same way.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/engine.h"
#include "platform/media/audio_clip.h"
#include "platform/media/video_clip.h"
#include "platform/render/animator_controller.h"
#include "platform/render/sprite.h"
#include "platform/render/tile.h"

namespace Fennick::Platform {

class Resources : public EngineSystem {
public:
    explicit Resources(Engine& engine) : _engine(engine) {}
    static Resources& Of(Engine& engine) { return engine.System<Resources>(EnginePhase::Animate); }
    void OnFrame(Engine&, float) override {}

    const Sprite* LoadSprite(const std::string& path);
    const Tile* LoadTile(const std::string& path);
    const AudioClip* LoadAudioClip(const std::string& path);
    const VideoClip* LoadVideoClip(const std::string& path);
    const AnimatorController* LoadController(const std::string& path);

    // A sprite made by the program (a region of a loaded texture, a streamed texture), kept
    // under key; a key already in use gives the sprite already there.
    const Sprite* AddSprite(const std::string& key, Sprite sprite);

    // Pixels per unit of pictures without a side file: the world's art is 128 pixels a cell.
    float DefaultPixelsPerUnit() const { return _defaultPixelsPerUnit; }
    void SetDefaultPixelsPerUnit(float ppu) { _defaultPixelsPerUnit = ppu; }

    // The file the path names, or empty (logged) when it leaves the content root.
    std::string FullPath(const std::string& path) const;

private:
    struct SpriteSheet {
        float pixelsPerUnit = 128.0f;
        Vec2 pivot{0.5f, 0.5f};
        std::map<std::string, std::pair<TextureRect, Vec2>> regions;
    };
    const Sprite* LoadWholePicture(const std::string& file);
    const SpriteSheet& Sheet(const std::string& file);
    // The full path of an existing file, or empty after logging why not.
    std::string Existing(const std::string& path) const;

    Engine& _engine;
    float _defaultPixelsPerUnit = 128.0f;
    std::map<std::string, std::unique_ptr<Sprite>> _sprites;  // null: failed, logged once
    std::map<std::string, SpriteSheet> _sheets;
    std::map<std::string, std::unique_ptr<Tile>> _tiles;
    std::map<std::string, std::unique_ptr<AudioClip>> _audio;
    std::map<std::string, std::unique_ptr<VideoClip>> _video;
    std::map<std::string, std::unique_ptr<AnimatorController>> _controllers;
};

}  // namespace Fennick::Platform
