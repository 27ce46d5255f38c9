// WorldTwoSystem: the second world's rule, as the scene shows it. After a card the river carries
// every object standing on a river tile one cell per step along the tile's current, then the
// stairs next to the card's cells open or close; the board's turn computes the moves and flips,
// this glides them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "board/river_rule.h"
#include "board/turn.h"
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
    static constexpr const char* TypeName = TurnRule::RiverType;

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

    const std::vector<int>& LeftAnimatedTilesId() const { return _river.leftTiles; }
    const std::vector<int>& RightAnimatedTilesId() const { return _river.rightTiles; }
    const std::vector<int>& UpAnimatedTilesId() const { return _river.upTiles; }
    const std::vector<int>& DownAnimatedTilesId() const { return _river.downTiles; }
    float SingleStepMovingDuration() const { return _singleStepMovingDuration; }
    int MaxFlowStep() const { return _river.maxFlowStep; }
    const RiverRule& River() const { return _river; }
    const StairSetting& Stairs() const { return _stairSetting; }

    void Init(RuleLevel& levelManager) override;
    void AnimateTurn(const TurnSteps& steps, RuleLevel& levelManager, Callback callback) override;
    bool CanInteract() const override { return !_isAnimating; }

private:
    Platform::Task<void> RiverFlow(std::vector<std::vector<CellMove>> flows, std::vector<TurnSteps::StairFlip> stairs,
                                   RuleLevel* levelManager);
    Platform::Task<void> RiverFlowOneStep(RuleLevel* levelManager);

    RiverRule _river;
    float _singleStepMovingDuration = 0.5f;
    StairSetting _stairSetting;

    bool _isAnimating = false;
    Callback _callback;
    std::map<Obj::LevelObj*, Vec3> _movingObjNewPosMap;
    std::map<Obj::LevelObj*, Vec3> _movingObjOriginalPosMap;
};

}  // namespace Fennick::Level
