/*
 * Changes the stairs beside the cells a card covered, in two forms. StairStepOnBoard does it at
 * once on a Board alone, while UpdateStairs plays it out on the level's objects with sound and
 * animation. Both find the stairs with StairsBeside and change them with ToggleStairs, so the two
 * forms follow the same rule.
 */
#include "world_rules/stair_step.h"

#include <algorithm>
#include <functional>

#include "board/stair_rule.h"
#include "level_model/layer_board.h"
#include "level_model/obj_map_editor.h"
#include "platform/render/resources.h"

namespace Fennick::Helper {

using Level::Obj::LevelObj;

namespace {

// A stair without an animator counts as finished, and so does an empty list, so a step that moves
// no stairs has nothing to wait for.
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

std::vector<Int2> CoveredCells(const std::vector<Vec3>& performedPositions) {
    std::vector<Int2> cells;
    cells.reserve(performedPositions.size());
    for (const Vec3& p : performedPositions) cells.push_back(Level::WorldPosToMapCoord(p));
    return cells;
}

void StairStepOnBoard(Level::Board& board, std::span<const Int2> covered) {
    std::vector<Int2> stairs;
    Level::StairsBeside(board, covered, stairs);
    Level::ToggleStairs(board, stairs);
}

// The positions and the setting are taken by value because they must outlast the wait inside the
// coroutine. objMapEditor and the stairs are held by reference and pointer, so they have to live
// until the task ends.
Platform::Task<void> WorldSystem::UpdateStairs(std::vector<Vec3> performedPositions,
                                               Level::Editor::ObjMapEditor& objMapEditor,
                                               Level::StairSetting stairSetting) {
    Level::Board board = Level::Editor::BoardOfLayers(nullptr, objMapEditor);
    std::vector<Int2> cells;
    Level::StairsBeside(board, CoveredCells(performedPositions), cells);
    std::vector<LevelObj*> moving;
    for (const Int2 cell : cells) {
        LevelObj* obj = objMapEditor.GetObjByMapCoord(cell);
        if (Platform::Animator* animator = obj->GetAnimator()) {
            auto& resources = Platform::Resources::Of(obj->GetEngine());
            animator->SetController(Controller(resources, stairSetting.StairAnimatorController()));
            // Chosen from the stage before the change: 0 is closed, so it opens.
            animator->SetTrigger(obj->Stage() == 0 ? "Open" : "Close");
        }
        moving.push_back(obj);
    }
    // One stair plays the sound for the whole group; front() needs the list not to be empty.
    if (!moving.empty()) {
        auto& resources = Platform::Resources::Of(moving.front()->GetEngine());
        moving.front()->PlayOneShot(Sound(resources, stairSetting.StairSound()));
    }

    // Pointing at the local is valid across the wait, since moving lives in the coroutine's frame.
    std::function<bool()> played = [stairs = &moving] { return AllPlayedThrough(*stairs); };
    auto wait = Platform::WaitUntil(std::move(played));
    co_await wait;

    // Stages change only after the animation, so until then the objects still report the old one.
    Level::ToggleStairs(board, cells);
    for (std::size_t k = 0; k < moving.size(); ++k) {
        LevelObj* stair = moving[k];
        auto& resources = Platform::Resources::Of(stair->GetEngine());
        if (Platform::Animator* animator = stair->GetAnimator()) animator->SetController(nullptr);
        // cells and moving run in step, one entry per stair, so k names the same stair in both.
        // The stage is the new one: a stair that was at 0 now gets the open picture.
        const int stage = board.Stage(cells[k]);
        stair->SetSprite(Picture(resources, stage == 0 ? stairSetting.CloseSprite() : stairSetting.OpenSprite()));
        stair->SetStage(stage);
    }
}

}  // namespace Fennick::Helper
