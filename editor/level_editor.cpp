#include "editor/level_editor.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "editor/drawer.h"
#include "editor/level_name.h"
#include "editor/rune_card_editor.h"
#include "framework/game_manager.h"
#include "game_data/content_path.h"
#include "game_data/world_setting.h"
#include "level_model/level_validation.h"
#include "level_model/map_coords.h"
#include "level_play/level_camera.h"
#include "level_play/level_manager.h"
#include "platform/engine.h"
#include "platform/file_system.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/animator_controller.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_surface.h"
#include "platform/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "runes/rune_card.h"
#include "runes/rune_card_manager.h"
#include "solver/position.h"

namespace Fennick::Level::LevelEditor {

namespace Log = Platform::Log;
using Platform::Storage;

namespace {

constexpr const char* RecoveryFileName = "editor_recovery.txt";
constexpr const char* LevelExtension = ".txt";
constexpr const char* SolutionExtension = ".solution.txt";

bool EndsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string FileName(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Stem(const std::string& path) {
    std::string name = FileName(path);
    if (EndsWith(name, LevelExtension)) name.resize(name.size() - std::string(LevelExtension).size());
    return name;
}

void SetShown(Platform::GameObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

bool Shown(const Platform::GameObject* object) { return object != nullptr && object->ActiveSelf(); }

}  // namespace

LevelEditor::LevelEditor(SceneRefs refs) : _refs(std::move(refs)), _mapSize(_refs.mapSize) {}

LevelEditor::~LevelEditor() = default;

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
        CommitName();
        if (!_initialized || !HasUnsavedChanges()) return false;
        AskBeforeLeaving(Exit::Quit);
        return true;
    });
}

void LevelEditor::OnDestroy() {
    GetEngine().RemoveQuitGuard(_quitGuard);
    _subscriptions.clear();
    // Left with nothing unsaved: there is nothing to recover.
    if (_initialized && !HasUnsavedChanges()) RemoveRecovery();
}

// ---- set-up -----------------------------------------------------------------------------------

void LevelEditor::Init(const Framework::WorldSetting& worldSetting) {
    _worldSetting = &worldSetting;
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
    _initialized = true;
    _history.Reset(CurrentState());
    _savedState = _history.Current();
    SetShown(_refs.leaveQuestion, false);
    SetShown(_refs.recoveryQuestion, false);
    SetShown(_refs.openPanel, false);
    SetShown(_refs.eraserMark, false);
    SetShown(_refs.testPlayGameObject, false);
    ShowSolveState();
    CleanSaveFolder();
    OfferRecovery();
}

void LevelEditor::CleanSaveFolder() {
    auto& storage = GetEngine().GetStorage();
    const std::string folder = SaveFolder();
    bool heldByAnother = false;
    _saveFolderLock = storage.LockFolder(folder, heldByAnother);
    // A save of another running copy may own what looks left over.
    if (heldByAnother) Log::Warn("editor: another copy of the game saves levels in {}; it is left as it is", folder);
    if (_saveFolderLock) storage.RemoveStaleTemporaries(folder);
}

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

// ---- map size ---------------------------------------------------------------------------------

void LevelEditor::MapSizeToSlider() {
    _pauseSlider = true;
    const float range = static_cast<float>(_refs.mapSizeMax - _refs.mapSizeMin);
    if (_refs.xSlider != nullptr) _refs.xSlider->SetValue(static_cast<float>(_mapSize.x - _refs.mapSizeMin) / range);
    if (_refs.ySlider != nullptr) _refs.ySlider->SetValue(static_cast<float>(_mapSize.y - _refs.mapSizeMin) / range);
    _pauseSlider = false;
}

void LevelEditor::SliderToMapSize() {
    if (_pauseSlider) return;
    const float range = static_cast<float>(_refs.mapSizeMax - _refs.mapSizeMin);
    auto side = [&](const Platform::Slider* slider, int current) {
        if (slider == nullptr) return current;
        const float v = std::clamp(slider->Value(), 0.0f, 1.0f);
        return static_cast<int>(std::ceil(range * v + static_cast<float>(_refs.mapSizeMin)));
    };
    _mapSize = {side(_refs.xSlider, _mapSize.x), side(_refs.ySlider, _mapSize.y)};
}

void LevelEditor::OnMapSizeChange(float /*value*/) {
    if (_pauseSlider || !_objMapEditor) return;
    SliderToMapSize();
    const float w = static_cast<float>(_mapSize.x);
    const float h = static_cast<float>(_mapSize.y);
    if (_refs.gridGuide != nullptr) {
        Platform::GameObject& guide = _refs.gridGuide->Owner();
        guide.SetWorldPosition({w * 0.5f, -h * 0.5f, 0});
        guide.SetLocalScale({w, h, 1});
        _refs.gridGuide->SetFloat("_Width", w);
        _refs.gridGuide->SetFloat("_Height", h);
    }
    Helper::Camera::SetupLevelCamera(_mapSize, {0, 0, 0});
    ShowBackground();
    _objMapEditor->ResizeMap(_mapSize);
    _tileMapEditor->ResizeMap(_mapSize);
    Changed();
}

void LevelEditor::ShowBackground() {
    if (_refs.background != nullptr)
        _refs.background->SetWorldPosition(
            {static_cast<float>(_mapSize.x) * 0.5f, -static_cast<float>(_mapSize.y) * 0.5f, 0});
    if (_refs.backgroundSpriteRenderer == nullptr || _worldSetting == nullptr) return;
    const auto& backgrounds = _worldSetting->Backgrounds();
    const bool known = _curBackgroundId >= 0 && static_cast<std::size_t>(_curBackgroundId) < backgrounds.size();
    _refs.backgroundSpriteRenderer->SetSprite(
        known ? Platform::Resources::Of(GetEngine()).LoadSprite(backgrounds[static_cast<std::size_t>(_curBackgroundId)])
              : nullptr);
}

// ---- palettes ---------------------------------------------------------------------------------

Drawer* LevelEditor::DrawerOf(PlacingType type) const {
    switch (type) {
        case PlacingType::Tile:
            return _refs.tileDrawer;
        case PlacingType::LevelObj:
            return _refs.levelObjDrawer;
        case PlacingType::BackgroundObj:
            break;
    }
    return _refs.backgroundObjDrawer;
}

void LevelEditor::OnTileSelected(int id) { Select(id, PlacingType::Tile); }
void LevelEditor::OnLevelObjSelected(int id) { Select(id, PlacingType::LevelObj); }
void LevelEditor::OnBackgroundObjSelected(int id) { Select(id, PlacingType::BackgroundObj); }

void LevelEditor::Select(int id, PlacingType type) {
    // The previous choice's entry goes back to plain, even when it is the one chosen again.
    if (_curId >= 0)
        if (Drawer* d = DrawerOf(_placingType))
            if (DrawerObj* entry = d->At(_curId)) entry->Deselect();
    _curId = id;
    _placingType = type;
}

// ---- painting ---------------------------------------------------------------------------------

void LevelEditor::Update() {
    if (!_initialized) return;
    HandleKeys();
    if (IsAskingToLeave() || IsOfferingRecovery() || Shown(_refs.openPanel) || _isInTestPlay) return;
    if (_refs.runeCardEditor != nullptr && _refs.runeCardEditor->IsOpened()) return;
    HandlePointer();
}

void LevelEditor::HandleKeys() {
    const Platform::Input& input = GetEngine().GetInput();
    if (!input.HasKeyboard() || _isInTestPlay || IsAskingToLeave() || IsOfferingRecovery()) return;
    using Platform::Key;
    if (input.KeyReleased(Key::Z, Platform::Ctrl)) Undo();
    if (input.KeyReleased(Key::Y, Platform::Ctrl) || input.KeyReleased(Key::Z, Platform::Ctrl | Platform::Shift))
        Redo();
}

void LevelEditor::HandlePointer() {
    const Platform::Input& input = GetEngine().GetInput();
    const bool left = input.ButtonReleased(Platform::PointerButton::Left);
    const bool right = input.ButtonReleased(Platform::PointerButton::Right);
    if ((!left && !right) || input.IsPointerOverUI()) return;
    const Platform::Camera* camera = Platform::Camera::Main(GetEngine());
    if (camera == nullptr) return;
    const Vec2 p = input.PointerPosition();
    _mousePos = camera->ScreenToWorldPoint(Vec3{p.x, p.y, 0});
    if (left && !_eraser) {
        Place(_mousePos);
    } else if (IsOnMap(_mousePos)) {
        Erase(_mousePos);
    }
}

bool LevelEditor::IsOnMap(Vec3 worldPos) const {
    return worldPos.x >= 0 && worldPos.x < static_cast<float>(_mapSize.x) && worldPos.y <= 0 &&
           worldPos.y > -static_cast<float>(_mapSize.y);
}

void LevelEditor::Place(Vec3 mousePos) {
    const Int2 cell = WorldPosToMapCoord(mousePos);
    switch (_placingType) {
        case PlacingType::BackgroundObj:
            _backgroundObjMapEditor->Place(mousePos, _curId);
            break;
        case PlacingType::LevelObj:
            if (!_tileMapEditor->HasObj(mousePos) || !IsOnMap(mousePos)) {
                Log::Error("editor: cell ({}, {}) is out of range: an object needs a tile on the map", cell.x, cell.y);
                return;
            }
            _objMapEditor->Place(mousePos, _curId);
            break;
        case PlacingType::Tile:
            if (!IsOnMap(mousePos)) return;
            _tileMapEditor->Place(mousePos, _curId);
            break;
    }
    Changed();
}

void LevelEditor::Erase(Vec3 mousePos) {
    const Int2 cell = WorldPosToMapCoord(mousePos);
    switch (_placingType) {
        case PlacingType::Tile:
            if (!_tileMapEditor->HasObj(mousePos)) {
                Log::Error("editor: cell ({}, {}) is out of range: it has no tile to erase", cell.x, cell.y);
                return;
            }
            _tileMapEditor->Remove(mousePos);
            _objMapEditor->Remove(mousePos);
            break;
        case PlacingType::LevelObj:
            _objMapEditor->Remove(mousePos);
            break;
        case PlacingType::BackgroundObj:
            return;
    }
    Changed();
}

void LevelEditor::ToggleEraser() {
    _eraser = !_eraser;
    SetShown(_refs.eraserMark, _eraser);
}

void LevelEditor::UndoLastBackgroundObj() {
    if (!_backgroundObjMapEditor) return;
    _backgroundObjMapEditor->RemoveLast();
    Changed();
}

void LevelEditor::ToggleDrawerVisibility() {
    _isEditorHidden = !_isEditorHidden;
    for (Drawer* drawer : {_refs.tileDrawer, _refs.levelObjDrawer, _refs.backgroundObjDrawer})
        if (drawer != nullptr) drawer->Owner().SetActive(!_isEditorHidden);
    SetShown(_refs.runeDrawer, !_isEditorHidden);
    if (_refs.drawerToggleLabel != nullptr) _refs.drawerToggleLabel->SetText(_isEditorHidden ? "Show" : "Hide");
}

void LevelEditor::ToggleBackground() {
    if (_worldSetting == nullptr || _worldSetting->Backgrounds().empty()) return;
    _curBackgroundId = (_curBackgroundId + 1) % static_cast<int>(_worldSetting->Backgrounds().size());
    ShowBackground();
    Changed();
}

// ---- the record -------------------------------------------------------------------------------

LevelSave LevelEditor::BuildRecord() const {
    LevelSave save;
    save.MapSize = _mapSize;
    const auto& objIds = _objMapEditor->ObjId();
    const auto& objs = _objMapEditor->ObjMap();
    const auto& tileIds = _tileMapEditor->TileId();
    for (int y = 0; y < _mapSize.y; ++y) {
        for (int x = 0; x < _mapSize.x; ++x) {
            const auto row = static_cast<std::size_t>(y);
            const auto col = static_cast<std::size_t>(x);
            const int objId = row < objIds.size() && col < objIds[row].size() ? objIds[row][col] : -1;
            if (objId >= 0) {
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

std::optional<LevelSave> LevelEditor::GetLevelSave() const {
    if (!_objMapEditor || !_objMapEditor->IsMapValid()) {
        Log::ErrorText("No start point or end point");
        return std::nullopt;
    }
    return BuildRecord();
}

void LevelEditor::ApplyRecord(const LevelSave& record) {
    _applying = true;
    _mapSize = record.MapSize;
    MapSizeToSlider();
    _curBackgroundId = record.BackgroundId;
    _pauseSlider = false;
    _objMapEditor->RemoveAll();
    _tileMapEditor->RemoveAll();
    _objMapEditor->ResizeMap(_mapSize);
    _tileMapEditor->ResizeMap(_mapSize);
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
        _refs.gridGuide->Owner().SetWorldPosition({w * 0.5f, -h * 0.5f, 0});
        _refs.gridGuide->Owner().SetLocalScale({w, h, 1});
        _refs.gridGuide->SetFloat("_Width", w);
        _refs.gridGuide->SetFloat("_Height", h);
    }
    if (!_isInTestPlay) Helper::Camera::SetupLevelCamera(_mapSize, {0, 0, 0});
    ShowBackground();
    _applying = false;
}

// ---- history and recovery ---------------------------------------------------------------------

EditState LevelEditor::CurrentState() const { return {WriteLevelSave(BuildRecord()), TypedName()}; }

std::string LevelEditor::TypedName() const {
    return _refs.levelName != nullptr ? _refs.levelName->Value() : std::string();
}

void LevelEditor::Changed() {
    if (!_initialized || _applying) return;
    // A name still being typed is not part of this step: it becomes its own when its edit ends.
    if (!_history.Record({WriteLevelSave(BuildRecord()), _history.Current().name})) return;
    if (IsSolving()) StopSolve("Solve stopped: the level changed");
    ShowSolveState();
    WriteRecovery();
}

bool LevelEditor::HasUnsavedChanges() const { return _history.Current() != _savedState; }

void LevelEditor::MarkSaved() {
    _savedState = _history.Current();
    RemoveRecovery();
}

void LevelEditor::CommitName() {
    if (!_initialized || _applying || _refs.levelName == nullptr) return;
    if (!_history.Record({_history.Current().level, TypedName()})) return;
    ShowSolveState();
    WriteRecovery();
}

void LevelEditor::Undo() {
    if (_isInTestPlay) return;
    CommitName();
    ShowState(_history.Undo());
}

void LevelEditor::Redo() {
    if (_isInTestPlay) return;
    CommitName();
    ShowState(_history.Redo());
}

void LevelEditor::ShowState(const std::optional<EditState>& state) {
    if (!state) return;
    // A rename taken back leaves the level, and a search on it, as they are.
    const bool levelChanged = state->level != WriteLevelSave(BuildRecord());
    LevelSave record;
    JsonProblem problem;
    if (levelChanged && ReadLevelSave(state->level, record, problem)) ApplyRecord(record);
    if (_refs.levelName != nullptr) _refs.levelName->SetTextWithoutNotify(state->name);
    if (levelChanged && IsSolving()) StopSolve("Solve stopped: the level changed");
    ShowSolveState();
    WriteRecovery();
}

std::string LevelEditor::RecoveryPath() const {
    return Storage::Join(GetEngine().GetStorage().PersistentDataPath(), RecoveryFileName);
}

void LevelEditor::WriteRecovery() const {
    if (_worldSetting == nullptr) return;
    if (!HasUnsavedChanges()) {
        RemoveRecovery();
        return;
    }
    LevelSave record;
    JsonProblem problem;
    if (!ReadLevelSave(_history.Current().level, record, problem)) return;
    Json recovery = Json::object();
    recovery["World"] = _worldSetting->WorldName();
    recovery["LevelName"] = TypedName();
    recovery["Level"] = LevelSaveToJson(record);
    std::string error;
    // Escaped: the level name is typed by the designer.
    const std::string text = recovery.dump(-1, ' ', true);
    if (!GetEngine().GetStorage().WriteTextAtomic(RecoveryPath(), text, &error))
        Log::Warn("editor: the recovery file {} was not written: {}", RecoveryPath(), error);
}

void LevelEditor::RemoveRecovery() const {
    auto& storage = GetEngine().GetStorage();
    const std::string path = RecoveryPath();
    if (storage.Exists(path)) storage.Files().RemoveFile(path);
}

void LevelEditor::OfferRecovery() {
    auto& storage = GetEngine().GetStorage();
    const std::string path = RecoveryPath();
    if (!storage.Exists(path)) return;
    const auto text = storage.ReadText(path);
    if (!text) return;
    const Json json = Json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("Level") ||
        json.value("World", std::string()) != _worldSetting->WorldName())
        return;
    LevelSave record;
    JsonProblem problem;
    if (!LevelSaveFromJson(json["Level"], record, problem) ||
        ValidateLevel(record, *_worldSetting, nullptr, LevelCheck::Draft).has_value() ||
        record.MapSize.x < _refs.mapSizeMin || record.MapSize.y < _refs.mapSizeMin ||
        record.MapSize.x > _refs.mapSizeMax || record.MapSize.y > _refs.mapSizeMax) {
        Log::Warn("editor: the recovery file {} does not hold a level of this world; it is not offered", path);
        return;
    }
    SetShown(_refs.recoveryQuestion, true);
}

bool LevelEditor::IsOfferingRecovery() const { return Shown(_refs.recoveryQuestion); }

void LevelEditor::RestoreRecovery() {
    SetShown(_refs.recoveryQuestion, false);
    const auto text = GetEngine().GetStorage().ReadText(RecoveryPath());
    if (!text) return;
    const Json json = Json::parse(*text, nullptr, false);
    LevelSave record;
    JsonProblem problem;
    if (!json.is_object() || !json.contains("Level") || !LevelSaveFromJson(json["Level"], record, problem)) return;
    if (_refs.levelName != nullptr) _refs.levelName->SetTextWithoutNotify(json.value("LevelName", std::string()));
    ApplyRecord(record);
    // The restored level was never saved: it stays unsaved, and undo goes back to the empty map.
    _history.Record(CurrentState());
    WriteRecovery();
    ShowMessage("Unsaved work restored", false);
}

void LevelEditor::DiscardRecovery() {
    SetShown(_refs.recoveryQuestion, false);
    RemoveRecovery();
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

void LevelEditor::AskBeforeLeaving(Exit exit) {
    _pendingLeave = exit;
    SetShown(_refs.leaveQuestion, true);
}

bool LevelEditor::IsAskingToLeave() const { return Shown(_refs.leaveQuestion); }

void LevelEditor::SaveAndLeave() {
    if (!Save()) {
        // The reason is shown; the designer stays with the work.
        SetShown(_refs.leaveQuestion, false);
        _pendingLeave = Exit::None;
        return;
    }
    LeaveNow(_pendingLeave);
}

void LevelEditor::DiscardAndLeave() {
    RemoveRecovery();
    _savedState = _history.Current();
    LeaveNow(_pendingLeave);
}

void LevelEditor::CancelLeave() {
    SetShown(_refs.leaveQuestion, false);
    _pendingLeave = Exit::None;
}

void LevelEditor::LeaveNow(Exit exit) {
    SetShown(_refs.leaveQuestion, false);
    _pendingLeave = Exit::None;
    if (exit == Exit::Quit) {
        GetEngine().Quit();
    } else if (exit == Exit::Menu) {
        if (auto* gm = Framework::GameManager::Instance()) gm->LoadMenu();
    }
}

// ---- files ------------------------------------------------------------------------------------

void LevelEditor::ShowMessage(std::string message, bool error, bool log) {
    if (log && error)
        Log::Error("editor: {}", message);
    else if (log)
        Log::Info("editor: {}", message);
    _message = std::move(message);
    if (_refs.messageText != nullptr) {
        _refs.messageText->SetText(_message);
        _refs.messageText->SetColor(error ? Color(1.0f, 0.55f, 0.5f, 1.0f) : Color(0.9f, 1.0f, 0.85f, 1.0f));
    }
}

std::string LevelEditor::SaveFolder() const {
    const auto& storage = GetEngine().GetStorage();
    const std::string folder = Storage::Join(storage.DataPath(), _worldSetting->LevelSavePath());
    if (GetEngine().GetStorage().Files().CanWriteIn(folder)) return folder;
    return Storage::Join(storage.PersistentDataPath(), _worldSetting->LevelSavePath());
}

std::string LevelEditor::SavePath(const std::string& levelName) const {
    return Storage::Join(SaveFolder(), levelName + LevelExtension);
}

bool LevelEditor::Save() {
    if (!_initialized) return false;
    CommitName();
    const std::string name = TypedName();
    if (auto problem = LevelNameProblem(name)) {
        ShowMessage("Not saved: \"" + PrintableName(name) + "\": " + *problem, true);
        return false;
    }
    const auto record = GetLevelSave();
    if (!record) {
        ShowMessage("No start point or end point", true, false);
        return false;
    }
    const std::string path = SavePath(name);
    Log::Info("editor: writing the level to {}", path);
    std::string error;
    if (!GetEngine().GetStorage().WriteTextAtomic(path, WriteLevelSave(*record), &error)) {
        ShowMessage("Not saved: " + path + ": " + error, true);
        return false;
    }
    MarkSaved();
    ShowMessage("Saved " + path, false);
    return true;
}

std::vector<LevelEditor::LevelFile> LevelEditor::LevelFiles() const {
    std::vector<LevelFile> files;
    std::set<std::string> seen;
    auto& storage = GetEngine().GetStorage();
    auto add = [&](const std::string& path) {
        if (seen.insert(path).second) files.push_back({Stem(path), path});
    };
    for (const auto& level : _worldSetting->Levels()) add(Storage::Join(storage.DataPath(), level.LevelText().path));
    for (const std::string& root : {storage.DataPath(), storage.PersistentDataPath()}) {
        const std::string folder = Storage::Join(root, _worldSetting->LevelSavePath());
        std::vector<std::string> names = storage.Files().List(folder);
        std::sort(names.begin(), names.end());
        for (const std::string& name : names) {
            const std::string path = Storage::Join(folder, name);
            if (!EndsWith(name, LevelExtension) || EndsWith(name, SolutionExtension)) continue;
            if (storage.Kind(path) == Platform::FileKind::Regular) add(path);
        }
    }
    return files;
}

void LevelEditor::ToggleOpenList() {
    if (_refs.openPanel == nullptr || _refs.openList == nullptr || _refs.openEntryPrefab == nullptr) return;
    if (Shown(_refs.openPanel)) {
        SetShown(_refs.openPanel, false);
        return;
    }
    std::vector<Platform::GameObject*> old;
    for (std::size_t i = 0; i < _refs.openList->ChildCount(); ++i) old.push_back(&_refs.openList->Child(i));
    for (Platform::GameObject* entry : old) Platform::GameObject::Destroy(*entry);
    for (const LevelFile& file : LevelFiles()) {
        Platform::GameObject& entry = Platform::GameObject::Instantiate(*_refs.openEntryPrefab, *_refs.openList);
        entry.SetActive(true);
        entry.SetName(file.name);
        if (Platform::GameObject* label = entry.Find("Label"))
            if (auto* text = label->GetComponent<Platform::Text>()) text->SetText(file.name);
        if (auto* button = entry.GetComponent<Platform::Button>()) {
            const std::string path = file.path;
            button->OnClick().AddListener([this, path] {
                SetShown(_refs.openPanel, false);
                Open(path);
            });
        }
    }
    SetShown(_refs.openPanel, true);
}

bool LevelEditor::Open(const std::string& path) {
    if (!_initialized || _isInTestPlay) return false;
    const auto text = GetEngine().GetStorage().ReadText(path);
    if (!text) {
        ShowMessage(path + ": the file cannot be read", true);
        return false;
    }
    LevelSave record;
    std::string error;
    if (!ReadValidLevel(*text, path, *_worldSetting, record, error)) {
        ShowMessage("Not opened: " + error, true);
        return false;
    }
    const Int2 size = record.MapSize;
    if (size.x < _refs.mapSizeMin || size.y < _refs.mapSizeMin || size.x > _refs.mapSizeMax ||
        size.y > _refs.mapSizeMax) {
        ShowMessage(fmt::format("Not opened: {}: MapSize: the editor makes maps of {} to {} cells a side", path,
                                _refs.mapSizeMin, _refs.mapSizeMax),
                    true);
        return false;
    }
    // A name typed before stays a step of its own, under the opened level's.
    CommitName();
    ApplyRecord(record);
    if (_refs.levelName != nullptr) _refs.levelName->SetTextWithoutNotify(Stem(path));
    // Opening is a change like any other: undo brings back the level edited before.
    _history.Record(CurrentState());
    MarkSaved();
    ShowMessage("Opened " + path, false);
    return true;
}

// ---- solving ----------------------------------------------------------------------------------

void LevelEditor::ToggleSolve() {
    if (!_initialized || _isInTestPlay) return;
    if (IsSolving()) {
        StopSolve("Solve stopped");
        return;
    }
    const auto record = GetLevelSave();
    if (!record) {
        ShowMessage("No start point or end point", true, false);
        return;
    }
    _solver = std::make_unique<Solver>(Position::Start(*record, *_worldSetting), RuleOf(*_worldSetting));
    _solvedState = _history.Current().level;
    ShowMessage("Solving...", false);
    ShowSolveState();
    StartTask(RunSolve());
}

// A task, so that frames keep coming while it searches even when nothing else moves.
Platform::Task<void> LevelEditor::RunSolve() {
    while (IsSolving()) {
        StepSolver();
        auto next = Platform::NextFrame();
        co_await next;
    }
}

void LevelEditor::StopSolve(const std::string& why) {
    if (_solver) _solver->Cancel();
    _solver.reset();
    ShowMessage(why, false);
    ShowSolveState();
}

void LevelEditor::StepSolver() {
    if (!IsSolving()) return;
    if (!_solver->RunFor(std::chrono::duration<double, std::milli>(SolveMsPerFrame))) return;
    const SolveResult& result = _solver->Result();
    switch (result.outcome) {
        case SolveOutcome::Solved:
            ShowMessage(fmt::format("Shortest solution: {} card{} ({} positions searched)", result.moves.size(),
                                    result.moves.size() == 1 ? "" : "s", result.states),
                        false);
            break;
        case SolveOutcome::NoSolution:
            ShowMessage(fmt::format("No solution ({} positions searched)", result.states), false);
            break;
        case SolveOutcome::GaveUp:
            ShowMessage(fmt::format("No solution found within the search's limits ({} positions)", result.states),
                        false);
            break;
        case SolveOutcome::Cancelled:
        case SolveOutcome::Searching:
            break;
    }
    ShowSolveState();
}

const SolveResult* LevelEditor::SolveResultForLevel() const {
    if (!_solver || !_solver->Done() || _solvedState != _history.Current().level) return nullptr;
    return &_solver->Result();
}

void LevelEditor::ShowSolveState() {
    if (_refs.solveLabel != nullptr) _refs.solveLabel->SetText(IsSolving() ? "Stop" : "Solve");
    const SolveResult* result = SolveResultForLevel();
    SetShown(_refs.playSolutionButton, result != nullptr && result->outcome == SolveOutcome::Solved && !_isInTestPlay);
}

void LevelEditor::PlaySolution() {
    const SolveResult* result = SolveResultForLevel();
    if (result == nullptr || result->outcome != SolveOutcome::Solved || _isInTestPlay) return;
    _movesToPlay = result->moves;
    TestPlay();
}

Platform::Task<void> LevelEditor::PlayMoves(std::vector<CardMove> moves) {
    for (const CardMove& move : moves) {
        LevelManager* found = nullptr;
        if (const Platform::Scene* scene = GetEngine().Scenes().Find(_refs.testLevelName))
            found = scene->FindFirst<LevelManager>(true);
        if (found == nullptr || found->Refs().runeCardManager == nullptr) co_return;
        Platform::Weak<LevelManager> manager(found);
        std::function<bool()> ready = [manager] {
            return !manager ||
                   (manager->CanInteractWithRune() && manager->PendingGameEndStatus() == GameEndStatus::None);
        };
        auto settled = Platform::WaitUntil(std::move(ready));
        co_await settled;
        const Platform::Camera* camera = Platform::Camera::Main(GetEngine());
        if (!manager || camera == nullptr) co_return;
        const auto& cards = manager->Refs().runeCardManager->Cards();
        if (move.card < 0 || static_cast<std::size_t>(move.card) >= cards.size()) co_return;
        // Through the card's own handlers, as a finger plays it: taps to turn, then a drag.
        Platform::Weak<Rune::RuneCard> card(cards[static_cast<std::size_t>(move.card)]);
        const auto corners = Platform::RequireRectTransform(card->Owner()).ScreenCorners();
        Platform::PointerEventData data;
        data.position = data.pressPosition = (corners[0] + corners[2]) * 0.5f;
        for (int taps = 0; taps < 4 && card->CurAngle() != move.angle; ++taps) card->OnPointerClick(data);
        data.dragging = true;
        card->OnBeginDrag(data);
        auto lifted = Platform::NextFrame();
        co_await lifted;
        if (!card) co_return;
        const Vec3 point{move.point.x, move.point.y, 0};
        const Vec3 screen = camera->WorldToScreenPoint(point);
        data.position = {screen.x, screen.y};
        card->OnDragAt(data, point);
        auto dragged = Platform::NextFrame();
        co_await dragged;
        if (!card) co_return;
        card->OnEndDrag(data);
    }
}

// ---- test play --------------------------------------------------------------------------------

void LevelEditor::TestPlay() {
    if (!_initialized) return;
    if (!_objMapEditor->IsMapValid()) {
        Log::ErrorText("The map has no start point or end point");
        ShowMessage("The map has no start point or end point", true, false);
        return;
    }
    if (_refs.runeCardEditor != nullptr) _refs.runeCardEditor->SetOpen(false);
    SetShown(_refs.openPanel, false);
    if (!_isInTestPlay) {
        auto record = GetLevelSave();
        if (!record) return;
        SetShown(_refs.runeCardEditorGameObject, false);
        SetShown(_refs.drawerGameObject, false);
        SetShown(_refs.previewGameObject, false);
        ShowMap(false);
        StartTask(LoadTestScene(std::move(*record)));
    } else {
        SetShown(_refs.runeCardEditorGameObject, true);
        SetShown(_refs.drawerGameObject, true);
        SetShown(_refs.previewGameObject, true);
        ShowMap(true);
        StartTask(UnloadTestScene());
    }
    _isInTestPlay = !_isInTestPlay;
    SetShown(_refs.testPlayGameObject, _isInTestPlay);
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
    manager->SetTestPlay([self] {
        if (LevelEditor* editor = self.Get(); editor != nullptr && editor->IsInTestPlay()) editor->TestPlay();
    });
    const std::string name = TypedName();
    manager->Init(*_worldSetting, std::move(record), name, nullptr, {});
    if (!_movesToPlay.empty()) StartTask(PlayMoves(std::exchange(_movesToPlay, {})));
}

Platform::Task<void> LevelEditor::UnloadTestScene() {
    auto* gm = Framework::GameManager::Instance();
    if (gm == nullptr) co_return;
    Platform::Task<void> unload = gm->UnloadScene(_refs.testLevelName);
    co_await unload;
    Helper::Camera::SetupLevelCamera(_mapSize, _refs.camOffset);
}

}  // namespace Fennick::Level::LevelEditor
