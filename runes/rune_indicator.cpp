#include "runes/rune_indicator.h"

#include <algorithm>
#include <cmath>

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
    _activeOffsets.reserve(n);
    _performedPosition.reserve(n);
}

void RuneIndicator::Awake() { Hide(); }

void RuneIndicator::Init(const RuneCardRecord& rune, int angle) {
    _activeIndicators.clear();
    _activeIndicatorTypes.clear();
    _activeOffsets.clear();
    RuneBox box;
    for (int i = 0; i < RuneCardRecord::RUNE_CARD_SIZE; ++i) {
        const RuneType type = rune.RuneTypes[static_cast<std::size_t>(i)];
        if (type == RuneType::None) continue;
        _activeIndicators.push_back(_refs.indicatorCells[static_cast<std::size_t>(i)]);
        _activeIndicatorTypes.push_back(type);
        box.Extend(RuneCardRecord::Column(i), RuneCardRecord::Row(i));
    }
    const int turned = NormalizeAngle(angle);
    const Int2 extent = TurnedExtent(box, turned);
    _width = static_cast<float>(extent.x);
    _height = static_cast<float>(extent.y);
    for (int i = 0; i < RuneCardRecord::RUNE_CARD_SIZE; ++i) {
        if (rune.RuneTypes[static_cast<std::size_t>(i)] == RuneType::None) continue;
        const Vec2 offset = TurnedOffset(box, i, turned);
        _activeOffsets.push_back(Vec3(offset.x, offset.y, 0));
    }

    const Vec2 c = box.Centre();
    if (_refs.cellRoot != nullptr) _refs.cellRoot->SetLocalPosition(Vec3(-(c.x - 1), c.y - 1, 0));
    Owner().SetLocalRotation(static_cast<float>(turned));
    CanPerform();
}

void RuneIndicator::Show() {
    if (_isShowing) return;
    for (RuneIndicatorCell* cell : _activeIndicators)
        if (cell != nullptr) cell->Owner().SetActive(true);
    _isShowing = true;
}

void RuneIndicator::Hide() {
    for (RuneIndicatorCell* cell : _refs.indicatorCells)
        if (cell != nullptr) cell->Owner().SetActive(false);
    _isShowing = false;
}

float RuneIndicator::Snap(float v, float extent) {
    if (std::fmod(extent, 2.0f) != 0.0f) return std::floor(v) + 0.5f;
    const float down = std::floor(v);
    const float rest = v - down;
    if (rest < 0.5f) return down;
    if (rest > 0.5f) return down + 1;
    return std::fmod(down, 2.0f) == 0.0f ? down : down + 1;  // a tie goes to the even line
}

void RuneIndicator::Move(Vec3 worldPos) {
    const Vec2 map = _refs.mapSize != nullptr ? _refs.mapSize->Value() : Vec2{};
    // Far outside, the bounds below win anyway; this keeps their one-cell steps few.
    float x = std::clamp(worldPos.x, -(map.x + _width + 2), 2 * map.x + _width + 2);
    float y = std::clamp(worldPos.y, -(2 * map.y + _height + 2), map.y + _height + 2);
    x = Snap(x, _width);
    y = Snap(y, _height);
    // Left before right and bottom before top: a pattern larger than the map keeps its right
    // and top edges on the map and sticks out on the left or at the bottom.
    while (x - _width / 2 < 0) x += 1;
    while (x + _width / 2 > map.x) x -= 1;
    while (y - _height / 2 < -map.y) y += 1;
    while (y + _height / 2 > 0) y -= 1;
    x = Snap(x, _width);
    y = Snap(y, _height);
    Owner().SetWorldPosition(Vec3(x, y, worldPos.z));
    CanPerform();
}

Vec3 RuneIndicator::CellWorldPosition(std::size_t activeIndex) const {
    const Vec3 centre = Owner().WorldPosition();
    const Vec3 offset = _activeOffsets[activeIndex];
    return Vec3(centre.x + offset.x, centre.y - offset.y, centre.z);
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
        const bool allowed = tile && (obj == nullptr || obj->ObjType() == Obj::LevelObjType::Plant);
        if (_activeIndicators[k] != nullptr) _activeIndicators[k]->SetCanPerform(allowed);
        _tmpLevelObjs.push_back(obj);
        all = all && allowed;
    }
    return all;
}

void RuneIndicator::Perform() {
    for (std::size_t k = 0; k < _tmpLevelObjs.size(); ++k)
        if (_tmpLevelObjs[k] != nullptr) _tmpLevelObjs[k]->Perform(_activeIndicatorTypes[k]);

    if (_activeIndicatorTypes.empty() || _refs.audioSource == nullptr || _refs.levelManager == nullptr) return;
    const Framework::WorldSetting* world = _refs.levelManager->WorldSetting();
    if (world == nullptr) return;
    const RuneType first = _activeIndicatorTypes.front();
    const ContentPath& sound = first == RuneType::Negative ? world->ShrinkSound() : world->GrowSound();
    _refs.audioSource->PlayOneShot(Platform::Resources::Of(GetEngine()).LoadAudioClip(sound));
}

const std::vector<Vec3>& RuneIndicator::PerformedPosition() {
    _performedPosition.clear();
    for (std::size_t k = 0; k < _activeIndicators.size(); ++k) _performedPosition.push_back(CellWorldPosition(k));
    return _performedPosition;
}

}  // namespace Fennick::Level::Rune
