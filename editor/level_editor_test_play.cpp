// The editor's test play: the real level scene loaded beside the editor with the level as it stands.
#include "editor/level_editor.h"

#include "editor/editor_parts.h"
#include "editor/rune_card_editor.h"
#include "framework/game_manager.h"
#include "game_data/world_setting.h"
#include "level_play/level_camera.h"
#include "level_play/level_manager.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_surface.h"
#include "platform/storage.h"

namespace Fennick::Level::LevelEditor {

namespace Log = Platform::Log;

using Parts::SetShown;
using Parts::Tr;

// ---- test play --------------------------------------------------------------------------------

void LevelEditor::TestPlay() {
    if (!_initialized) return;
    if (!_objMapEditor->IsMapValid()) {
        Log::ErrorText("The map has no start point or end point");
        ShowMessage(Tr("editor_no_start_or_end"), true, false);
        return;
    }
    if (_refs.runeCardEditor != nullptr) _refs.runeCardEditor->SetOpen(false);
    SetShown(_refs.openPanel, false);
    // One method goes both ways: the first call opens the test, the next one closes it and shows
    // the editor again.
    if (!_isInTestPlay) {
        // Taken before anything is hidden, so a level that cannot be made into a record leaves the
        // editor as it was.
        auto record = GetLevelSave();
        if (!record) return;
        SetShown(_refs.runeCardEditorGameObject, false);
        SetShown(_refs.drawerGameObject, false);
        SetShown(_refs.previewGameObject, false);
        ShowMap(false);
        // The task gets its own record, since loading goes on after this method has returned.
        StartTask(LoadTestScene(std::move(*record)));
    } else {
        SetShown(_refs.runeCardEditorGameObject, true);
        SetShown(_refs.drawerGameObject, true);
        SetShown(_refs.previewGameObject, true);
        ShowMap(true);
        StartTask(UnloadTestScene());
    }
    // Turned only when a branch ran through; the early returns above leave the state alone.
    _isInTestPlay = !_isInTestPlay;
    SetShown(_refs.testPlayGameObject, _isInTestPlay);
    // Has to follow the turn, since the button for playing a solution is hidden during a test.
    ShowSolveState();
}

void LevelEditor::ShowMap(bool shown) {
    // The test level lies on the same cells: the guide would draw over it, and an object the level
    // moves or shrinks would uncover the editor's own beneath.
    if (_refs.gridGuide != nullptr) SetShown(&_refs.gridGuide->Owner(), shown);
    if (_refs.tileMap != nullptr) SetShown(&_refs.tileMap->Owner(), shown);
    SetShown(_refs.levelObjRoot, shown);
    SetShown(_refs.background, shown);
}

Platform::Task<void> LevelEditor::LoadTestScene(LevelSave record) {
    auto* gm = Framework::GameManager::Instance();
    // Ends the task without a level; the state set by TestPlay stays, so calling it again brings
    // the editor back.
    if (gm == nullptr) co_return;
    Platform::Task<void> load = gm->LoadSceneAsync(_refs.testLevelName);
    co_await load;
    LevelManager* manager = nullptr;
    if (const Platform::Scene* scene = GetEngine().Scenes().Find(_refs.testLevelName))
        manager = scene->FindFirst<LevelManager>(true);
    if (manager == nullptr) {
        Log::Error("editor: the test scene '{}' has no level manager", _refs.testLevelName);
        co_return;
    }
    // The end menus lead back here, and a win records no progress.
    Platform::Weak<LevelEditor> self(this);
    // The level may call this when the editor is already gone, hence the weak pointer. The test
    // for IsInTestPlay matters because TestPlay goes both ways: a late call after the test was
    // closed would open a new one.
    manager->SetTestPlay([self] {
        if (LevelEditor* editor = self.Get(); editor != nullptr && editor->IsInTestPlay()) editor->TestPlay();
    });
    const std::string name = TypedName();
    manager->Init(*_worldSetting, std::move(record), name, nullptr, {});
    // Starts after Init, when the level has its cards. The exchange empties the list, so the next
    // test opened by hand does not play the solution again.
    if (!_movesToPlay.empty()) StartTask(PlayMoves(std::exchange(_movesToPlay, {})));
}

Platform::Task<void> LevelEditor::UnloadTestScene() {
    auto* gm = Framework::GameManager::Instance();
    if (gm == nullptr) co_return;
    Platform::Task<void> unload = gm->UnloadScene(_refs.testLevelName);
    co_await unload;
    // Waits for the unload, then frames the editor's own map again from its current size. This
    // uses camOffset, while a resize passes a zero offset.
    Helper::Camera::SetupLevelCamera(_mapSize, _refs.camOffset);
}

}  // namespace Fennick::Level::LevelEditor
