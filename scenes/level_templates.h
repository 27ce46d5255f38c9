// The level scene's templates and world pieces: the level object, the decoration, the rune card
// and the placement preview, each built from the shipped art.
#pragma once

#include "platform/game_object.h"
#include "platform/shared_variable.h"
#include "runes/rune_card.h"

namespace Fennick::Level::Obj {
class BackgroundObj;
class LevelObj;
}  // namespace Fennick::Level::Obj
namespace Fennick::Level::Rune {
class RuneCard;
class RuneIndicator;
class RuneLevel;
}  // namespace Fennick::Level::Rune

namespace Fennick::Platform {
class SpriteRenderer;
class TileSurface;
}  // namespace Fennick::Platform

namespace Fennick::Scenes {

// Drawing order of the world, back to front.
namespace WorldOrder {
inline constexpr int Background = -100;
inline constexpr int Tiles = 0;
inline constexpr int Decorations = 5;
inline constexpr int Objects = 10;
inline constexpr int Character = 20;
inline constexpr int Preview = 30;
inline constexpr int Particles = 40;
}  // namespace WorldOrder

// The map's world pieces under root, shared by the level and the editor scene: the background
// picture that covers the view, the tile surface, the parents of decorations and objects, and
// the inactive templates the layers copy.
struct MapParts {
    Platform::GameObject* background = nullptr;
    Platform::SpriteRenderer* backgroundRenderer = nullptr;
    Platform::TileSurface* tiles = nullptr;
    Platform::GameObject* decorations = nullptr;
    Platform::GameObject* objects = nullptr;
    const Level::Obj::LevelObj* levelObjPrefab = nullptr;
    const Level::Obj::BackgroundObj* decorationPrefab = nullptr;
};
MapParts BuildMapParts(Platform::GameObject& root);

// Inactive templates under parent, copied by the layers.
Level::Obj::LevelObj& BuildLevelObjTemplate(Platform::GameObject& parent);
Level::Obj::BackgroundObj& BuildDecorationTemplate(Platform::GameObject& parent);

// The card of the hand: a face behind a 3 x 3 grid of cells that fills the card's rectangle.
// size is the card's width and height in reference pixels.
namespace CardLayout {
inline constexpr float Size = 100.0f;        // the rectangle the cells fill
inline constexpr float FaceSize = 120.0f;    // the face reaches past the cells to its frame
inline constexpr float HandSpacing = 30.0f;  // between cards: the face's frame, then a gap
}  // namespace CardLayout
const Level::Rune::RuneCard& BuildCardTemplate(Platform::GameObject& parent, const Platform::SharedVec2& mapSize);
// The face and the cells of a card on card (a rectangle of CardLayout::Size): what its card
// component is given; the editor's inert cards are built on it too.
Level::Rune::RuneCard::SceneRefs BuildCardParts(Platform::GameObject& card, const Platform::SharedVec2& mapSize);

// The placement preview with its nine cells, each with an allowed and a blocked marker.
Level::Rune::RuneIndicator& BuildPreview(Platform::GameObject& parent, const Platform::SharedVec2& mapSize,
                                         Level::Rune::RuneLevel& level);

}  // namespace Fennick::Scenes
