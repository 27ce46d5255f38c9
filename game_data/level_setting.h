// Settings asset of one level: its uid, name, level file, unlock flag and tutorial pages.
#pragma once

#include <string>
#include <vector>

#include "game_data/content_path.h"

namespace Fennick::Framework {

using Level::ContentPath;

// A text file of the content, by path; its asset name is the file name up to the first dot.
struct TextAsset {
    ContentPath path;
    bool Empty() const { return path.empty(); }
    std::string Name() const { return Level::AssetName(path); }
};

class LevelSetting {
public:
    // The level's identity in the player save; 0 or below: none yet.
    int Uid() const { return _uid; }
    void SetUid(int value) { _uid = value; }
    const std::string& LevelName() const { return _levelName; }
    bool LevelNameNeedTranslate() const { return _levelNameNeedTranslate; }
    const TextAsset& LevelText() const { return _levelText; }
    bool DefaultUnlock() const { return _defaultUnlock; }
    // A challenge for players who completed the world: listed after the world's levels, open once
    // the world is completed, and not one of the levels that complete it.
    bool Challenge() const { return _challenge; }
    // UI templates by name; empty: none.
    const ContentPath& StaticTutorialUI() const { return _staticTutorialUI; }
    const std::vector<ContentPath>& TutorialUI() const { return _tutorialUI; }

    // What the level is called before translation: LevelName, or the level file's name when
    // LevelName is empty. A localization key when LevelNameNeedTranslate is set.
    std::string NameOrFileName() const { return _levelName.empty() ? _levelText.Name() : _levelName; }

private:
    friend class CatalogueReader;
    // Level
    int _uid = 0;
    std::string _levelName;
    bool _levelNameNeedTranslate = false;
    TextAsset _levelText;
    bool _defaultUnlock = false;
    bool _challenge = false;
    // Tutorial
    ContentPath _staticTutorialUI;
    std::vector<ContentPath> _tutorialUI;
};

}  // namespace Fennick::Framework
