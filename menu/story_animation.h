// StoryAnimation: one entry of the story browser: the world's still picture, the image that shows
// the running video in its place, the story's title and, while the world is not complete, the
// locked text.
#pragma once

#include <string>

#include "platform/component.h"

namespace Fennick::Platform {
class GameObject;
class Image;
class RectTransform;
class VideoPlayer;
struct Sprite;
}  // namespace Fennick::Platform

namespace Fennick::Framework {
class LocalizeText;
}

namespace Fennick::Menu {

class StoryAnimation : public Platform::Cloneable<StoryAnimation> {
public:
    struct SceneRefs {
        Platform::GameObject* rawImage = nullptr;  // a raw image; the video shows there
        Platform::RectTransform* rect = nullptr;
        Platform::Image* firstFrameImage = nullptr;
        Platform::RectTransform* firstFrameImageRect = nullptr;
        Platform::GameObject* playButton = nullptr;
        Framework::LocalizeText* worldName = nullptr;
        Platform::GameObject* lockDescriptionRoot = nullptr;
        Framework::LocalizeText* lockDescription = nullptr;
    };

    StoryAnimation() = default;
    explicit StoryAnimation(SceneRefs refs) : _refs(refs) {}

    void Init(bool canPlay, const Platform::Sprite* sprite, const std::string& worldNameKey,
              const std::string& lockDescriptionKey);
    void SetFirstFrameImage(const Platform::Sprite* sprite);
    void SetWorldNameKey(const std::string& key);
    // The video takes the still picture's place, and back.
    void OnPlay();
    void OnPlayFinished();
    // Every entry's video image shows the browser's one player.
    void SetVideoSource(Platform::VideoPlayer* player);

    Platform::RectTransform& Rect() const { return *_refs.rect; }
    Platform::RectTransform& FirstFrameImageRect() const { return *_refs.firstFrameImageRect; }
    const SceneRefs& Refs() const { return _refs; }
    // What the entry shows: the still picture or the video.
    bool IsShowingVideo() const;

    void RemapReferences(const Platform::CloneMap& map) override;

private:
    SceneRefs _refs;
};

}  // namespace Fennick::Menu
