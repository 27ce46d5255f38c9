#include "world_rules/stair_step.h"

#include <algorithm>
#include <functional>

#include "level_model/obj_map_editor.h"
#include "platform/render/resources.h"

namespace Fennick::Helper {

using Level::Obj::LevelObj;

namespace {

// The orthogonal neighbours of the covered cells, each once, in order of first addition.
std::vector<Int2> NeighbourCells(const std::vector<Vec3>& performedPositions) {
    std::vector<Int2> cells;
    auto add = [&cells](Int2 c) {
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    };
    for (const Vec3& p : performedPositions) {
        const Int2 c = Level::WorldPosToMapCoord(p);
        add({c.x - 1, c.y});
        add({c.x + 1, c.y});
        add({c.x, c.y - 1});
        add({c.x, c.y + 1});
    }
    return cells;
}

bool AllPlayedThrough(const std::vector<LevelObj*>& stairs) {
    return std::all_of(stairs.begin(), stairs.end(), [](const LevelObj* s) {
        const Platform::Animator* a = s->GetAnimator();
        return a == nullptr || a->NormalizedTime() >= 1.0f;
    });
}

// An empty path is no asset, without the cache's message about a missing file.
const Platform::AnimatorController* Controller(Platform::Resources& r, const Level::ContentPath& p) {
    return p.empty() ? nullptr : r.LoadController(p);
}
const Platform::AudioClip* Sound(Platform::Resources& r, const Level::ContentPath& p) {
    return p.empty() ? nullptr : r.LoadAudioClip(p);
}
const Platform::Sprite* Picture(Platform::Resources& r, const Level::ContentPath& p) {
    return p.empty() ? nullptr : r.LoadSprite(p);
}

}  // namespace

Platform::Task<void> WorldSystem::UpdateStairs(std::vector<Vec3> performedPositions,
                                               Level::Editor::ObjMapEditor& objMapEditor,
                                               Level::StairSetting stairSetting) {
    std::vector<LevelObj*> moving;
    LevelObj* first = nullptr;
    for (const Int2 cell : NeighbourCells(performedPositions)) {
        LevelObj* obj = objMapEditor.GetObjByMapCoord(cell);
        if (obj == nullptr || obj->ObjType() != Level::Obj::LevelObjType::Stair) continue;
        if (first == nullptr) first = obj;
        if (Platform::Animator* animator = obj->GetAnimator()) {
            auto& resources = Platform::Resources::Of(obj->GetEngine());
            animator->SetController(Controller(resources, stairSetting.StairAnimatorController()));
            animator->SetTrigger(obj->Stage() == 0 ? "Open" : "Close");
        }
        moving.push_back(obj);
    }
    if (first != nullptr) {
        auto& resources = Platform::Resources::Of(first->GetEngine());
        first->PlayOneShot(Sound(resources, stairSetting.StairSound()));
    }

    std::function<bool()> played = [stairs = &moving] { return AllPlayedThrough(*stairs); };
    auto wait = Platform::WaitUntil(std::move(played));
    co_await wait;

    for (LevelObj* stair : moving) {
        auto& resources = Platform::Resources::Of(stair->GetEngine());
        if (Platform::Animator* animator = stair->GetAnimator()) animator->SetController(nullptr);
        stair->SetSprite(
            Picture(resources, stair->Stage() != 0 ? stairSetting.CloseSprite() : stairSetting.OpenSprite()));
        stair->SetStage(stair->Stage() == 0 ? 1 : 0);
    }
}

}  // namespace Fennick::Helper
