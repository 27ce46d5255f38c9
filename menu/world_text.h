// WorldText: one caption slot of the world carousel: the chapter and the world's name.
#pragma once

#include <string>

#include "platform/component.h"

namespace Fennick::Platform {
class RectTransform;
}

namespace Fennick::Framework {
class LocalizeText;
}

namespace Fennick::Menu {

class WorldText : public Platform::Component {
public:
    struct SceneRefs {
        Platform::RectTransform* rectTransform = nullptr;
        Framework::LocalizeText* worldName = nullptr;
        Framework::LocalizeText* chapterText = nullptr;
    };

    explicit WorldText(SceneRefs refs) : _refs(refs) {}

    Platform::RectTransform& RectTransform() const { return *_refs.rectTransform; }
    const SceneRefs& Refs() const { return _refs; }

    // chapter is the zero-based world index: the first world's key is "Chapter0".
    void SetChapterText(int chapter);
    void SetWorldNameText(const std::string& worldName);

private:
    SceneRefs _refs;
};

}  // namespace Fennick::Menu
