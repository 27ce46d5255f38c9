// WorldOneSystem: the first world's rule, as the scene shows it. After a card the stairs next to
// the covered cells open or close (the board's turn says which); the level is evaluated once they
// have finished.
#pragma once

#include <memory>
#include <string>

#include "board/turn.h"
#include "platform/task.h"
#include "world_rules/stair_setting.h"
#include "world_rules/world_system.h"

namespace Fennick::Level {

class WorldOneSystem : public WorldSystem {
public:
    // Its name in a world file's "_worldSystem": {"$type": ...}.
    static constexpr const char* TypeName = TurnRule::StairsType;

    WorldOneSystem() = default;
    explicit WorldOneSystem(StairSetting stairSetting) : _stairSetting(std::move(stairSetting)) {}

    // The rule's own fields: "_stairSetting" (StairSetting::FromJson).
    static std::shared_ptr<WorldSystem> FromJson(const Json& object, const std::string& path, JsonProblem& problem);

    const StairSetting& Stairs() const { return _stairSetting; }

    void Init(RuleLevel& levelManager) override;
    void AnimateTurn(const TurnSteps& steps, RuleLevel& levelManager, Callback callback) override;
    bool CanInteract() const override { return !_isAnimating; }

private:
    Platform::Task<void> StairSequence(std::vector<TurnSteps::StairFlip> flips, RuleLevel* levelManager);

    StairSetting _stairSetting;
    Callback _callback;
    bool _isAnimating = false;
};

}  // namespace Fennick::Level
