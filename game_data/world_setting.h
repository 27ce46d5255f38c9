// Settings asset of one world: progression flags and texts, menu pictures ("Menu"), and what its
// levels use ("In Level"): tiles, object settings, backgrounds, decorations, the rule, the levels
// and the sounds. Pictures, clips, sounds and videos are paths under content/.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/color.h"
#include "game_data/json_fields.h"
#include "game_data/level_obj_setting.h"
#include "game_data/level_setting.h"

namespace Fennick::Level {
class WorldSystem;
}

namespace Fennick::Framework {

class WorldSetting {
public:
    WorldSetting() = default;
    WorldSetting(const WorldSetting&) = delete;
    WorldSetting& operator=(const WorldSetting&) = delete;
    WorldSetting(WorldSetting&&) = default;
    WorldSetting& operator=(WorldSetting&&) = default;

    bool DefaultUnlock() const { return _defaultUnlock; }
    bool DefaultComplete() const { return _defaultComplete; }
    int UnlockNextWorldRequiredLevelCount() const { return _unlockNextWorldRequiredLevelCount; }
    int UnlockLevelCount() const { return _unlockLevelCount; }
    const std::string& WorldName() const { return _worldName; }
    Color WorldColor() const { return _worldColor; }
    const std::string& LevelSavePath() const { return _levelSavePath; }
    const std::string& StoryVideoNameKey() const { return _storyVideoNameKey; }
    const std::string& WorldLockedDescriptionKey() const { return _worldLockedDescriptionKey; }
    const std::string& StoryVideoLockedDescriptionKey() const { return _storyVideoLockedDescriptionKey; }

    // Menu
    const ContentPath& MenuWorldSelectionBackground() const { return _menuWorldSelectionBackground; }
    const ContentPath& MenuWorldSelectionBackgroundLock() const { return _menuWorldSelectionBackgroundLock; }
    const ContentPath& MenuLevelSelectionBackground() const { return _menuLevelSelectionBackground; }
    const ContentPath& MenuLevelSelectionButton() const { return _menuLevelSelectionButton; }
    const ContentPath& MenuLevelSelectionButtonComplete() const { return _menuLevelSelectionButtonComplete; }
    const ContentPath& MenuLevelSelectionButtonLock() const { return _menuLevelSelectionButtonLock; }
    const ContentPath& MenuStoryLock() const { return _menuStoryLock; }
    const ContentPath& MenuStoryUnlocked() const { return _menuStoryUnlocked; }

    // In Level
    const std::vector<ContentPath>& Tiles() const { return _tiles; }
    const std::vector<Level::Obj::LevelObjSetting>& LevelObjs() const { return _levelObjs; }
    const std::vector<ContentPath>& Backgrounds() const { return _backgrounds; }
    // Animation clips; only a clip's name (Level::AssetName) is used, as the state to play.
    const std::vector<ContentPath>& BackgroundObjs() const { return _backgroundObjs; }
    const ContentPath& BackgroundObjAnimatorController() const { return _backgroundObjAnimatorController; }
    // The rule object; null when the catalogue was read without a rule registry.
    Level::WorldSystem* WorldSystem() const { return _worldSystem.get(); }
    // The rule's entry as written: "$type" and the rule's own fields.
    const std::string& WorldSystemType() const { return _worldSystemType; }
    const Level::Json& WorldSystemJson() const { return _worldSystemJson; }
    const std::vector<LevelSetting>& Levels() const { return _levels; }
    // The levels that complete the world: all but its challenges.
    int LevelCountWithoutChallenges() const {
        int count = 0;
        for (const LevelSetting& level : _levels) count += level.Challenge() ? 0 : 1;
        return count;
    }
    const ContentPath& GrowSound() const { return _growSound; }
    const ContentPath& ShrinkSound() const { return _shrinkSound; }
    const ContentPath& BackgroundMusic() const { return _backgroundMusic; }
    const ContentPath& LoseSound() const { return _loseSound; }
    // Empty: the world has no story video.
    const ContentPath& StoryVideo() const { return _storyVideo; }

    // Entries 0 and 1 of LevelObjs (a read catalogue always has both).
    const Level::Obj::LevelObjSetting& StartPoint() const { return _levelObjs.at(0); }
    const Level::Obj::LevelObjSetting& EndPoint() const { return _levelObjs.at(1); }

    // The world file this entry was read from, under content/.
    const ContentPath& SourceFile() const { return _sourceFile; }

private:
    friend class CatalogueReader;
    friend class WorldSettings;

    bool _defaultUnlock = false;
    bool _defaultComplete = false;
    int _unlockNextWorldRequiredLevelCount = 0;
    int _unlockLevelCount = 0;
    std::string _worldName;
    Color _worldColor{};
    std::string _levelSavePath;
    std::string _storyVideoNameKey;
    std::string _worldLockedDescriptionKey;
    std::string _storyVideoLockedDescriptionKey;

    ContentPath _menuWorldSelectionBackground;
    ContentPath _menuWorldSelectionBackgroundLock;
    ContentPath _menuLevelSelectionBackground;
    ContentPath _menuLevelSelectionButton;
    ContentPath _menuLevelSelectionButtonComplete;
    ContentPath _menuLevelSelectionButtonLock;
    ContentPath _menuStoryLock;
    ContentPath _menuStoryUnlocked;

    std::vector<ContentPath> _tiles;
    std::vector<Level::Obj::LevelObjSetting> _levelObjs;
    std::vector<ContentPath> _backgrounds;
    std::vector<ContentPath> _backgroundObjs;
    ContentPath _backgroundObjAnimatorController;
    std::shared_ptr<Level::WorldSystem> _worldSystem;
    std::string _worldSystemType;
    Level::Json _worldSystemJson;
    std::vector<LevelSetting> _levels;
    ContentPath _growSound;
    ContentPath _shrinkSound;
    ContentPath _backgroundMusic;
    ContentPath _loseSound;
    ContentPath _storyVideo;

    ContentPath _sourceFile;
};

}  // namespace Fennick::Framework
