/*
 * Fills a StairSetting from one JSON object, key by key; wrong types are reported through the
 * caller's problem, so check that before using the result.
 */
#include "world_rules/stair_setting.h"

namespace Fennick::Level {

StairSetting StairSetting::FromJson(const Json& object, const std::string& path, JsonProblem& problem) {
    StairSetting s;
    JsonFields f(object, path, problem);
    f.String("_stairAnimatorController", s._stairAnimatorController);
    f.String("_stairSound", s._stairSound);
    f.String("_stairOpenSprite", s._stairOpenSprite);
    f.String("_stairCloseSprite", s._stairCloseSprite);
    return s;
}

}  // namespace Fennick::Level
