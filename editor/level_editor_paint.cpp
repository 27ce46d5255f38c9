// The editor's painting: the map size, the palettes, and the pointer on the map.
#include "editor/level_editor.h"

#include <algorithm>
#include <cmath>

#include "board/map_coords.h"
#include "editor/drawer.h"
#include "editor/editor_parts.h"
#include "editor/rune_card_editor.h"
#include "game_data/world_setting.h"
#include "level_play/level_camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/render/camera.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/storage.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace Fennick::Level::LevelEditor {

namespace Log = Platform::Log;

using Parts::SetShown;
using Parts::Shown;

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
    if (IsAskingToLeave() || IsOfferingRecovery() || IsAskingToReplace() || Shown(_refs.openPanel) || _isInTestPlay)
        return;
    if (_refs.runeCardEditor != nullptr && _refs.runeCardEditor->IsOpened()) return;
    HandlePointer();
}

void LevelEditor::HandleKeys() {
    const Platform::Input& input = GetEngine().GetInput();
    if (!input.HasKeyboard() || _isInTestPlay || IsAskingToLeave() || IsOfferingRecovery() || IsAskingToReplace())
        return;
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

}  // namespace Fennick::Level::LevelEditor
