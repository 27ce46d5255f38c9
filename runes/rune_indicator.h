// RuneIndicator: the placement preview. While a card is dragged it lays the turned pattern on the
// map, snapped and kept inside, marks every covered cell as allowed or blocked, and on release
// applies the pattern to the plants under it and plays the grow or shrink sound.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "board/placement.h"
#include "core/vec3.h"
#include "game_data/rune_card_record.h"
#include "platform/component.h"
#include "platform/shared_variable.h"
#include "runes/rune_indicator_cell.h"

namespace Fennick::Platform {
class AudioPlayer;
class GameObject;
}  // namespace Fennick::Platform
namespace Fennick::Level::Obj {
class LevelObj;
}

namespace Fennick::Level::Rune {

class RuneLevel;

class RuneIndicator : public Platform::Component {
public:
    struct SceneRefs {
        Platform::GameObject* cellRoot = nullptr;  // parent of the nine cells; a child of the preview
        std::array<RuneIndicatorCell*, RuneCardRecord::RUNE_CARD_SIZE> indicatorCells{};  // by cell index
        const Platform::SharedVec2* mapSize = nullptr;                                    // (columns, rows)
        RuneLevel* levelManager = nullptr;
        Platform::AudioPlayer* audioSource = nullptr;
    };

    explicit RuneIndicator(const SceneRefs& refs);

    // Takes a pattern and an angle (0, 90, 180, 270); neither shows nor hides.
    void Init(const RuneCardRecord& rune, int angle);
    void Show();
    void Hide();
    // Puts the pattern's centre near a world position, snapped to the grid and kept on the map.
    void Move(Vec3 worldPos);
    // Whether the pattern may be applied where it stands; refreshes the markers.
    bool CanPerform();
    // Applies the pattern to the covered plants as the last CanPerform found them.
    void Perform();
    // The covered cells' world positions, in active-cell order.
    const std::vector<Vec3>& PerformedPosition();
    // The runes of the same cells, in the same order.
    std::span<const RuneType> PerformedTypes() const { return _activeIndicatorTypes; }
    bool IsShowing() const { return _isShowing; }

    // Extents of the turned pattern, in cells.
    float Width() const { return _width; }
    float Height() const { return _height; }
    const std::vector<RuneIndicatorCell*>& ActiveIndicators() const { return _activeIndicators; }
    const SceneRefs& Refs() const { return _refs; }

    // The snapping rule for one axis: a cell centre for an odd extent, else the nearest grid
    // line, a tie going to the even one.
    static float Snap(float v, float extent);

protected:
    void Awake() override;

private:
    Vec3 CellWorldPosition(std::size_t activeIndex) const;

    SceneRefs _refs;
    std::vector<RuneType> _activeIndicatorTypes;
    std::vector<Obj::LevelObj*> _tmpLevelObjs;
    std::vector<RuneIndicatorCell*> _activeIndicators;
    // The turned pattern: the active cells' offsets from the centre, for exact cell centres.
    TurnedPattern _pattern;
    std::vector<Vec3> _performedPosition;
    float _height = 0;
    float _width = 0;
    bool _isShowing = false;
};

}  // namespace Fennick::Level::Rune
