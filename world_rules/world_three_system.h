// WorldThreeSystem: the third world's rule. After a card every plant and block at the explode stage
// that has not exploded yet explodes and hits its four neighbours, then the stairs next to the
// card's cells open or close.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/int2.h"
#include "game_data/content_path.h"
#include "platform/task.h"
#include "world_rules/stair_setting.h"
#include "world_rules/world_system.h"

namespace Fennick::Level::Obj {
class LevelObj;
}

namespace Fennick::Level {

class WorldThreeSystem : public WorldSystem {
public:
    // Its name in a world file's "_worldSystem": {"$type": ...}.
    static constexpr const char* TypeName = "WorldThreeSystem";

    struct Settings {
        int explodeStage = 0;
        int blockExplodeGeneratePlantId = 0;  // an entry of the world's object list
        int blockExplodeGeneratePlantStage = 0;
        ContentPath explosionAnimatorController;  // played on each exploding object
        ContentPath explodeSound;                 // played once by each exploding object
        ContentPath explodedSprite;               // look of an exploded object
        StairSetting stairSetting;
    };

    WorldThreeSystem() = default;
    explicit WorldThreeSystem(Settings settings);

    // The rule's own fields: "_explodeStage", "_blockExplodeGeneratePlantId",
    // "_blockExplodeGeneratePlantStage", "_explosionAnimatorController", "_explodeSound",
    // "_explodedSprite" (paths), "_stairSetting" (StairSetting::FromJson).
    static std::shared_ptr<WorldSystem> FromJson(const Json& object, const std::string& path, JsonProblem& problem);

    int ExplodeStage() const { return _explodeStage; }
    int BlockExplodeGeneratePlantId() const { return _blockExplodeGeneratePlantId; }
    int BlockExplodeGeneratePlantStage() const { return _blockExplodeGeneratePlantStage; }
    const ContentPath& ExplosionAnimatorController() const { return _explosionAnimatorController; }
    const ContentPath& ExplodeSound() const { return _explodeSound; }
    const ContentPath& ExplodedSprite() const { return _explodedSprite; }
    const StairSetting& Stairs() const { return _stairSetting; }

    void Init(RuleLevel& levelManager) override;
    void OnRunePerformed(const std::vector<Vec3>& performedPositions, RuleLevel& levelManager,
                         Callback callback) override;
    void OnSnapshotApplied(RuleLevel& levelManager) override;
    bool CanInteract() const override { return !_isAnimating; }

private:
    Platform::Task<void> Explode(std::vector<Vec3> performedPositions, RuleLevel* levelManager);
    void RemoveNotQualifiedExplodedObj();
    void SetExplodedSprite(RuleLevel& levelManager);
    void TryExplode(RuleLevel& levelManager, int x, int y);
    void ShowExploded(Obj::LevelObj& obj) const;

    int _explodeStage = 0;
    int _blockExplodeGeneratePlantId = 0;
    int _blockExplodeGeneratePlantStage = 0;
    ContentPath _explosionAnimatorController;
    ContentPath _explodeSound;
    ContentPath _explodedSprite;
    StairSetting _stairSetting;

    bool _isAnimating = false;
    Callback _callback;
    std::set<Obj::LevelObj*, std::less<>> _exploded;
    std::vector<Obj::LevelObj*> _toBeExploded;
    std::vector<Int2> _toBeExplodedPos;
};

}  // namespace Fennick::Level
