// What the game manager calls on the controller of the scene it has just loaded. The menu, the
// level manager and the level editor implement these, so the framework need not know them.
#pragma once

#include <stdexcept>
#include <string>

namespace Fennick::Framework {

class WorldSetting;
class LevelSetting;
struct PlayerLevel;

// Escape steps back one screen: each controller says whether it took the key (a screen closed, a
// question asked) or has nothing to step back to, and the game then quits.
class BackStep {
public:
    virtual ~BackStep() = default;
    virtual bool StepBack() { return false; }
};

class MenuController : public BackStep {
public:
    virtual void Init(bool showStartingVideo, bool openLevelSelector, float levelSelectorScrollPos, int worldIndex,
                      bool showWorldVideo) = 0;
    // Where the level list is scrolled to, remembered when a level is entered.
    virtual float CurLevelSelectorScrollPos() const = 0;
    // Back from one of the player's own levels: their list is shown (after Init).
    virtual void OpenPlayerLevels() {}
};

// A level file that cannot be set up; what() names the file and the reason.
class LevelRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelController : public BackStep {
public:
    // Throws LevelRefused when the level's file is refused.
    virtual void Init(const WorldSetting& worldSetting, const LevelSetting& levelSetting) = 0;
    // One of the player's own levels; throws LevelRefused when the world refuses it.
    virtual void InitPlayerLevel(const WorldSetting& worldSetting, const PlayerLevel& level) {
        (void)worldSetting;
        (void)level;
        throw LevelRefused("this scene plays no player's level");
    }
};

// The editor takes no step back of its own: Escape quits through its question about unsaved work.
class EditorController : public BackStep {
public:
    virtual void Init(const WorldSetting& worldSetting) = 0;
    // After Init: opens a level file of the player's level folder for editing.
    virtual void OpenLevelFile(const std::string& path) { (void)path; }
};

}  // namespace Fennick::Framework
