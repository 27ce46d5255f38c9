// WorldImage: one picture slot of the world carousel: the world's picture and, while the world
// is locked, a short text over it.
#pragma once

#include <string>

#include "platform/component.h"

namespace Fennick::Platform {
class GameObject;
class Image;
class RectTransform;
struct Sprite;
}  // namespace Fennick::Platform

namespace Fennick::Framework {
class LocalizeText;
}

namespace Fennick::Menu {

class WorldImage : public Platform::Component {
public:
    struct SceneRefs {
        Platform::Image* image = nullptr;
        Platform::RectTransform* rectTransform = nullptr;
        Platform::GameObject* localizeTextRoot = nullptr;
        Framework::LocalizeText* localizeText = nullptr;
    };

    explicit WorldImage(SceneRefs refs) : _refs(refs) {}

    Platform::RectTransform& RectTransform() const { return *_refs.rectTransform; }
    const SceneRefs& Refs() const { return _refs; }

    void Init(const Platform::Sprite* sprite, bool isUnlocked, const std::string& lockedKey);

private:
    SceneRefs _refs;
};

}  // namespace Fennick::Menu
