// WorldThreeSystem: the third world's rule, as the scene shows it. After a card every plant and
// block at the explode stage that has not exploded yet explodes and hits its four neighbours, then
// the stairs next to the card's cells open or close; the board's turn computes them, this plays
// the explosions, their hits and the stairs and keeps the exploded set of the objects.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/explosion_rule.h"
#include "board/turn.h"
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
    static constexpr const char* TypeName = TurnRule::ExplosionType;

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

    int ExplodeStage() const { return _explosion.explodeStage; }
    int BlockExplodeGeneratePlantId() const { return _explosion.blockExplodeGeneratePlantId; }
    int BlockExplodeGeneratePlantStage() const { return _explosion.blockExplodeGeneratePlantStage; }
    const ExplosionRule& Explosion() const { return _explosion; }
    const ContentPath& ExplosionAnimatorController() const { return _explosionAnimatorController; }
    const ContentPath& ExplodeSound() const { return _explodeSound; }
    const ContentPath& ExplodedSprite() const { return _explodedSprite; }
    const StairSetting& Stairs() const { return _stairSetting; }

    void Init(RuleLevel& levelManager) override;
    void AnimateTurn(const TurnSteps& steps, RuleLevel& levelManager, Callback callback) override;
    void OnSnapshotApplied(RuleLevel& levelManager) override;
    bool CanInteract() const override { return !_isAnimating; }
    void AddRuleState(Board& board, const Editor::ObjMapEditor& objMapEditor) const override;

private:
    Platform::Task<void> Explode(TurnSteps steps, RuleLevel* levelManager);
    // The board of the object layer with the exploded set on it.
    Board ExplodedBoard(const Editor::ObjMapEditor& objects) const;
    // The set and the exploded look taken from a board, or from a list of cells.
    void TakeExploded(const Board& board, const Editor::ObjMapEditor& objects);
    void TakeExploded(const std::vector<Int2>& cells, const Editor::ObjMapEditor& objects);
    void ShowExploded(Obj::LevelObj& obj) const;

    ExplosionRule _explosion;
    ContentPath _explosionAnimatorController;
    ContentPath _explodeSound;
    ContentPath _explodedSprite;
    StairSetting _stairSetting;

    bool _isAnimating = false;
    Callback _callback;
    std::set<Obj::LevelObj*, std::less<>> _exploded;
    std::vector<Obj::LevelObj*> _toBeExploded;
};

}  // namespace Fennick::Level
