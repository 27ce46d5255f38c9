/*
 * Plays the river part of a turn that the board has already computed, then its stair changes.
 * AnimateTurn stores the callback and starts RiverFlow as a task. For each flow step, RiverFlow
 * moves the objects in the object layer and records their start and end positions in two maps,
 * which RiverFlowOneStep reads to glide them frame by frame. CanInteract stays false from the
 * task's start until the stairs are done.
 */
#include "world_rules/world_two_system.h"

#include <algorithm>

#include "board/map_coords.h"
#include "level_model/obj_map_editor.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "world_rules/rule_level.h"
#include "world_rules/stair_step.h"

namespace Fennick::Level {

using Obj::LevelObj;

WorldTwoSystem::WorldTwoSystem(Settings settings)
    : _river{std::move(settings.leftAnimatedTilesId), std::move(settings.rightAnimatedTilesId),
             std::move(settings.upAnimatedTilesId), std::move(settings.downAnimatedTilesId), settings.maxFlowStep},
      _singleStepMovingDuration(settings.singleStepMovingDuration),
      _stairSetting(std::move(settings.stairSetting)) {}

std::shared_ptr<WorldSystem> WorldTwoSystem::FromJson(const Json& object, const std::string& path,
                                                      JsonProblem& problem) {
    // TurnRule parses the river fields; if it yields no river, an empty rule with default values
    // stands in.
    RiverRule river = TurnRule::FromJson(TypeName, object, path, problem).river.value_or(RiverRule{});
    JsonFields f(object, path, problem);
    Settings s;
    s.leftAnimatedTilesId = std::move(river.leftTiles);
    s.rightAnimatedTilesId = std::move(river.rightTiles);
    s.upAnimatedTilesId = std::move(river.upTiles);
    s.downAnimatedTilesId = std::move(river.downTiles);
    s.maxFlowStep = river.maxFlowStep;
    f.Float("_singleStepMovingDuration", s.singleStepMovingDuration);
    if (const Json* stairs = f.Object("_stairSetting"))
        s.stairSetting = StairSetting::FromJson(*stairs, f.PathOf("_stairSetting"), problem);
    return std::make_shared<WorldTwoSystem>(std::move(s));
}

void WorldTwoSystem::Init(RuleLevel& /*levelManager*/) {
    // The asset outlives every level; a flow cut off by a scene unload left these behind.
    _isAnimating = false;
    _callback = nullptr;
    _movingObjNewPosMap.clear();
    _movingObjOriginalPosMap.clear();
}

void WorldTwoSystem::AnimateTurn(const TurnSteps& steps, RuleLevel& levelManager, Callback callback) {
    _callback = std::move(callback);
    levelManager.StartRuleTask(RiverFlow(steps.flows, steps.stairs, &levelManager));
}

// The lists are taken by value because the coroutine runs on over later frames, while AnimateTurn
// only holds a reference to the steps.
Platform::Task<void> WorldTwoSystem::RiverFlow(std::vector<std::vector<CellMove>> flows,
                                               std::vector<TurnSteps::StairFlip> stairs, RuleLevel* levelManager) {
    _isAnimating = true;
    Editor::ObjMapEditor& objects = *levelManager->ObjMapEditor();
    for (const std::vector<CellMove>& moves : flows) {
        _movingObjOriginalPosMap.clear();
        _movingObjNewPosMap.clear();
        for (const CellMove& move : moves) {
            // The lookup sees the layer as left by earlier moves of this step, so the order of
            // moves matters.
            LevelObj* obj = objects.GetObjByMapCoord(move.from);
            const Vec3 end = MapCoordToGridPos(move.to.x, move.to.y);
            _movingObjNewPosMap[obj] = end;
            _movingObjOriginalPosMap[obj] = obj->Owner().WorldPosition();
            objects.MoveObj(MapCoordToGridPos(move.from.x, move.from.y), end);
        }
        auto glide = RiverFlowOneStep(levelManager);
        co_await glide;
    }
    auto step = Helper::WorldSystem::UpdateStairs(std::move(stairs), objects, _stairSetting);
    co_await step;
    _isAnimating = false;
    // The member is emptied and the flag lowered before the call, so a callback that starts
    // another turn keeps its new callback.
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

Platform::Task<void> WorldTwoSystem::RiverFlowOneStep(RuleLevel* levelManager) {
    const Platform::Engine& engine = levelManager->RuleEngine();
    float t = 0;
    // With a duration of 0 the loop is skipped, which also avoids dividing by zero. At 0.5 seconds
    // and frames of 0.2, the fractions are 0.4, 0.8 and 1.2 clamped to 1.
    while (t < _singleStepMovingDuration) {
        t += engine.GetClock().DeltaTime();
        const float fraction = std::clamp(t / _singleStepMovingDuration, 0.0f, 1.0f);
        for (const auto& [obj, end] : _movingObjNewPosMap)
            obj->Owner().SetWorldPosition(Vec3::Lerp(_movingObjOriginalPosMap[obj], end, fraction));
        co_await Platform::NextFrame();
    }
    // Sets the exact end positions, also when the loop never ran.
    for (const auto& [obj, end] : _movingObjNewPosMap) obj->Owner().SetWorldPosition(end);
}

}  // namespace Fennick::Level
