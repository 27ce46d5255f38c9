// What the game manager calls on the controller of the scene it has just loaded. The menu, the
// level manager and the level editor implement these, so the framework need not know them.
#pragma once

namespace Fennick::Framework {

class WorldSetting;
class LevelSetting;

class MenuController {
public:
    virtual ~MenuController() = default;
    virtual void Init(bool showStartingVideo, bool openLevelSelector, float levelSelectorScrollPos, int worldIndex,
                      bool showWorldVideo) = 0;
    // Where the level list is scrolled to, remembered when a level is entered.
    virtual float CurLevelSelectorScrollPos() const = 0;
};

class LevelController {
public:
    virtual ~LevelController() = default;
    virtual void Init(const WorldSetting& worldSetting, const LevelSetting& levelSetting) = 0;
};

class EditorController {
public:
    virtual ~EditorController() = default;
    virtual void Init(const WorldSetting& worldSetting) = 0;
};

}  // namespace Fennick::Framework
