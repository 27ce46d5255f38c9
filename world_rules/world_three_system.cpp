/*
 * Animates a turn with explosions and remembers which objects have exploded. _exploded holds
 * objects while the board works on cells, so Init and OnSnapshotApplied build a board, let the
 * board's rule functions update its marks and read the result back with TakeExploded. Explode
 * plays a turn in order: kept marks, explosions, hits, final marks, stairs, callback. The state
 * outlives a level, so Init has to run before a new level's turns.
 */
#include "world_rules/world_three_system.h"

#include <algorithm>
#include <functional>

#include "board/map_coords.h"
#include "level_model/layer_board.h"
#include "level_model/obj_map_editor.h"
#include "platform/engine.h"
#include "platform/render/resources.h"
#include "world_rules/rule_level.h"
#include "world_rules/stair_step.h"

namespace Fennick::Level {

using Obj::LevelObj;
using Obj::LevelObjType;

namespace {

bool AllPlayedThrough(const std::vector<LevelObj*>& objects) {
    return std::all_of(objects.begin(), objects.end(), [](const LevelObj* obj) {
        const Platform::Animator* animator = obj->GetAnimator();
        return animator == nullptr || animator->NormalizedTime() >= 1.0f;
    });
}

}  // namespace

// _explosion is filled by position, so the three values must stay in the order of ExplosionRule's
// fields.
WorldThreeSystem::WorldThreeSystem(Settings settings)
    : _explosion{settings.explodeStage, settings.blockExplodeGeneratePlantId, settings.blockExplodeGeneratePlantStage},
      _explosionAnimatorController(std::move(settings.explosionAnimatorController)),
      _explodeSound(std::move(settings.explodeSound)),
      _explodedSprite(std::move(settings.explodedSprite)),
      _stairSetting(std::move(settings.stairSetting)) {}

std::shared_ptr<WorldSystem> WorldThreeSystem::FromJson(const Json& object, const std::string& path,
                                                        JsonProblem& problem) {
    // The explosion values come through TurnRule's reader; when it gives no explosion, the
    // defaults of ExplosionRule apply.
    const ExplosionRule explosion =
        TurnRule::FromJson(TypeName, object, path, problem).explosion.value_or(ExplosionRule{});
    JsonFields f(object, path, problem);
    Settings s;
    s.explodeStage = explosion.explodeStage;
    s.blockExplodeGeneratePlantId = explosion.blockExplodeGeneratePlantId;
    s.blockExplodeGeneratePlantStage = explosion.blockExplodeGeneratePlantStage;
    f.String("_explosionAnimatorController", s.explosionAnimatorController);
    f.String("_explodeSound", s.explodeSound);
    f.String("_explodedSprite", s.explodedSprite);
    if (const Json* stairs = f.Object("_stairSetting"))
        s.stairSetting = StairSetting::FromJson(*stairs, f.PathOf("_stairSetting"), problem);
    return std::make_shared<WorldThreeSystem>(std::move(s));
}

void WorldThreeSystem::Init(RuleLevel& levelManager) {
    _isAnimating = false;
    // A sequence cut off by a scene unload left these behind; the asset outlives the level.
    _callback = nullptr;
    _toBeExploded.clear();
    _exploded.clear();
    const Editor::ObjMapEditor& objects = *levelManager.ObjMapEditor();
    // _exploded is empty by now, so the board starts from the object layer alone, without marks
    // from an earlier level.
    Board board = Editor::BoardOfLayers(nullptr, objects);
    MarkExplodeStageExploded(board, _explosion);
    TakeExploded(board, objects);
}

void WorldThreeSystem::AnimateTurn(const TurnSteps& steps, RuleLevel& levelManager, Callback callback) {
    _callback = std::move(callback);
    levelManager.StartRuleTask(Explode(steps, &levelManager));
}

void WorldThreeSystem::OnSnapshotApplied(RuleLevel& levelManager) {
    const Editor::ObjMapEditor& objects = *levelManager.ObjMapEditor();
    // The board has to take the current marks first, because TakeExploded empties _exploded before
    // refilling it.
    Board board = ExplodedBoard(objects);
    ForgetLeftExplodeStage(board, _explosion);
    MarkExplodeStageExploded(board, _explosion);
    TakeExploded(board, objects);
}

// Marks follow the object, not the cell: if a marked object now stands on {2, 1}, that cell is
// set. Nothing is unset here, so marks already on the board stay.
void WorldThreeSystem::AddRuleState(Board& board, const Editor::ObjMapEditor& objMapEditor) const {
    const Int2 size = board.Size();
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
            if (LevelObj* obj = objMapEditor.GetObjByMapCoord({x, y}); obj != nullptr && _exploded.contains(obj))
                board.SetExploded({x, y}, true);
}

Board WorldThreeSystem::ExplodedBoard(const Editor::ObjMapEditor& objects) const {
    Board board = Editor::BoardOfLayers(nullptr, objects);
    AddRuleState(board, objects);
    return board;
}

void WorldThreeSystem::TakeExploded(const Board& board, const Editor::ObjMapEditor& objects) {
    std::vector<Int2> cells;
    const Int2 size = board.Size();
    for (int x = 0; x < size.x; ++x)
        for (int y = 0; y < size.y; ++y)
            if (board.Exploded({x, y})) cells.push_back({x, y});
    TakeExploded(cells, objects);
}

// Replaces the whole set: an object whose cell is not listed loses its mark, but its picture is
// not changed here. Each listed cell must hold an object, since it is dereferenced.
void WorldThreeSystem::TakeExploded(const std::vector<Int2>& cells, const Editor::ObjMapEditor& objects) {
    _exploded.clear();
    for (const Int2 c : cells) {
        LevelObj* obj = objects.GetObjByMapCoord(c);
        _exploded.insert(obj);
        ShowExploded(*obj);
    }
}

// steps is taken by value because the coroutine runs on over several frames, when the reference
// given to AnimateTurn may be gone.
Platform::Task<void> WorldThreeSystem::Explode(TurnSteps steps, RuleLevel* levelManager) {
    _isAnimating = true;
    Editor::ObjMapEditor& objects = *levelManager->ObjMapEditor();
    TakeExploded(steps.explodedKept, objects);
    _toBeExploded.clear();
    for (const Int2 c : steps.exploding) _toBeExploded.push_back(objects.GetObjByMapCoord(c));

    // With nothing exploding, the sound, the wait and the hits are all skipped, and the turn goes
    // straight to the final marks and the stairs.
    if (!_toBeExploded.empty()) {
        auto& resources = Platform::Resources::Of(levelManager->RuleEngine());
        const Platform::AudioClip* sound = _explodeSound.empty() ? nullptr : resources.LoadAudioClip(_explodeSound);
        const Platform::AnimatorController* explosion =
            _explosionAnimatorController.empty() ? nullptr : resources.LoadController(_explosionAnimatorController);
        for (LevelObj* obj : _toBeExploded) {
            obj->PlayOneShot(sound);
            if (Platform::Animator* animator = obj->GetAnimator()) animator->SetController(explosion);
            _exploded.insert(obj);
        }

        // The condition reads the member itself, so _toBeExploded must keep its content until the
        // wait ends.
        std::function<bool()> played = [objs = &_toBeExploded] { return AllPlayedThrough(*objs); };
        auto wait = Platform::WaitUntil(std::move(played));
        co_await wait;

        for (LevelObj* obj : _toBeExploded) {
            if (Platform::Animator* animator = obj->GetAnimator()) animator->SetController(nullptr);
            ShowExploded(*obj);
        }
        for (const ExplosionHit& hit : steps.hits) {
            switch (hit.kind) {
                case ExplosionHit::Kind::Shrink:
                    objects.GetObjByMapCoord(hit.cell)->Perform(Rune::RuneType::Negative);
                    break;
                case ExplosionHit::Kind::Replace:
                    // The cell is cleared before the new object goes in. Remove takes a grid
                    // position and Place a map coordinate, hence the conversion for one of them.
                    objects.Remove(MapCoordToGridPos(hit.cell.x, hit.cell.y));
                    objects.Place(hit.cell, _explosion.blockExplodeGeneratePlantId,
                                  _explosion.blockExplodeGeneratePlantStage);
                    break;
            }
        }
    }

    // Has to follow the hits: a Replace hit puts another object on its cell, so the marked objects
    // are looked up again by cell.
    TakeExploded(steps.explodedAfter, objects);
    auto stairs = Helper::WorldSystem::UpdateStairs(steps.stairs, objects, _stairSetting);
    co_await stairs;
    _isAnimating = false;
    // The flag and the member are both reset before the call, so the callback may start the next
    // turn at once.
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

void WorldThreeSystem::ShowExploded(LevelObj& obj) const {
    auto& resources = Platform::Resources::Of(obj.GetEngine());
    obj.SetSprite(_explodedSprite.empty() ? nullptr : resources.LoadSprite(_explodedSprite));
}

}  // namespace Fennick::Level
