// WorldTwoSystem: the second world's rule. After a card the river carries every object standing on
// a river tile one cell per step along the tile's current, then the stairs next to the card's
// cells open or close.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/int2.h"
#include "platform/task.h"
#include "world_rules/stair_setting.h"
#include "world_rules/world_system.h"

namespace Fennick::Level::Obj {
class LevelObj;
}

namespace Fennick::Level {

class WorldTwoSystem : public WorldSystem {
public:
    // Its name in a world file's "_worldSystem": {"$type": ...}.
    static constexpr const char* TypeName = "WorldTwoSystem";

    struct Settings {
        std::vector<int> leftAnimatedTilesId;   // x - 1
        std::vector<int> rightAnimatedTilesId;  // x + 1
        std::vector<int> upAnimatedTilesId;     // y - 1, the row above
        std::vector<int> downAnimatedTilesId;   // y + 1, the row below
        float singleStepMovingDuration = 0.5f;  // seconds
        int maxFlowStep = 0;
        StairSetting stairSetting;
    };

    WorldTwoSystem() = default;
    explicit WorldTwoSystem(Settings settings);

    // The rule's own fields: "_leftAnimatedTilesId", "_rightAnimatedTilesId", "_upAnimatedTilesId",
    // "_downAnimatedTilesId" (tile ids), "_singleStepMovingDuration" (seconds), "_maxFlowStep",
    // "_stairSetting" (StairSetting::FromJson).
    static std::shared_ptr<WorldSystem> FromJson(const Json& object, const std::string& path, JsonProblem& problem);

    const std::vector<int>& LeftAnimatedTilesId() const { return _leftAnimatedTilesId; }
    const std::vector<int>& RightAnimatedTilesId() const { return _rightAnimatedTilesId; }
    const std::vector<int>& UpAnimatedTilesId() const { return _upAnimatedTilesId; }
    const std::vector<int>& DownAnimatedTilesId() const { return _downAnimatedTilesId; }
    float SingleStepMovingDuration() const { return _singleStepMovingDuration; }
    int MaxFlowStep() const { return _maxFlowStep; }
    const StairSetting& Stairs() const { return _stairSetting; }

    void Init(RuleLevel& levelManager) override;
    void OnRunePerformed(const std::vector<Vec3>& performedPositions, RuleLevel& levelManager,
                         Callback callback) override;
    bool CanInteract() const override { return !_isAnimating; }

private:
    Platform::Task<void> RiverFlow(std::vector<Vec3> performedPositions, RuleLevel* levelManager);
    void TryAddToMovingObjMap(RuleLevel& levelManager, int x, int y);
    Platform::Task<void> RiverFlowOneStep(RuleLevel* levelManager);
    bool IsRiverTiled(int tileId) const;
    // The cell the current of a river tile leads to; the tile must be a river tile.
    Int2 FlowTarget(int tileId, int x, int y) const;

    std::vector<int> _leftAnimatedTilesId;
    std::vector<int> _rightAnimatedTilesId;
    std::vector<int> _upAnimatedTilesId;
    std::vector<int> _downAnimatedTilesId;
    float _singleStepMovingDuration = 0.5f;
    int _maxFlowStep = 0;
    StairSetting _stairSetting;

    bool _isAnimating = false;
    Callback _callback;
    std::set<Obj::LevelObj*> _checkedLevelObjs;
    std::map<Obj::LevelObj*, Vec3> _movingObjNewPosMap;
    std::map<Obj::LevelObj*, Vec3> _movingObjOriginalPosMap;
};

}  // namespace Fennick::Level
