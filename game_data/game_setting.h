// Settings asset of the whole game: the three scene names and the level objects' pulse length.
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

private:
    friend class CatalogueReader;
    std::string _menuSceneName;
    std::string _levelSceneName;
    std::string _levelEditorSceneName;
    float _levelObjectScaleDuration = 0.0f;
};

}  // namespace Fennick::Framework
