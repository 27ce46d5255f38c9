#include "world_rules/world_two_system.h"

#include <algorithm>

#include "level_model/map_coords.h"
#include "level_model/obj_map_editor.h"
#include "level_model/tile_map_editor.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "world_rules/rule_level.h"
#include "world_rules/stair_step.h"

namespace Fennick::Level {

using Obj::LevelObj;

namespace {

bool Holds(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

int TileIdAt(const Editor::TileMapEditor& tiles, int x, int y) {
    const auto& rows = tiles.TileId();
    if (y < 0 || static_cast<std::size_t>(y) >= rows.size()) return -1;
    const auto& row = rows[static_cast<std::size_t>(y)];
    if (x < 0 || static_cast<std::size_t>(x) >= row.size()) return -1;
    return row[static_cast<std::size_t>(x)];
}

}  // namespace

WorldTwoSystem::WorldTwoSystem(Settings settings)
    : _leftAnimatedTilesId(std::move(settings.leftAnimatedTilesId)),
      _rightAnimatedTilesId(std::move(settings.rightAnimatedTilesId)),
      _upAnimatedTilesId(std::move(settings.upAnimatedTilesId)),
      _downAnimatedTilesId(std::move(settings.downAnimatedTilesId)),
      _singleStepMovingDuration(settings.singleStepMovingDuration),
      _maxFlowStep(settings.maxFlowStep),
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
    _checkedLevelObjs.clear();
    _movingObjNewPosMap.clear();
    _movingObjOriginalPosMap.clear();
}

void WorldTwoSystem::OnRunePerformed(const std::vector<Vec3>& performedPositions, RuleLevel& levelManager,
                                     Callback callback) {
    _callback = std::move(callback);
    levelManager.StartRuleTask(RiverFlow(performedPositions, &levelManager));
}

Platform::Task<void> WorldTwoSystem::RiverFlow(std::vector<Vec3> performedPositions, RuleLevel* levelManager) {
    _isAnimating = true;
    const Int2 size = levelManager->MapSize();
    for (int step = 0; step < _maxFlowStep; ++step) {
        _movingObjOriginalPosMap.clear();
        _movingObjNewPosMap.clear();
        _checkedLevelObjs.clear();
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y) TryAddToMovingObjMap(*levelManager, x, y);
        auto glide = RiverFlowOneStep(levelManager);
        co_await glide;
    }
    auto stairs =
        Helper::WorldSystem::UpdateStairs(std::move(performedPositions), *levelManager->ObjMapEditor(), _stairSetting);
    co_await stairs;
    _isAnimating = false;
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

void WorldTwoSystem::TryAddToMovingObjMap(RuleLevel& levelManager, int x, int y) {
    Editor::ObjMapEditor& objects = *levelManager.ObjMapEditor();
    LevelObj* item = objects.GetObjByMapCoord({x, y});
    if (item == nullptr || !_checkedLevelObjs.insert(item).second) return;

    const Editor::TileMapEditor& tiles = *levelManager.TileMapEditor();
    const int id = TileIdAt(tiles, x, y);
    if (id < 0 || !IsRiverTiled(id)) return;

    const Int2 target = FlowTarget(id, x, y);
    if (!IsInsideMap(target, levelManager.MapSize())) return;
    const int targetId = TileIdAt(tiles, target.x, target.y);
    if (targetId < 0 || !IsRiverTiled(targetId)) return;

    // The object in the way moves on first, so a line flowing into one free cell moves together.
    if (LevelObj* inTheWay = objects.GetObjByMapCoord(target);
        inTheWay != nullptr && !_movingObjNewPosMap.contains(inTheWay))
        TryAddToMovingObjMap(levelManager, target.x, target.y);
    if (objects.GetObjByMapCoord(target) != nullptr) return;

    _movingObjNewPosMap[item] = MapCoordToGridPos(target.x, target.y);
    _movingObjOriginalPosMap[item] = item->Owner().WorldPosition();
    objects.MoveObj(MapCoordToGridPos(x, y), MapCoordToGridPos(target.x, target.y));
}

Platform::Task<void> WorldTwoSystem::RiverFlowOneStep(RuleLevel* levelManager) {
    const Platform::Engine& engine = levelManager->RuleEngine();
    float t = 0;
    while (t < _singleStepMovingDuration) {
        t += engine.GetClock().DeltaTime();
        const float fraction = std::clamp(t / _singleStepMovingDuration, 0.0f, 1.0f);
        for (const auto& [obj, end] : _movingObjNewPosMap)
            obj->Owner().SetWorldPosition(Vec3::Lerp(_movingObjOriginalPosMap[obj], end, fraction));
        co_await Platform::NextFrame();
    }
    for (const auto& [obj, end] : _movingObjNewPosMap) obj->Owner().SetWorldPosition(end);
}

bool WorldTwoSystem::IsRiverTiled(int tileId) const {
    return Holds(_leftAnimatedTilesId, tileId) || Holds(_rightAnimatedTilesId, tileId) ||
           Holds(_upAnimatedTilesId, tileId) || Holds(_downAnimatedTilesId, tileId);
}

Int2 WorldTwoSystem::FlowTarget(int tileId, int x, int y) const {
    if (Holds(_leftAnimatedTilesId, tileId)) return {x - 1, y};
    if (Holds(_upAnimatedTilesId, tileId)) return {x, y - 1};
    if (Holds(_rightAnimatedTilesId, tileId)) return {x + 1, y};
    return {x, y + 1};
}

}  // namespace Fennick::Level
