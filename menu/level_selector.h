// LevelSelector: the level list of one world: its background, name and "done / all" counter over
// a scrolling grid of level buttons. The buttons are a pool that grows to the largest world seen
// and is reused for every world.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/component.h"

namespace Fennick::Platform {
class CanvasGroup;
class GameObject;
class Image;
class Scrollbar;
class Text;
}  // namespace Fennick::Platform

namespace Fennick::Framework {
class LocalizeText;
class WorldSetting;
}  // namespace Fennick::Framework

namespace Fennick::Menu {

class LevelOption;

class LevelSelector : public Platform::Component {
public:
    struct SceneRefs {
        Platform::Image* background = nullptr;
        LevelOption* levelOption = nullptr;  // the template, also the pool's first button
        Platform::GameObject* levelOptionRoot = nullptr;
        Platform::CanvasGroup* canvasGroup = nullptr;
        Framework::LocalizeText* worldName = nullptr;
        Platform::Text* completenessText = nullptr;
        Platform::Scrollbar* scrollbar = nullptr;  // its value is the scroll position
    };

    explicit LevelSelector(SceneRefs refs);

    Platform::CanvasGroup& CanvasGroup() const { return *_refs.canvasGroup; }
    float scrollPos() const;
    const std::vector<LevelOption*>& LevelOptions() const { return _levelOptions; }
    const Framework::WorldSetting* ShownWorld() const { return _worldSetting; }
    const SceneRefs& Refs() const { return _refs; }

    void Init(int worldIndex, const Framework::WorldSetting& worldSetting, std::function<void(int)> onLevelSelected);
    void Clear();
    void OverrideScrollPos(float f);

private:
    SceneRefs _refs;
    const Framework::WorldSetting* _worldSetting = nullptr;
    std::vector<LevelOption*> _levelOptions;
    int _shownWorld = -1;
    std::map<int, float> _keptScroll;  // by world, taken when its list is left
};

}  // namespace Fennick::Menu
