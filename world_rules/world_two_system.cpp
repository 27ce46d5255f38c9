/*
 * Carries objects along the river for a fixed number of steps, then runs the stair step. RiverFlow
 * computes each step on one Board that keeps the results of the steps before, repeats the moves on
 * the object layer and waits while RiverFlowOneStep slides the objects. The two position maps hand
 * the start and end points of the current step from one coroutine to the other. PlayOnBoard runs
 * the same steps with neither layer nor animation.
 */
#include "world_rules/world_two_system.h"

#include <algorithm>

#include "level_model/layer_board.h"
#include "level_model/map_coords.h"
#include "level_model/obj_map_editor.h"
#include "level_model/tile_map_editor.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "world_rules/rule_level.h"
#include "world_rules/stair_step.h"

namespace Fennick::Level {

using Obj::LevelObj;

// _river is filled by position: left, right, up, down, then the step count, which must match the
// field order of RiverRule.
WorldTwoSystem::WorldTwoSystem(Settings settings)
    : _river{std::move(settings.leftAnimatedTilesId), std::move(settings.rightAnimatedTilesId),
             std::move(settings.upAnimatedTilesId), std::move(settings.downAnimatedTilesId), settings.maxFlowStep},
      _singleStepMovingDuration(settings.singleStepMovingDuration),
      _stairSetting(std::move(settings.stairSetting)) {}

std::shared_ptr<WorldSystem> WorldTwoSystem::FromJson(const Json& object, const std::string& path,
                                                      JsonProblem& problem) {
    JsonFields f(object, path, problem);
    Settings s;
    f.IntList("_leftAnimatedTilesId", s.leftAnimatedTilesId);
    f.IntList("_rightAnimatedTilesId", s.rightAnimatedTilesId);
    f.IntList("_upAnimatedTilesId", s.upAnimatedTilesId);
    f.IntList("_downAnimatedTilesId", s.downAnimatedTilesId);
    f.Float("_singleStepMovingDuration", s.singleStepMovingDuration);
    f.Int("_maxFlowStep", s.maxFlowStep);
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

void WorldTwoSystem::OnRunePerformed(const std::vector<Vec3>& performedPositions, RuleLevel& levelManager,
                                     Callback callback) {
    _callback = std::move(callback);
    levelManager.StartRuleTask(RiverFlow(performedPositions, &levelManager));
}

void WorldTwoSystem::PlayOnBoard(Board& board, std::span<const Int2> covered) const {
    std::vector<CellMove> moves;
    for (int step = 0; step < _river.maxFlowStep; ++step) RiverFlowStep(board, _river, moves);
    Helper::StairStepOnBoard(board, covered);
}

Platform::Task<void> WorldTwoSystem::RiverFlow(std::vector<Vec3> performedPositions, RuleLevel* levelManager) {
    _isAnimating = true;
    Editor::ObjMapEditor& objects = *levelManager->ObjMapEditor();
    // The flow is computed on a board of the layers; the layer then takes the same moves, animated.
    Board board = Editor::BoardOfLayers(levelManager->TileMapEditor(), objects);
    // Nothing here empties moves between steps, so RiverFlowStep has to refill it and not append,
    // or earlier moves would be repeated.
    std::vector<CellMove> moves;
    for (int step = 0; step < _river.maxFlowStep; ++step) {
        _movingObjOriginalPosMap.clear();
        _movingObjNewPosMap.clear();
        RiverFlowStep(board, _river, moves);
        // Each move finds its object by the cell it leaves, so the list order matters. With
        // objects at (1, 0) and (2, 0) both going right, the one at (2, 0) should go first, before
        // the other arrives in its cell.
        for (const CellMove& move : moves) {
            LevelObj* obj = objects.GetObjByMapCoord(move.from);
            const Vec3 end = MapCoordToGridPos(move.to.x, move.to.y);
            _movingObjNewPosMap[obj] = end;
            // The start point is read before MoveObj changes the layer, so the glide begins where
            // the object stood.
            _movingObjOriginalPosMap[obj] = obj->Owner().WorldPosition();
            objects.MoveObj(MapCoordToGridPos(move.from.x, move.from.y), end);
        }
        // A step without moves still waits the full step duration, as the glide runs on time
        // alone.
        auto glide = RiverFlowOneStep(levelManager);
        co_await glide;
    }
    auto stairs = Helper::WorldSystem::UpdateStairs(std::move(performedPositions), objects, _stairSetting);
    co_await stairs;
    _isAnimating = false;
    // Moved out first, so a callback that plays another card does not lose the one it stores.
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

Platform::Task<void> WorldTwoSystem::RiverFlowOneStep(RuleLevel* levelManager) {
    const Platform::Engine& engine = levelManager->RuleEngine();
    float t = 0;
    // With a duration of 0.5 and frames of 0.2, t becomes 0.2, 0.4 and 0.6, giving fractions 0.4,
    // 0.8 and, clamped from 1.2, 1. A duration of zero skips the loop and so the division.
    while (t < _singleStepMovingDuration) {
        t += engine.GetClock().DeltaTime();
        const float fraction = std::clamp(t / _singleStepMovingDuration, 0.0f, 1.0f);
        // Both maps must hold the same objects: operator[] would insert a default start point for
        // a missing one.
        for (const auto& [obj, end] : _movingObjNewPosMap)
            obj->Owner().SetWorldPosition(Vec3::Lerp(_movingObjOriginalPosMap[obj], end, fraction));
        co_await Platform::NextFrame();
    }
    // Puts the objects exactly on their end points, also when the loop did not run.
    for (const auto& [obj, end] : _movingObjNewPosMap) obj->Owner().SetWorldPosition(end);
}

}  // namespace Fennick::Level
