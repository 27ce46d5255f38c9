/*
 * Lays a turned pattern over the map and keeps, for each active cell, the marker, the rune and the
 * object found beneath it. Init chooses the cells and Move snaps the preview. Both end in
 * CanPerform, which tests the covered cells and stores their objects for Perform to use. The lists
 * share one order, so index k means the same cell in all of them.
 */
#include "runes/rune_indicator.h"

#include "board/placement.h"
#include "game_data/rune_geometry.h"
#include "game_data/world_setting.h"
#include "level_model/level_obj.h"
#include "level_model/obj_map_editor.h"
#include "level_model/tile_map_editor.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/media/audio_player.h"
#include "platform/render/resources.h"
#include "runes/rune_level.h"

namespace Fennick::Level::Rune {

RuneIndicator::RuneIndicator(const SceneRefs& refs) : _refs(refs) {
    constexpr std::size_t n = RuneCardRecord::RUNE_CARD_SIZE;
    _activeIndicatorTypes.reserve(n);
    _tmpLevelObjs.reserve(n);
    _activeIndicators.reserve(n);
    _performedPosition.reserve(n);
}

void RuneIndicator::Awake() { Hide(); }

void RuneIndicator::Init(const RuneCardRecord& rune, int angle) {
    _activeIndicators.clear();
    _activeIndicatorTypes.clear();
    // Set before CanPerform runs below, which reads the offsets kept in it.
    _pattern = TurnPattern(rune, angle);
    for (std::size_t k = 0; k < _pattern.count; ++k) {
        _activeIndicators.push_back(_refs.indicatorCells[static_cast<std::size_t>(_pattern.cells[k])]);
        _activeIndicatorTypes.push_back(_pattern.types[k]);
    }
    _width = _pattern.width;
    _height = _pattern.height;

    const Vec2 c = _pattern.boxCentre;
    // Brings the centre of the pattern's box, rather than the middle cell, onto the preview's
    // origin, about which it turns. A box centre of (0.5, 1) shifts the cells by (0.5, 0), and one
    // of (1, 1) leaves them in place.
    if (_refs.cellRoot != nullptr) _refs.cellRoot->SetLocalPosition(Vec3(-(c.x - 1), c.y - 1, 0));
    Owner().SetLocalRotation(static_cast<float>(NormalizeAngle(angle)));
    // The preview may stand still while its pattern changes, so the markers and stored objects are
    // renewed here too.
    CanPerform();
}

void RuneIndicator::Show() {
    // A preview already showing lights no further cells: after an Init with another pattern, Hide
    // must come before Show.
    if (_isShowing) return;
    for (RuneIndicatorCell* cell : _activeIndicators)
        if (cell != nullptr) cell->Owner().SetActive(true);
    _isShowing = true;
}

void RuneIndicator::Hide() {
    // Goes through the whole set, as Init may have replaced the active list since the cells were
    // lit.
    for (RuneIndicatorCell* cell : _refs.indicatorCells)
        if (cell != nullptr) cell->Owner().SetActive(false);
    _isShowing = false;
}

float RuneIndicator::Snap(float v, float extent) { return SnapToGrid(v, extent); }

void RuneIndicator::Move(Vec3 worldPos) {
    const Vec2 map = _refs.mapSize != nullptr ? _refs.mapSize->Value() : Vec2{};
    const Vec2 centre = PlacementCentre({worldPos.x, worldPos.y}, _width, _height, map);
    // Only x and y are snapped; the depth is the caller's.
    Owner().SetWorldPosition(Vec3(centre.x, centre.y, worldPos.z));
    CanPerform();
}

Vec3 RuneIndicator::CellWorldPosition(std::size_t activeIndex) const {
    return CoveredPosition(Owner().WorldPosition(), _pattern.offsets[activeIndex]);
}

bool RuneIndicator::CanPerform() {
    _tmpLevelObjs.clear();
    const Editor::TileMapEditor* tiles = _refs.levelManager ? _refs.levelManager->TileMapEditor() : nullptr;
    const Editor::ObjMapEditor* objs = _refs.levelManager ? _refs.levelManager->ObjMapEditor() : nullptr;
    bool all = true;
    for (std::size_t k = 0; k < _activeIndicators.size(); ++k) {
        const Vec3 p = CellWorldPosition(k);
        const bool tile = tiles != nullptr && tiles->HasObj(p);
        Obj::LevelObj* obj = objs != nullptr ? objs->GetObjByWorldPos(p) : nullptr;
        const bool allowed = TakesRune(tile, obj ? std::optional(obj->ObjType()) : std::nullopt);
        if (_activeIndicators[k] != nullptr) _activeIndicators[k]->SetCanPerform(allowed);
        // A null is stored as well, so that the objects stay in step with the runes.
        _tmpLevelObjs.push_back(obj);
        // No early exit on a blocked cell: the remaining markers and objects still have to be
        // refreshed. An empty pattern gives true.
        all = all && allowed;
    }
    return all;
}

// Does not test the placement again, so the caller asks CanPerform first. The stored objects must
// still exist at this point.
void RuneIndicator::Perform() {
    for (std::size_t k = 0; k < _tmpLevelObjs.size(); ++k)
        if (_tmpLevelObjs[k] != nullptr) _tmpLevelObjs[k]->Perform(_activeIndicatorTypes[k]);

    if (_activeIndicatorTypes.empty() || _refs.audioSource == nullptr || _refs.levelManager == nullptr) return;
    const Framework::WorldSetting* world = _refs.levelManager->WorldSetting();
    if (world == nullptr) return;
    // One sound for the whole pattern, chosen by its first active cell: Negative followed by other
    // runes still plays the shrink sound.
    const RuneType first = _activeIndicatorTypes.front();
    const ContentPath& sound = first == RuneType::Negative ? world->ShrinkSound() : world->GrowSound();
    _refs.audioSource->PlayOneShot(Platform::Resources::Of(GetEngine()).LoadAudioClip(sound));
}

const std::vector<Vec3>& RuneIndicator::PerformedPosition() {
    // The list is reused, so the returned reference shows new contents after the next call.
    _performedPosition.clear();
    for (std::size_t k = 0; k < _activeIndicators.size(); ++k) _performedPosition.push_back(CellWorldPosition(k));
    return _performedPosition;
}

}  // namespace Fennick::Level::Rune
