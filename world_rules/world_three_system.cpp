#include "world_rules/world_three_system.h"

#include <algorithm>
#include <functional>

#include "level_model/map_coords.h"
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

WorldThreeSystem::WorldThreeSystem(Settings settings)
    : _explodeStage(settings.explodeStage),
      _blockExplodeGeneratePlantId(settings.blockExplodeGeneratePlantId),
      _blockExplodeGeneratePlantStage(settings.blockExplodeGeneratePlantStage),
      _explosionAnimatorController(std::move(settings.explosionAnimatorController)),
      _explodeSound(std::move(settings.explodeSound)),
      _explodedSprite(std::move(settings.explodedSprite)),
      _stairSetting(std::move(settings.stairSetting)) {}

std::shared_ptr<WorldSystem> WorldThreeSystem::FromJson(const Json& object, const std::string& path,
                                                        JsonProblem& problem) {
    JsonFields f(object, path, problem);
    Settings s;
    f.Int("_explodeStage", s.explodeStage);
    f.Int("_blockExplodeGeneratePlantId", s.blockExplodeGeneratePlantId);
    f.Int("_blockExplodeGeneratePlantStage", s.blockExplodeGeneratePlantStage);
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
    _toBeExplodedPos.clear();
    _exploded.clear();
    SetExplodedSprite(levelManager);
}

void WorldThreeSystem::OnRunePerformed(const std::vector<Vec3>& performedPositions, RuleLevel& levelManager,
                                       Callback callback) {
    _callback = std::move(callback);
    levelManager.StartRuleTask(Explode(performedPositions, &levelManager));
}

void WorldThreeSystem::OnSnapshotApplied(RuleLevel& levelManager) {
    RemoveNotQualifiedExplodedObj();
    SetExplodedSprite(levelManager);
}

Platform::Task<void> WorldThreeSystem::Explode(std::vector<Vec3> performedPositions, RuleLevel* levelManager) {
    _isAnimating = true;
    RemoveNotQualifiedExplodedObj();
    _toBeExploded.clear();
    _toBeExplodedPos.clear();

    Editor::ObjMapEditor& objects = *levelManager->ObjMapEditor();
    const Int2 size = levelManager->MapSize();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            LevelObj* obj = objects.GetObjByMapCoord({x, y});
            if (obj == nullptr || obj->Stage() != _explodeStage || _exploded.contains(obj)) continue;
            if (obj->ObjType() != LevelObjType::Plant && obj->ObjType() != LevelObjType::Block) continue;
            _toBeExploded.push_back(obj);
            _toBeExplodedPos.push_back({x, y});
        }
    }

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

        std::function<bool()> played = [objs = &_toBeExploded] { return AllPlayedThrough(*objs); };
        auto wait = Platform::WaitUntil(std::move(played));
        co_await wait;

        for (std::size_t k = 0; k < _toBeExploded.size(); ++k) {
            LevelObj* obj = _toBeExploded[k];
            const Int2 at = _toBeExplodedPos[k];
            if (Platform::Animator* animator = obj->GetAnimator()) animator->SetController(nullptr);
            ShowExploded(*obj);
            TryExplode(*levelManager, at.x - 1, at.y);
            TryExplode(*levelManager, at.x + 1, at.y);
            TryExplode(*levelManager, at.x, at.y - 1);
            TryExplode(*levelManager, at.x, at.y + 1);
        }
    }

    RemoveNotQualifiedExplodedObj();
    auto stairs = Helper::WorldSystem::UpdateStairs(std::move(performedPositions), objects, _stairSetting);
    co_await stairs;
    _isAnimating = false;
    Callback callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback();
}

void WorldThreeSystem::TryExplode(RuleLevel& levelManager, int x, int y) {
    if (!IsInsideMap({x, y}, levelManager.MapSize())) return;
    Editor::ObjMapEditor& objects = *levelManager.ObjMapEditor();
    LevelObj* item = objects.GetObjByMapCoord({x, y});
    if (item == nullptr || std::find(_toBeExploded.begin(), _toBeExploded.end(), item) != _toBeExploded.end()) return;

    switch (item->ObjType()) {
        case LevelObjType::Plant:
            item->Perform(Rune::RuneType::Negative);
            if (objects.GetObjByMapCoord({x, y}) != item) _exploded.erase(item);  // shrunk off the map
            break;
        case LevelObjType::Block: {
            // Objects are pooled: the one that comes back from the pool in the block's place
            // (possibly the block itself) must not stay counted as exploded from an earlier life.
            _exploded.erase(item);
            objects.Remove(MapCoordToGridPos(x, y));
            objects.Place(Int2{x, y}, _blockExplodeGeneratePlantId, _blockExplodeGeneratePlantStage);
            if (LevelObj* replacement = objects.GetObjByMapCoord({x, y})) _exploded.erase(replacement);
            break;
        }
        case LevelObjType::StartPoint:
        case LevelObjType::EndPoint:
        case LevelObjType::Stair:
        case LevelObjType::Trap:
            break;
    }
}

void WorldThreeSystem::RemoveNotQualifiedExplodedObj() {
    std::erase_if(_exploded, [this](const LevelObj* obj) { return obj->Stage() != _explodeStage; });
    for (LevelObj* obj : _exploded) ShowExploded(*obj);
}

void WorldThreeSystem::SetExplodedSprite(RuleLevel& levelManager) {
    const Editor::ObjMapEditor& objects = *levelManager.ObjMapEditor();
    const Int2 size = levelManager.MapSize();
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            LevelObj* obj = objects.GetObjByMapCoord({x, y});
            if (obj == nullptr || obj->Stage() != _explodeStage || _exploded.contains(obj)) continue;
            ShowExploded(*obj);
            _exploded.insert(obj);
        }
    }
}

void WorldThreeSystem::ShowExploded(LevelObj& obj) const {
    auto& resources = Platform::Resources::Of(obj.GetEngine());
    obj.SetSprite(_explodedSprite.empty() ? nullptr : resources.LoadSprite(_explodedSprite));
}

}  // namespace Fennick::Level
