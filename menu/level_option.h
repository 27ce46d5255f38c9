// LevelOption: one button of the level list: the level's name on one of three faces (completed,
// playable, locked) with its number. Chosen, it calls back with the level's index; a locked one
// calls what the list gives it for a locked level.
#pragma once

#include <functional>
#include <string>

#include "platform/component.h"

namespace Fennick::Platform {
class Button;
class Image;
class Text;
struct Sprite;
}  // namespace Fennick::Platform

namespace Fennick::Framework {
class LocalizeText;
}

namespace Fennick::Menu {

class LevelOption : public Platform::Cloneable<LevelOption> {
public:
    struct SceneRefs {
        Platform::Image* image = nullptr;
        Platform::Button* button = nullptr;
        Framework::LocalizeText* localizeText = nullptr;
        Platform::Text* number = nullptr;  // "world-level", beside the title; may be empty
    };

    explicit LevelOption(SceneRefs refs) : _refs(refs) {}
    // A copy shows the same face but calls nobody until its Init.
    LevelOption(const LevelOption& other) : Cloneable(other), _refs(other._refs), _id(other._id) {}

    int Id() const { return _id; }
    const SceneRefs& Refs() const { return _refs; }

    void Init(const Platform::Sprite* sprite, bool levelNameNeedTranslate, const std::string& levelName, int id,
              bool enable, std::function<void(int)> onClick);
    void OnClick();
    void SetNumber(const std::string& number);

    void RemapReferences(const Platform::CloneMap& map) override;

private:
    SceneRefs _refs;
    int _id = 0;
    std::function<void(int)> _onClick;
};

}  // namespace Fennick::Menu
