/*
 * Plays a turn's stair flips and reports back when they are done. AnimateTurn stores the callback
 * and starts StairSequence as a level task; _isAnimating blocks interaction until that sequence
 * ends. Both fields outlive a level, so Init has to clear them before the next one is played.
 */
#include "world_rules/world_one_system.h"

#include "world_rules/rule_level.h"
#include "world_rules/stair_step.h"

namespace Fennick::Level {

std::shared_ptr<WorldSystem> WorldOneSystem::FromJson(const Json& object, const std::string& path,
                                                      JsonProblem& problem) {
    JsonFields f(object, path, problem);
    StairSetting stairs;
    if (const Json* s = f.Object("_stairSetting"))
        stairs = StairSetting::FromJson(*s, f.PathOf("_stairSetting"), problem);
    return std::make_shared<WorldOneSystem>(std::move(stairs));
}

void WorldOneSystem::Init(RuleLevel& /*levelManager*/) {
    // A sequence cut off by a scene unload never cleared these; the asset outlives the level.
    _isAnimating = false;
    _callback = nullptr;
}

void WorldOneSystem::AnimateTurn(const TurnSteps& steps, RuleLevel& levelManager, Callback callback) {
    _callback = std::move(callback);
    // The flips are copied into the coroutine, which may outlive steps.
    levelManager.StartRuleTask(StairSequence(steps.stairs, &levelManager));
}

Platform::Task<void> WorldOneSystem::StairSequence(std::vector<TurnSteps::StairFlip> flips, RuleLevel* levelManager) {
    _isAnimating = true;
    if (Editor::ObjMapEditor* layer = levelManager->ObjMapEditor()) {
        auto step = Helper::WorldSystem::UpdateStairs(std::move(flips), *layer, _stairSetting);
        co_await step;
    }
    _isAnimating = false;
    // Moved out before the call, so a callback that starts another turn can store a new one
    // without it being wiped here.
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

}  // namespace Fennick::Level
