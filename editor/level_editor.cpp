// The editor controller's core: set-up, the level record, the undo history and leaving; its other parts
// live in level_editor_paint, level_editor_files, level_editor_recovery, level_editor_solve and
// level_editor_test_play.
#include "editor/level_editor.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "board/map_coords.h"
#include "editor/drawer.h"
#include "editor/editor_parts.h"
#include "editor/rune_card_editor.h"
#include "framework/game_manager.h"
#include "game_data/content_path.h"
#include "game_data/world_setting.h"
#include "level_model/level_validation.h"
#include "level_play/level_camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/log.h"
#include "platform/render/animator_controller.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_surface.h"
#include "platform/storage.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Fennick::Level::LevelEditor {

namespace Log = Platform::Log;

using Parts::SetShown;
using Parts::Shown;
using Parts::ShownText;
using Parts::Tr;

// The size is read from _refs, because the parameter has been moved from by then. This needs _refs
// to be declared before _mapSize, since members are initialised in the order of their declaration.
LevelEditor::LevelEditor(SceneRefs refs) : _refs(std::move(refs)), _mapSize(_refs.mapSize) {}

LevelEditor::~LevelEditor() = default;

// Binds the handlers that drive the editor. Until Init has finished, the name handlers and the
// quit guard do nothing, since they test _initialized directly or through CommitName.
void LevelEditor::Awake() {
    _curId = -1;
    for (Platform::Slider* slider : {_refs.xSlider, _refs.ySlider}) {
        if (slider != nullptr) slider->OnValueChanged().AddListener([this](float v) { OnMapSizeChange(v); });
    }
    if (_refs.tileSelected != nullptr)
        _subscriptions.push_back(_refs.tileSelected->Subscribe([this](int id) { OnTileSelected(id); }));
    if (_refs.levelObjSelected != nullptr)
        _subscriptions.push_back(_refs.levelObjSelected->Subscribe([this](int id) { OnLevelObjSelected(id); }));
    if (_refs.backgroundObjSelected != nullptr)
        _subscriptions.push_back(
            _refs.backgroundObjSelected->Subscribe([this](int id) { OnBackgroundObjSelected(id); }));
    if (_refs.runeCardEditor != nullptr) _refs.runeCardEditor->SetOnCardsChanged([this] { Changed(); });
    // The name goes into the recovery file with the level; an edit of it, ended by Enter or a tap
    // elsewhere, is one step of the history, however many letters it typed.
    if (_refs.levelName != nullptr) {
        _refs.levelName->OnValueChanged().AddListener([this](const std::string&) {
            if (_initialized) WriteRecovery();
        });
        _refs.levelName->OnEndEdit().AddListener([this](const std::string&) { CommitName(); });
    }
    // The window's close button and Escape wait for the answer while work is unsaved.
    _quitGuard = GetEngine().AddQuitGuard([this] {
        // A name still being typed is committed first, so an unfinished rename counts as unsaved
        // work too. Returning true holds the quit back; false lets it go on.
        CommitName();
        if (!_initialized || !HasUnsavedChanges()) return false;
        AskBeforeLeaving(Exit::Quit);
        return true;
    });
}

void LevelEditor::OnDestroy() {
    // The guard and the subscriptions hold callbacks that capture this, so they are dropped before
    // the editor goes.
    GetEngine().RemoveQuitGuard(_quitGuard);
    _subscriptions.clear();
    // Left with nothing unsaved: there is nothing to recover (a crash's work not yet answered for stays).
    if (_initialized && !HasUnsavedChanges()) RemoveRecovery();
}

// ---- set-up -----------------------------------------------------------------------------------

void LevelEditor::Init(const Framework::WorldSetting& worldSetting) {
    // Kept as a pointer, so the setting has to outlive the editor. WorldIndex also compares this
    // address, so a copy of a world's setting would not be found there.
    _worldSetting = &worldSetting;
    // These four are dereferenced without a further test when the layers are made. The other scene
    // references used here may be null and are tested where they are needed.
    if (_refs.tileMap == nullptr || _refs.levelObjPrefab == nullptr || _refs.levelObjRoot == nullptr ||
        _refs.backgroundObjPrefab == nullptr)
        throw std::logic_error(
            "LevelEditor::Init: the scene gives no tile surface, object or decoration template or object parent; fill "
            "LevelEditor::SceneRefs");
    _refs.tileMap->ClearAll();
    // The layers exist before the sliders resize them.
    CreateLayers();
    MapSizeToSlider();
    OnMapSizeChange(0);
    FillPalettes();
    if (_refs.tileDrawer != nullptr) {
        if (DrawerObj* first = _refs.tileDrawer->At(0)) first->OnClick();
    }
    _placingType = PlacingType::Tile;
    // Set only now, so that what set-up and the first tile's click cause is not recorded as a
    // change. The state reached here is both the start of the history and the saved state, so the
    // editor opens with nothing unsaved.
    _initialized = true;
    _history.Reset(CurrentState());
    _savedState = _history.Current();
    SetShown(_refs.leaveQuestion, false);
    SetShown(_refs.recoveryQuestion, false);
    SetShown(_refs.replaceQuestion, false);
    SetShown(_refs.openPanel, false);
    SetShown(_refs.eraserMark, false);
    SetShown(_refs.fillMark, false);
    SetShown(_refs.testPlayGameObject, false);
    ShowSolveState();
    LockFolders();
    // Comes after the questions are hidden above, as hiding them later would close the one it may
    // show.
    OfferRecovery();
}

void LevelEditor::OpenLevelFile(const std::string& path) {
    // From the player's levels, or from another world's editor: the world is said either way.
    if (Open(path)) ShowMessage(Tr("editor_opened_world", ShownText(path), WorldIndex() + 1), false);
}

// Finds the world by address in the game manager's list, counting from 0. Without a manager, or
// when the setting is not an element of that list, the answer is 0 as well.
int LevelEditor::WorldIndex() const {
    const auto* gm = Framework::GameManager::Instance();
    if (gm == nullptr) return 0;
    const auto& worlds = gm->WorldSettings().Settings();
    for (std::size_t i = 0; i < worlds.size(); ++i)
        if (&worlds[i] == _worldSetting) return static_cast<int>(i);
    return 0;
}

// Needs _worldSetting and the templates in place, and takes the current _mapSize for all three
// layers.
void LevelEditor::CreateLayers() {
    _objMapEditor =
        std::make_unique<Editor::ObjMapEditor>(*_refs.levelObjPrefab, _mapSize, *_worldSetting, *_refs.levelObjRoot);
    _tileMapEditor = std::make_unique<Editor::TileMapEditor>(*_refs.tileMap, _mapSize, *_worldSetting);
    _backgroundObjMapEditor = std::make_unique<Editor::BackgroundObjMapEditor>(
        *_refs.levelObjRoot, *_refs.backgroundObjPrefab, _mapSize, *_worldSetting);
}

void LevelEditor::FillPalettes() {
    auto& resources = Platform::Resources::Of(GetEngine());
    if (_refs.tileDrawer != nullptr) {
        for (const ContentPath& tile : _worldSetting->Tiles()) {
            const Platform::Tile* t = resources.LoadTile(tile);
            // A tile that fails to load still gets an entry, without a picture. Skipping it would
            // shift the ids after it: with tile 1 left out, the entry for tile 2 would select id
            // 1.
            _refs.tileDrawer->AddObj(t != nullptr ? t->FirstSprite() : nullptr);
        }
    }
    if (_refs.levelObjDrawer != nullptr) {
        for (const auto& obj : _worldSetting->LevelObjs())
            _refs.levelObjDrawer->AddObj(obj.L0.empty() ? nullptr : resources.LoadSprite(obj.L0.front()));
    }
    // A decoration shows the first picture of its clip, from the world's decoration controller.
    if (_refs.backgroundObjDrawer != nullptr) {
        const Platform::AnimatorController* clips =
            _worldSetting->BackgroundObjAnimatorController().empty()
                ? nullptr
                : resources.LoadController(_worldSetting->BackgroundObjAnimatorController());
        for (const ContentPath& clip : _worldSetting->BackgroundObjs()) {
            const Platform::Sprite* picture = nullptr;
            // A clip with no controller, no state or no usable frame leaves picture null, and the
            // entry is added all the same to keep the ids in step with the world's list.
            const int state = clips != nullptr ? clips->FindState(AssetName(clip)) : -1;
            if (state >= 0) {
                for (const Platform::Sprite* frame : clips->State(static_cast<std::size_t>(state)).frames) {
                    if (frame == nullptr) continue;
                    picture = frame;
                    break;
                }
            }
            _refs.backgroundObjDrawer->AddObj(picture);
        }
    }
}

// ---- the record -------------------------------------------------------------------------------

LevelSave LevelEditor::BuildRecord() const {
    LevelSave save;
    save.MapSize = _mapSize;
    const auto& objIds = _objMapEditor->ObjId();
    const auto& objs = _objMapEditor->ObjMap();
    const auto& tileIds = _tileMapEditor->TileId();
    // Cells are visited row by row in a fixed order, whatever order they were painted in. The
    // history compares levels by their text, so the same tiles and objects have to come out in the
    // same sequence.
    for (int y = 0; y < _mapSize.y; ++y) {
        for (int x = 0; x < _mapSize.x; ++x) {
            const auto row = static_cast<std::size_t>(y);
            const auto col = static_cast<std::size_t>(x);
            // A cell outside the id grid counts as empty, like one holding -1. The object grid is
            // indexed below without such a test, so it has to have the same shape as the ids.
            const int objId = row < objIds.size() && col < objIds[row].size() ? objIds[row][col] : -1;
            if (objId >= 0) {
                // Id, stage and position are pushed together, because ApplyRecord pairs the three
                // lists by index.
                save.LeveLObjID.push_back(objId);
                save.LevelObjStage.push_back(objs[row][col] != nullptr ? objs[row][col]->Stage() : 0);
                save.LeveLObjPos.push_back({x, y});
            }
            const int tileId = row < tileIds.size() && col < tileIds[row].size() ? tileIds[row][col] : -1;
            if (tileId >= 0) {
                save.TileID.push_back(tileId);
                save.TilePos.push_back({x, y});
            }
        }
    }
    save.BackgroundObjID = _backgroundObjMapEditor->Ids();
    save.BackgroundObjPos = _backgroundObjMapEditor->WorldPos();
    if (_refs.runeCardEditor != nullptr)
        for (const RuneCardEditorPreview* card : _refs.runeCardEditor->Cards())
            save.RuneCards.push_back(card->Record());
    save.BackgroundId = _curBackgroundId;
    return save;
}

// Gives a record only for a map the object layer finds valid. BuildRecord itself takes an
// unfinished level as it stands, which the history and recovery rely on.
std::optional<LevelSave> LevelEditor::GetLevelSave() const {
    if (!_objMapEditor || !_objMapEditor->IsMapValid()) {
        Log::ErrorText("No start point or end point");
        return std::nullopt;
    }
    return BuildRecord();
}

// Returns the first problem found, or nothing when the level passes. The start and end points come
// first, then the cards, and last the general validation against the world.
std::optional<std::string> LevelEditor::LevelProblem() const {
    if (!_objMapEditor) return "the editor is not set up";
    const bool start = _objMapEditor->StartPoint() != nullptr;
    const bool end = _objMapEditor->EndPoint() != nullptr;
    if (!start && !end) return Tr("editor_no_start_no_end");
    if (!start) return Tr("editor_no_start");
    if (!end) return Tr("editor_no_end");
    const LevelSave record = BuildRecord();
    for (std::size_t i = 0; i < record.RuneCards.size(); ++i) {
        const auto& cells = record.RuneCards[i].RuneTypes;
        // A card whose cells are all None counts as empty, and so does one with no cells at all.
        // The message counts from 1, so the card at index 0 is named as 1.
        if (std::all_of(cells.begin(), cells.end(), [](Rune::RuneType t) { return t == Rune::RuneType::None; }))
            return Tr("editor_empty_card", i + 1);
    }
    if (auto problem = ValidateLevel(record, *_worldSetting)) return problem->Message();
    return std::nullopt;
}

void LevelEditor::ApplyRecord(const LevelSave& record, bool keepOutside) {
    // While this is set, Changed and CommitName return at once, so a half-rebuilt level does not
    // reach the history or the recovery file.
    _applying = true;
    // Has to run before _mapSize is overwritten, since KeepOutside is given both the old and the
    // new size.
    if (keepOutside)
        KeepOutside(_mapSize, record.MapSize);
    else
        _offMap.clear();
    _mapSize = record.MapSize;
    MapSizeToSlider();
    _curBackgroundId = record.BackgroundId;
    _pauseSlider = false;
    // Both layers are emptied before they are resized, so what stands on the map afterwards comes
    // from the record alone.
    _objMapEditor->RemoveAll();
    _tileMapEditor->RemoveAll();
    _objMapEditor->ResizeMap(_mapSize);
    _tileMapEditor->ResizeMap(_mapSize);
    // The shorter list sets the count, so a record with 5 ids and 4 positions places 4 tiles and
    // reads past neither list.
    for (std::size_t i = 0; i < std::min(record.TileID.size(), record.TilePos.size()); ++i)
        _tileMapEditor->Place(record.TilePos[i], record.TileID[i]);
    const std::size_t objs =
        std::min({record.LeveLObjID.size(), record.LevelObjStage.size(), record.LeveLObjPos.size()});
    for (std::size_t i = 0; i < objs; ++i)
        _objMapEditor->Place(record.LeveLObjPos[i], record.LeveLObjID[i], record.LevelObjStage[i]);
    while (!_backgroundObjMapEditor->Ids().empty()) _backgroundObjMapEditor->RemoveLast();
    for (std::size_t i = 0; i < std::min(record.BackgroundObjID.size(), record.BackgroundObjPos.size()); ++i)
        _backgroundObjMapEditor->Place(record.BackgroundObjPos[i], record.BackgroundObjID[i]);
    if (_refs.runeCardEditor != nullptr) {
        _refs.runeCardEditor->RemoveAllCards();
        for (const auto& card : record.RuneCards) _refs.runeCardEditor->AddRecord(card);
    }
    // The grid guide, the camera and the background follow the size as a slider change would.
    const float w = static_cast<float>(_mapSize.x);
    const float h = static_cast<float>(_mapSize.y);
    if (_refs.gridGuide != nullptr) {
        // The map extends right and down from the origin, so its centre has a negative y: a map of
        // 8 by 6 puts the guide at (4, -3) and scales it to 8 by 6.
        _refs.gridGuide->Owner().SetWorldPosition({w * 0.5f, -h * 0.5f, 0});
        _refs.gridGuide->Owner().SetLocalScale({w, h, 1});
        _refs.gridGuide->SetFloat("_Width", w);
        _refs.gridGuide->SetFloat("_Height", h);
    }
    // During a test play the camera is left as it is.
    if (!_isInTestPlay) Helper::Camera::SetupLevelCamera(_mapSize, {0, 0, 0});
    ShowBackground();
    _applying = false;
}

// ---- history and recovery ---------------------------------------------------------------------

EditState LevelEditor::CurrentState() const { return {WriteLevelSave(BuildRecord()), TypedName()}; }

std::string LevelEditor::TypedName() const {
    return _refs.levelName != nullptr ? _refs.levelName->Value() : std::string();
}

// The path by which an edit of the level becomes a history step. Within a stroke it just raises a
// flag and leaves, so painting across 20 cells does not add 20 steps here.
void LevelEditor::Changed(bool resize) {
    if (!_initialized || _applying) return;
    if (_stroke.active) {
        _stroke.changed = true;
        return;
    }
    // A name still being typed is not part of this step: it becomes its own when its edit ends.
    EditState state{WriteLevelSave(BuildRecord()), _history.Current().name};
    // The first size change of a drag is recorded and, with the left button down, sets
    // _resizeRecorded; later ones amend that step. Dragging the width from 8 through 9 to 10 thus
    // leaves one step, and Undo goes straight back to 8.
    const bool recorded =
        resize && _resizeRecorded ? _history.Amend(std::move(state)) : _history.Record(std::move(state));
    if (!recorded) return;
    if (resize && GetEngine().GetInput().ButtonDown(Platform::PointerButton::Left)) _resizeRecorded = true;
    // What was said is about the level before: it goes, unless this very change said it.
    if (!_messageFresh) ShowMessage(_cannotKeepWork, !_cannotKeepWork.empty(), false);
    if (IsSolving()) StopSolve(Tr("editor_solve_stopped_changed"));
    ShowSolveState();
    WriteRecovery();
}

// Compared by content, so undoing back to the saved state leaves nothing unsaved.
bool LevelEditor::HasUnsavedChanges() const { return _history.Current() != _savedState; }

// Takes the history's current state as the saved one, so a change has to be recorded before this
// is called.
void LevelEditor::MarkSaved() {
    _savedState = _history.Current();
    RemoveRecovery();
}

// Pairs the typed name with the level already in the history, so the step holds a rename and
// nothing else. An unchanged name is refused by Record and leaves everything as it was.
void LevelEditor::CommitName() {
    if (!_initialized || _applying || _refs.levelName == nullptr) return;
    if (!_history.Record({_history.Current().level, TypedName()})) return;
    ShowSolveState();
    WriteRecovery();
}

void LevelEditor::Undo() {
    if (_isInTestPlay) return;
    // A name still being typed becomes a step first, and that rename is then what this Undo takes
    // back.
    CommitName();
    ShowState(_history.Undo());
}

void LevelEditor::Redo() {
    if (_isInTestPlay) return;
    // A newly typed name is a fresh step and empties the redo list, so in that case there is
    // nothing left to redo.
    CommitName();
    ShowState(_history.Redo());
}

void LevelEditor::ShowState(const std::optional<EditState>& state) {
    if (!state) return;
    // A rename taken back leaves the level, and a search on it, as they are.
    const bool levelChanged = state->level != WriteLevelSave(BuildRecord());
    LevelSave record;
    JsonProblem problem;
    if (levelChanged && ReadLevelSave(state->level, record, problem)) ApplyRecord(record, true);
    // Set without notifying, so the field's own listener does not write the recovery file; it is
    // written once below, when level and name are both in place.
    if (_refs.levelName != nullptr) _refs.levelName->SetTextWithoutNotify(state->name);
    if (levelChanged && IsSolving()) StopSolve(Tr("editor_solve_stopped_changed"));
    ShowSolveState();
    WriteRecovery();
}

void LevelEditor::New() {
    if (!_initialized || _isInTestPlay) return;
    CommitName();
    if (HasUnsavedChanges()) {
        AskBeforeLeaving(Exit::New);
        return;
    }
    NewNow();
}

void LevelEditor::NewNow() {
    LevelSave empty;
    // Starts from the scene's default size, not from the size of the level being left.
    empty.MapSize = _refs.mapSize;
    ApplyRecord(empty);
    if (_refs.levelName != nullptr) _refs.levelName->SetTextWithoutNotify("");
    // Recorded as a step where a reset would drop the history, so Undo can bring the previous
    // level back. It has to precede MarkSaved, which would otherwise take the old level as the
    // saved one.
    _history.Record(CurrentState());
    MarkSaved();
    _writtenPath.clear();
    ShowMessage(Tr("editor_new_level"), false, false);
}

// Closes one thing per call and returns true when the step was used up, false when nothing was
// open. The recovery question uses up the step without closing, so it stays until it is answered.
bool LevelEditor::StepBack() {
    if (!_initialized) return false;
    if (IsOfferingRecovery()) return true;
    if (IsAskingToReplace()) {
        CancelReplace();
        return true;
    }
    if (IsAskingToLeave()) {
        CancelLeave();
        return true;
    }
    if (Shown(_refs.openPanel)) {
        SetShown(_refs.openPanel, false);
        return true;
    }
    if (_refs.runeCardEditor != nullptr && _refs.runeCardEditor->IsOpened()) {
        _refs.runeCardEditor->SetOpen(false);
        return true;
    }
    return false;
}

// ---- leaving ----------------------------------------------------------------------------------

void LevelEditor::BackToMenu() {
    CommitName();
    if (HasUnsavedChanges()) {
        AskBeforeLeaving(Exit::Menu);
        return;
    }
    LeaveNow(Exit::Menu);
}

// Keeps the way out in _pendingLeave until the question is answered: saving or discarding hands it
// to LeaveNow, cancelling clears it. Menu and Quit share one text.
void LevelEditor::AskBeforeLeaving(Exit exit) {
    _pendingLeave = exit;
    if (_refs.leaveQuestionText != nullptr)
        _refs.leaveQuestionText->SetText(Tr(exit == Exit::Open  ? "editor_ask_open"
                                            : exit == Exit::New ? "editor_ask_new"
                                                                : "editor_ask_leave"));
    SetShown(_refs.leaveQuestion, true);
}

bool LevelEditor::IsAskingToLeave() const { return Shown(_refs.leaveQuestion); }

void LevelEditor::SaveAndLeave() {
    // Hidden before saving, because Save may put up the question about replacing a file.
    SetShown(_refs.leaveQuestion, false);
    if (!Save()) {
        // The reason is shown; the designer stays with the work. Asked to replace a file, the
        // answer goes on with the leaving.
        if (!IsAskingToReplace()) _pendingLeave = Exit::None;
        return;
    }
    LeaveNow(_pendingLeave);
}

void LevelEditor::DiscardAndLeave() {
    RemoveRecovery();
    // The abandoned state now counts as saved, so HasUnsavedChanges says no and the quit guard
    // does not ask a second time.
    _savedState = _history.Current();
    LeaveNow(_pendingLeave);
}

void LevelEditor::CancelLeave() {
    SetShown(_refs.leaveQuestion, false);
    _pendingLeave = Exit::None;
    _pendingOpen.clear();
}

// The exit comes by value, so clearing _pendingLeave, which callers pass in, does not change where
// this leads. The solution search is finished before the level is replaced or the editor left.
void LevelEditor::LeaveNow(Exit exit) {
    SetShown(_refs.leaveQuestion, false);
    _pendingLeave = Exit::None;
    FinishSolutionSearch();
    if (exit == Exit::Open) {
        // Empties _pendingOpen and hands its path on in one step, so no old path is left for a
        // later question.
        Open(std::exchange(_pendingOpen, {}));
    } else if (exit == Exit::New) {
        NewNow();
    } else if (exit == Exit::Quit) {
        GetEngine().Quit();
    } else if (exit == Exit::Menu) {
        if (auto* gm = Framework::GameManager::Instance()) gm->LoadMenu();
    }
}

// ---- files ------------------------------------------------------------------------------------

void LevelEditor::ShowMessage(std::string message, bool error, bool log) {
    // With log false the text goes to the screen alone, as when Changed replaces an outdated
    // message.
    if (log && error)
        Log::Error("editor: {}", message);
    else if (log)
        Log::Info("editor: {}", message);
    _message = std::move(message);
    // Tells Changed that this message is new, so it is not wiped by the change that caused it.
    _messageFresh = true;
    if (_refs.messageText != nullptr) {
        _refs.messageText->SetText(_message);
        _refs.messageText->SetColor(error ? Color(1.0f, 0.55f, 0.5f, 1.0f) : Color(0.9f, 1.0f, 0.85f, 1.0f));
    }
}

}  // namespace Fennick::Level::LevelEditor
