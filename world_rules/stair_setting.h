// StairSetting: the stair animation, sound and pictures that a rule hands to the stair step.
// Paths under content/, resolved by the engine's resource cache where they are used.
#pragma once

#include <string>

#include "game_data/content_path.h"
#include "game_data/json_fields.h"

namespace Fennick::Level {

class StairSetting {
public:
    StairSetting() = default;
    StairSetting(ContentPath animatorController, ContentPath sound, ContentPath openSprite, ContentPath closeSprite)
        : _stairAnimatorController(std::move(animatorController)),
          _stairSound(std::move(sound)),
          _stairOpenSprite(std::move(openSprite)),
          _stairCloseSprite(std::move(closeSprite)) {}

    // Given to a stair while it moves; it has the triggers "Open" and "Close".
    const ContentPath& StairAnimatorController() const { return _stairAnimatorController; }
    // Played once when stairs change.
    const ContentPath& StairSound() const { return _stairSound; }
    const ContentPath& OpenSprite() const { return _stairOpenSprite; }
    const ContentPath& CloseSprite() const { return _stairCloseSprite; }

    // Reads {"_stairAnimatorController", "_stairSound", "_stairOpenSprite", "_stairCloseSprite"}
    // (each a path; missing keys stay empty). On a wrong type the problem names the field.
    static StairSetting FromJson(const Json& object, const std::string& path, JsonProblem& problem);

private:
    ContentPath _stairAnimatorController;
    ContentPath _stairSound;
    ContentPath _stairOpenSprite;
    ContentPath _stairCloseSprite;
};

}  // namespace Fennick::Level
