// The editor's painting: the map size, the palettes, and the pointer on the map.
#include "editor/level_editor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <fmt/format.h>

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
using Parts::Tr;

// ---- map size ---------------------------------------------------------------------------------

void LevelEditor::MapSizeToSlider() {
    // While this flag is set OnMapSizeChange returns at once, so moving the two sliders from code
    // is not taken for a drag. Otherwise the first slider's change could resize the map while the
    // second still stands at its old value.
    _pauseSlider = true;
    const float range = static_cast<float>(_refs.mapSizeMax - _refs.mapSizeMin);
    // A slider runs from 0 to 1 over the allowed sizes: with sizes 5 to 25, a width of 15 gives
    // (15 - 5) / 20 = 0.5. This rests on mapSizeMax being greater than mapSizeMin.
    if (_refs.xSlider != nullptr) _refs.xSlider->SetValue(static_cast<float>(_mapSize.x - _refs.mapSizeMin) / range);
    if (_refs.ySlider != nullptr) _refs.ySlider->SetValue(static_cast<float>(_mapSize.y - _refs.mapSizeMin) / range);
    _pauseSlider = false;
    ShowSizes();
}

void LevelEditor::SliderToMapSize() {
    if (_pauseSlider) return;
    const float range = static_cast<float>(_refs.mapSizeMax - _refs.mapSizeMin);
    // A missing slider keeps that side as it is, so the other side can still be changed alone.
    auto side = [&](const Platform::Slider* slider, int current) {
        if (slider == nullptr) return current;
        const float v = std::clamp(slider->Value(), 0.0f, 1.0f);
        // Rounds up to whole cells: with sizes 5 to 25, a value of 0.51 gives 10.2 + 5 = 15.2, so
        // 16. The ends 0 and 1 give the smallest and the largest size.
        return static_cast<int>(std::ceil(range * v + static_cast<float>(_refs.mapSizeMin)));
    };
    _mapSize = {side(_refs.xSlider, _mapSize.x), side(_refs.ySlider, _mapSize.y)};
}

void LevelEditor::ShowSizes() {
    if (_refs.widthLabel != nullptr) _refs.widthLabel->SetText(std::to_string(_mapSize.x));
    if (_refs.heightLabel != nullptr) _refs.heightLabel->SetText(std::to_string(_mapSize.y));
}

void LevelEditor::OnMapSizeChange(float /*value*/) {
    // The map editors may not be made yet when a slider first reports a value; nothing below works
    // without them.
    if (_pauseSlider || !_objMapEditor) return;
    const Int2 before = _mapSize;
    SliderToMapSize();
    // The cells about to be cut off are read here, before ResizeMap below, since afterwards the
    // maps no longer hold them. It is enough that one side shrank, even if the other grew.
    if (_mapSize.x < before.x || _mapSize.y < before.y) KeepOutside(before, _mapSize);
    const float w = static_cast<float>(_mapSize.x);
    const float h = static_cast<float>(_mapSize.y);
    if (_refs.gridGuide != nullptr) {
        Platform::GameObject& guide = _refs.gridGuide->Owner();
        // The map's top left corner is at the origin and its rows run downwards, so a 10 by 6 map
        // has its centre at (5, -3).
        guide.SetWorldPosition({w * 0.5f, -h * 0.5f, 0});
        guide.SetLocalScale({w, h, 1});
        _refs.gridGuide->SetFloat("_Width", w);
        _refs.gridGuide->SetFloat("_Height", h);
    }
    Helper::Camera::SetupLevelCamera(_mapSize, {0, 0, 0});
    ShowBackground();
    _objMapEditor->ResizeMap(_mapSize);
    _tileMapEditor->ResizeMap(_mapSize);
    // Comes after both ResizeMap calls: a kept cell can only be laid once the maps reach out to it
    // again.
    BringBackInside();
    ShowSizes();
    Changed(true);
    // Shown after Changed, because a change to the level takes an older message down. The count
    // covers all cells still outside, those of earlier shrinks included.
    if (!_offMap.empty())
        ShowMessage(_offMap.size() == 1 ? Tr("editor_kept_outside_one") : Tr("editor_kept_outside", _offMap.size()),
                    false, false);
}

// Goes over the old size and keeps what lies beyond the new one: from 10 by 8 to 7 by 8 that is
// columns 7 to 9 of each row. Bare cells are not kept, so _offMap holds just what a later growth
// has to put back.
void LevelEditor::KeepOutside(Int2 from, Int2 size) {
    for (int y = 0; y < from.y; ++y) {
        for (int x = 0; x < from.x; ++x) {
            if (x < size.x && y < size.y) continue;
            const Int2 cell{x, y};
            const int tile = TileIdAt(cell);
            const int obj = ObjIdAt(cell);
            if (tile < 0 && obj < 0) continue;
            const auto& objs = _objMapEditor->ObjMap();
            const int stage = obj >= 0 && objs[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] != nullptr
                                  ? objs[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)]->Stage()
                                  : 0;
            // One entry a cell, the newest: two for the same cell would be counted twice in the
            // message and compete when the map grows.
            std::erase_if(_offMap, [cell](const OffMapCell& c) { return c.cell == cell; });
            _offMap.push_back({cell, tile, obj, stage});
        }
    }
}

// Each kept cell either stays in the list, because it is still outside, or leaves it for good,
// laid again or dropped in favour of what the cell holds now.
void LevelEditor::BringBackInside() {
    std::vector<OffMapCell> still;
    for (const OffMapCell& c : _offMap) {
        if (c.cell.x >= _mapSize.x || c.cell.y >= _mapSize.y) {
            still.push_back(c);
            continue;
        }
        if (TileIdAt(c.cell) >= 0 || ObjIdAt(c.cell) >= 0) continue;  // painted since: that stays
        // The tile goes down before its object, the same order Place asks of the pointer.
        if (c.tile >= 0) _tileMapEditor->Place(c.cell, c.tile);
        // A start or end point placed meanwhile elsewhere is the one kept.
        const bool single =
            c.obj == 0 ? _objMapEditor->StartPoint() != nullptr : c.obj == 1 && _objMapEditor->EndPoint() != nullptr;
        // Ids 0 and 1 are the start and the end point; for other ids single is false. The object
        // returns with the stage it was kept with. When a start or end point is dropped, its tile
        // has still been laid.
        if (c.obj >= 0 && !single) _objMapEditor->Place(c.cell, c.obj, c.stage);
    }
    _offMap = std::move(still);
}

void LevelEditor::ShowBackground() {
    if (_refs.background != nullptr)
        _refs.background->SetWorldPosition(
            {static_cast<float>(_mapSize.x) * 0.5f, -static_cast<float>(_mapSize.y) * 0.5f, 0});
    if (_refs.backgroundSpriteRenderer == nullptr || _worldSetting == nullptr) return;
    const auto& backgrounds = _worldSetting->Backgrounds();
    // An id below zero or past the list, as when the world has fewer backgrounds than the level
    // expects, shows no sprite instead of reading outside the list.
    const bool known = _curBackgroundId >= 0 && static_cast<std::size_t>(_curBackgroundId) < backgrounds.size();
    _refs.backgroundSpriteRenderer->SetSprite(
        known ? Platform::Resources::Of(GetEngine()).LoadSprite(backgrounds[static_cast<std::size_t>(_curBackgroundId)])
              : nullptr);
}

// ---- palettes ---------------------------------------------------------------------------------

Drawer* LevelEditor::DrawerOf(PlacingType type) const {
    // The background type leaves the switch for the last return, so each path returns a drawer
    // pointer. It may be null, and callers check it.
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
    // Changed only after the old entry was deselected: DrawerOf and At above need the old palette
    // and the old id to find it.
    _curId = id;
    _placingType = type;
    // A palette entry chosen means painting with it: the eraser goes off.
    if (_eraser) ToggleEraser();
}

// ---- painting ---------------------------------------------------------------------------------

void LevelEditor::Update() {
    if (!_initialized) return;
    // A message shown before this frame (outside a stroke) goes when the level next changes.
    if (!_stroke.active) _messageFresh = false;
    HandleKeys();
    const Platform::Input& input = GetEngine().GetInput();
    // A slider's drag is one step of the history, however many sizes it passes.
    if (!input.ButtonDown(Platform::PointerButton::Left)) _resizeRecorded = false;
    // A question, an open panel, the test play or the rune card editor takes the pointer from the
    // map. A stroke under way is closed here, so what it painted so far is still recorded; with no
    // stroke EndStroke does nothing.
    if (IsAskingToLeave() || IsOfferingRecovery() || IsAskingToReplace() || Shown(_refs.openPanel) || _isInTestPlay ||
        (_refs.runeCardEditor != nullptr && _refs.runeCardEditor->IsOpened())) {
        EndStroke();
    } else {
        HandlePointer();
    }
    SetShown(_refs.unsavedMark, HasUnsavedChanges());
}

void LevelEditor::HandleKeys() {
    const Platform::Input& input = GetEngine().GetInput();
    if (!input.HasKeyboard() || _isInTestPlay || IsAskingToLeave() || IsOfferingRecovery() || IsAskingToReplace())
        return;
    using Platform::Key;
    // Undo asks for Ctrl alone and redo also takes Ctrl+Shift+Z, so this depends on KeyReleased
    // matching the modifiers exactly; otherwise the longer chord would undo and redo in one frame.
    if (input.KeyReleased(Key::Z, Platform::Ctrl)) Undo();
    if (input.KeyReleased(Key::Y, Platform::Ctrl) || input.KeyReleased(Key::Z, Platform::Ctrl | Platform::Shift))
        Redo();
}

// A press on the map opens a stroke, each later frame with the button held extends it, and the
// release closes it. The state between frames lives in _stroke.
void LevelEditor::HandlePointer() {
    const Platform::Input& input = GetEngine().GetInput();
    const Platform::Camera* camera = Platform::Camera::Main(GetEngine());
    if (camera == nullptr) return;
    const Vec2 p = input.PointerPosition();
    const Vec3 world = camera->ScreenToWorldPoint(Vec3{p.x, p.y, 0});
    using Platform::PointerButton;
    if (!_stroke.active) {
        const bool left = input.ButtonPressed(PointerButton::Left);
        const bool right = input.ButtonPressed(PointerButton::Right);
        // This type never opens a stroke, so it has no drag and no erasing by pointer.
        if (_placingType == PlacingType::BackgroundObj) {
            // Decorations lie anywhere, one a tap, placed where the finger lifts.
            if (input.ButtonReleased(PointerButton::Left) && !input.IsPointerOverUI() && !_eraser) {
                _mousePos = world;
                Place(world);
            }
            return;
        }
        // Only the frame of the press can open a stroke, and not over the interface: a drag begun
        // on a palette or a slider paints nothing when it slides onto the map.
        if ((!left && !right) || input.IsPointerOverUI()) return;
        _stroke = {};
        _stroke.active = true;
        // The stroke remembers its button and ends when that one is let go. If both are pressed in
        // the same frame the right one counts, and it erases.
        _stroke.button = right ? PointerButton::Right : PointerButton::Left;
        // Settled once at the press, so switching the eraser during a stroke does not turn
        // painting into erasing halfway.
        _stroke.erase = right || _eraser;
        _stroke.last = world;
        _mousePos = world;
        // Filling is for tiles only; with an object chosen or while erasing, the fill switch has
        // no effect.
        if (_fill && !_stroke.erase && _placingType == PlacingType::Tile) {
            Fill(world);
        } else {
            StrokeTo(world);
        }
    } else if (!input.IsPointerOverUI()) {
        // Over the interface the stroke pauses without ending. _stroke.last stays where it was, so
        // coming back paints the line from there.
        StrokeTo(world);
    }
    // Checked in the opening frame too, so a tap pressed and released within one frame paints its
    // cell and closes at once.
    if (!input.ButtonDown(_stroke.button)) EndStroke();
}

// Every cell the finger crossed since the last frame, each once a stroke.
void LevelEditor::StrokeTo(Vec3 world) {
    // The first call has no earlier point and starts from the pointer itself, which gives one step
    // and one cell.
    const Vec3 from = _stroke.painted.empty() ? world : _stroke.last;
    const float dx = world.x - from.x;
    const float dy = world.y - from.y;
    // Four samples for each unit along the longer axis: from x 1.25 to 3.75 that is 2.5 * 4 = 10
    // steps of 0.25. A fast drag thus leaves no holes, although a cell clipped just at its corner
    // may be passed over.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::abs(dx), std::abs(dy)) * 4.0f)));
    // Step 0 is the point where the last frame ended, already handled, so a running stroke begins
    // at 1.
    for (int i = _stroke.painted.empty() ? steps : 1; i <= steps; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const Vec3 at{from.x + dx * t, from.y + dy * t, 0};
        const Int2 cell = WorldPosToMapCoord(at);
        // Read before the cell is added, as the list is never empty after that.
        const bool first = _stroke.painted.empty();
        // Going back over a cell in the same stroke does nothing; otherwise crossing an object
        // twice would raise it.
        if (std::find(_stroke.painted.begin(), _stroke.painted.end(), cell) != _stroke.painted.end()) continue;
        _stroke.painted.push_back(cell);
        // A cell off the map is still noted as seen. Only the first one goes on, so that Place can
        // report it; later ones are skipped quietly, and a drag past the edge does not fill the
        // log.
        if (!first && !IsOnMap(at)) continue;
        if (_stroke.erase) {
            if (IsOnMap(at)) Erase(at);
        } else if (first || _placingType != PlacingType::LevelObj || ObjIdAt(cell) != _curId) {
            // Past its first cell a stroke of objects lays them, never raising one already there.
            Place(at);
        }
    }
    // Kept even when the pointer is off the map, so the way back in is sampled from where it
    // really was.
    _stroke.last = world;
}

void LevelEditor::EndStroke() {
    if (!_stroke.active) return;
    // Copied before the reset, which clears it. Changed then runs with no stroke active, and the
    // whole stroke becomes one step of the history.
    const bool changed = _stroke.changed;
    _stroke = {};
    if (changed) Changed();
}

// Gives -1 for a cell outside the map, so callers can ask about any cell without checking it
// first. Rows are indexed before columns, and the row is checked before it is used to look up the
// column count.
int LevelEditor::ObjIdAt(Int2 cell) const {
    const auto& ids = _objMapEditor->ObjId();
    const auto row = static_cast<std::size_t>(cell.y);
    const auto col = static_cast<std::size_t>(cell.x);
    return cell.x >= 0 && cell.y >= 0 && row < ids.size() && col < ids[row].size() ? ids[row][col] : -1;
}

int LevelEditor::TileIdAt(Int2 cell) const {
    const auto& ids = _tileMapEditor->TileId();
    const auto row = static_cast<std::size_t>(cell.y);
    const auto col = static_cast<std::size_t>(cell.x);
    return cell.x >= 0 && cell.y >= 0 && row < ids.size() && col < ids[row].size() ? ids[row][col] : -1;
}

// The cells joined to the tapped one (sideways and up or down) that hold the same tile, or none,
// all take the chosen tile: one step of the history.
void LevelEditor::Fill(Vec3 world) {
    if (!IsOnMap(world)) return;
    const Int2 start = WorldPosToMapCoord(world);
    const int from = TileIdAt(start);
    // Nothing would change. A bare start has -1 here, so filling empty cells passes this test.
    if (from == _curId) return;
    std::vector<Int2> todo{start};
    // A cell is marked when it is queued, not when it is painted; otherwise two neighbours could
    // both queue it while it waits.
    std::vector<Int2> seen{start};
    while (!todo.empty()) {
        const Int2 cell = todo.back();
        todo.pop_back();
        // Goes straight to the tile map instead of through Place above, which would call Changed
        // for each cell. The flag set at the end leaves a single Changed to EndStroke.
        _tileMapEditor->Place(cell, _curId);
        for (const Int2 step : {Int2{1, 0}, Int2{-1, 0}, Int2{0, 1}, Int2{0, -1}}) {
            const Int2 next{cell.x + step.x, cell.y + step.y};
            // This check must come before the tile is compared: cells off the map read as -1, the
            // same as bare ones, so a fill of empty cells would otherwise spread outwards without
            // end.
            if (next.x < 0 || next.y < 0 || next.x >= _mapSize.x || next.y >= _mapSize.y) continue;
            if (TileIdAt(next) != from || std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
            seen.push_back(next);
            todo.push_back(next);
        }
    }
    _stroke.changed = true;
}

bool LevelEditor::IsOnMap(Vec3 worldPos) const {
    // y falls as rows go down, and the far edges are left out: on a 10 by 6 map x runs from 0 to
    // just under 10, and y from 0 to just above -6.
    return worldPos.x >= 0 && worldPos.x < static_cast<float>(_mapSize.x) && worldPos.y <= 0 &&
           worldPos.y > -static_cast<float>(_mapSize.y);
}

void LevelEditor::Place(Vec3 mousePos) {
    const Int2 cell = WorldPosToMapCoord(mousePos);
    switch (_placingType) {
        case PlacingType::BackgroundObj:
            // Takes the free position, not a cell, and is not held to the map's bounds.
            _backgroundObjMapEditor->Place(mousePos, _curId);
            break;
        case PlacingType::LevelObj:
            // Both refusals are logged, but the message is shown only for a spot on the map that
            // lacks a tile. Returning here skips Changed, so a refused object leaves no step in
            // the history.
            if (!_tileMapEditor->HasObj(mousePos) || !IsOnMap(mousePos)) {
                Log::Error("editor: cell ({}, {}) is out of range: an object needs a tile on the map", cell.x, cell.y);
                if (IsOnMap(mousePos)) ShowMessage(Tr("editor_no_tile_object", cell.x, cell.y), true, false);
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
                // StrokeTo has already added this cell, so a count of 1 means the first of the
                // stroke. Dragging the eraser on over bare cells is logged without a message for
                // each.
                if (_stroke.painted.size() <= 1) ShowMessage(Tr("editor_no_tile_erase", cell.x, cell.y), true, false);
                return;
            }
            _tileMapEditor->Remove(mousePos);
            // The object goes with its tile, since an object needs a tile beneath it. Erasing with
            // an object chosen, below, leaves the tile.
            _objMapEditor->Remove(mousePos);
            break;
        case PlacingType::LevelObj:
            _objMapEditor->Remove(mousePos);
            break;
        case PlacingType::BackgroundObj:
            // Decorations are taken back through UndoLastBackgroundObj instead.
            return;
    }
    Changed();
}

void LevelEditor::ToggleFill() {
    _fill = !_fill;
    SetShown(_refs.fillMark, _fill);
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
    if (_refs.drawerToggleLabel != nullptr)
        _refs.drawerToggleLabel->SetText(Tr(_isEditorHidden ? "editor_show" : "editor_hide"));
}

void LevelEditor::ToggleBackground() {
    // An empty list must stop here, as the remainder below would divide by zero.
    if (_worldSetting == nullptr || _worldSetting->Backgrounds().empty()) return;
    // Wraps round: with three backgrounds, 2 is followed by 0. An unset id of -1 also moves to 0.
    _curBackgroundId = (_curBackgroundId + 1) % static_cast<int>(_worldSetting->Backgrounds().size());
    ShowBackground();
    Changed();
}

}  // namespace Fennick::Level::LevelEditor
