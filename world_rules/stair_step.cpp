/*
 * Shows a turn's stair flips on the object layer: starts the animations together, plays one sound
 * for them all, waits until the slowest has finished, then gives each stair its new stage and
 * picture. The stages are set after the wait, so until then the stairs still have their old ones.
 */
#include "world_rules/stair_step.h"

#include <algorithm>
#include <functional>

#include "level_model/obj_map_editor.h"
#include "platform/render/resources.h"

namespace Fennick::Helper {

using Level::Obj::LevelObj;

namespace {

bool AllPlayedThrough(const std::vector<LevelObj*>& stairs) {
    return std::all_of(stairs.begin(), stairs.end(), [](const LevelObj* s) {
        const Platform::Animator* a = s->GetAnimator();
        // An object without an animator counts as done, or it would hold up the wait for ever.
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

Platform::Task<void> WorldSystem::UpdateStairs(std::vector<Level::TurnSteps::StairFlip> flips,
                                               Level::Editor::ObjMapEditor& objMapEditor,
                                               Level::StairSetting stairSetting) {
    std::vector<LevelObj*> moving;
    for (const auto& flip : flips) {
        LevelObj* obj = objMapEditor.GetObjByMapCoord(flip.cell);
        if (Platform::Animator* animator = obj->GetAnimator()) {
            auto& resources = Platform::Resources::Of(obj->GetEngine());
            // The controller goes on before the trigger is set, because the triggers belong to it.
            animator->SetController(Controller(resources, stairSetting.StairAnimatorController()));
            animator->SetTrigger(flip.stage == 1 ? "Open" : "Close");
        }
        // Added even without an animator, so that moving[k] stays the stair of flips[k] in the
        // loop after the wait.
        moving.push_back(obj);
    }
    if (!moving.empty()) {
        auto& resources = Platform::Resources::Of(moving.front()->GetEngine());
        moving.front()->PlayOneShot(Sound(resources, stairSetting.StairSound()));
    }

    // moving lives in the coroutine's frame, so its address stays valid across the wait.
    std::function<bool()> played = [stairs = &moving] { return AllPlayedThrough(*stairs); };
    auto wait = Platform::WaitUntil(std::move(played));
    co_await wait;

    for (std::size_t k = 0; k < moving.size(); ++k) {
        LevelObj* stair = moving[k];
        auto& resources = Platform::Resources::Of(stair->GetEngine());
        if (Platform::Animator* animator = stair->GetAnimator()) animator->SetController(nullptr);
        const int stage = flips[k].stage;
        // A flip to stage 1 triggers Open above and ends on OpenSprite here; stage 0 triggers
        // Close and ends on CloseSprite.
        stair->SetSprite(Picture(resources, stage == 0 ? stairSetting.CloseSprite() : stairSetting.OpenSprite()));
        stair->SetStage(stage);
    }
}

}  // namespace Fennick::Helper
