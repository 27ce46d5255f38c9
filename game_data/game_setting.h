// Settings asset of the whole game: the three scene names, the level objects' pulse length and
// the address of the studio's page that the menu's link button opens.
#pragma once

#include <string>

namespace Fennick::Framework {

class GameSetting {
public:
    const std::string& MenuSceneName() const { return _menuSceneName; }
    const std::string& LevelSceneName() const { return _levelSceneName; }
    const std::string& LevelEditorSceneName() const { return _levelEditorSceneName; }
    // Seconds: half to the pulse scale, half back to 1.
    float LevelObjectScaleDuration() const { return _levelObjectScaleDuration; }
    // An http or https address; empty: the menu shows no link button.
    const std::string& SocialPageUrl() const { return _socialPageUrl; }

private:
    friend class CatalogueReader;
    std::string _menuSceneName;
    std::string _levelSceneName;
    std::string _levelEditorSceneName;
    float _levelObjectScaleDuration = 0.0f;
    std::string _socialPageUrl;
};

}  // namespace Fennick::Framework
