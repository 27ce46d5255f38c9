/*
 * Builds the object trees of the level's world and cards in code: the map layers, a level object,
 * a decoration, a rune card and the placement preview. Builders create children under the object
 * they are given, add components and pass their addresses on, so a part has to exist before the
 * component that refers to it. Templates are switched off once complete, whereas the map layers
 * and the preview stay active. The returned structs and references own nothing and point into the
 * tree.
 */
#include "scenes/level_templates.h"

#include <string>

#include "level_model/background_obj.h"
#include "level_model/level_obj.h"
#include "platform/media/audio_player.h"
#include "platform/render/animator.h"
#include "platform/render/particle_burst.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_surface.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"
#include "runes/rune_card.h"
#include "runes/rune_indicator.h"
#include "runes/rune_indicator_cell.h"
#include "scenes/background_cover.h"
#include "scenes/card_lift.h"

namespace Fennick::Scenes {

using Platform::GameObject;

MapParts BuildMapParts(GameObject& root) {
    MapParts parts;
    GameObject& background = root.CreateChild("Background");
    Platform::SpriteRenderer::Settings backgroundLook;
    backgroundLook.sortingOrder = WorldOrder::Background;
    parts.background = &background;
    parts.backgroundRenderer = &background.AddComponent<Platform::SpriteRenderer>(backgroundLook);
    background.AddComponent<BackgroundCover>(parts.backgroundRenderer);

    Platform::TileSurface::Settings tileLook;
    tileLook.sortingOrder = WorldOrder::Tiles;
    parts.tiles = &root.CreateChild("Tiles").AddComponent<Platform::TileSurface>(tileLook);
    parts.decorations = &root.CreateChild("Decorations");
    parts.objects = &root.CreateChild("Objects");
    GameObject& templates = root.CreateChild("Templates");
    parts.levelObjPrefab = &BuildLevelObjTemplate(templates);
    parts.decorationPrefab = &BuildDecorationTemplate(templates);
    return parts;
}

// Renderer and particles are added before LevelObj because its SceneRefs take their addresses; the
// animator and audio player are attached to the same object without being passed.
Level::Obj::LevelObj& BuildLevelObjTemplate(GameObject& parent) {
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    GameObject& obj = parent.CreateChild("LevelObj");
    Platform::SpriteRenderer::Settings look;
    look.sortingOrder = WorldOrder::Objects;
    auto& renderer = obj.AddComponent<Platform::SpriteRenderer>(look);
    // A puff of sparkles where the character steps.
    Platform::ParticleBurst::Settings burst;
    burst.sprite = resources.LoadSprite("art/effects/particle_sparkle.svg");
    burst.count = 12;
    burst.lifetime = 0.7f;
    burst.speed = 2.2f;
    burst.startSize = 0.28f;
    burst.endSize = 0.04f;
    // At 40 the sparkles draw over the character at 20 and the preview at 30, although the object
    // they belong to draws at 10.
    burst.sortingOrder = WorldOrder::Particles;
    auto& particles = obj.AddComponent<Platform::ParticleBurst>(burst);
    obj.AddComponent<Platform::Animator>();
    obj.AddComponent<Platform::AudioPlayer>();
    auto& levelObj = obj.AddComponent<Level::Obj::LevelObj>(Level::Obj::LevelObj::SceneRefs{&renderer, &particles});
    obj.SetActive(false);
    return levelObj;
}

Level::Obj::BackgroundObj& BuildDecorationTemplate(GameObject& parent) {
    GameObject& obj = parent.CreateChild("Decoration");
    Platform::SpriteRenderer::Settings look;
    look.sortingOrder = WorldOrder::Decorations;
    obj.AddComponent<Platform::SpriteRenderer>(look);
    auto& animator = obj.AddComponent<Platform::Animator>();
    auto& decoration = obj.AddComponent<Level::Obj::BackgroundObj>(Level::Obj::BackgroundObj::SceneRefs{&animator});
    obj.SetActive(false);
    return decoration;
}

// Adds the face, the cells and their components to card but not the RuneCard itself: the caller
// adds that from the returned refs. mapSize is stored as a pointer, so it has to outlive whatever
// uses the refs.
Level::Rune::RuneCard::SceneRefs BuildCardParts(GameObject& card, const Platform::SharedVec2& mapSize) {
    using Platform::RectSpec;
    auto& resources = Platform::Resources::Of(card.GetEngine());
    const float size = CardLayout::Size;
    // 100 / 3 gives cells of about 33.3, so three columns and three rows fill the card's
    // rectangle.
    const float cell = size / 3.0f;

    // The card's own image is its hit area; the face around it is drawn by a child.
    card.AddComponent<Platform::Image>().SetColor(Color(1, 1, 1, 0));
    // What fades in place of the card's moves when the player asked for less motion.
    card.AddComponent<Platform::CanvasGroup>();
    // At 120 against 100 the face reaches 10 pixels past the card on each side. It is created
    // before Cells so that the cells draw over it.
    GameObject& face =
        Platform::CreateRect(card, "Face", RectSpec::At({0.5f, 0.5f}, {}, {CardLayout::FaceSize, CardLayout::FaceSize}))
            .Owner();
    auto& faceImage = face.AddComponent<Platform::Image>(resources.LoadSprite("art/cards/card_face.svg"));
    // Face and cells both ignore touches, so a press on the card is left to the card's own clear
    // image.
    faceImage.SetRaycastTarget(false);

    Platform::RectTransform& cells = Platform::CreateRect(card, "Cells", RectSpec::At({0.5f, 0.5f}, {}, {size, size}));
    auto& grid = cells.Owner().AddComponent<Platform::GridLayoutGroup>();
    grid.SetCellSize({cell, cell});
    grid.SetColumnCount(3);
    Level::Rune::RuneCard::SceneRefs refs;
    for (int i = 0; i < Level::Rune::RuneCardRecord::RUNE_CARD_SIZE; ++i) {
        auto& image =
            Platform::CreateRect(cells.Owner(), "Cell" + std::to_string(i)).Owner().AddComponent<Platform::Image>();
        image.SetRaycastTarget(false);
        // Slot i holds the i-th child of the grid, so the array's order and the order of creation
        // have to stay the same.
        refs.images[static_cast<std::size_t>(i)] = &image;
    }
    refs.cellArray = &cells;
    refs.usedColor = Color(0.42f, 0.40f, 0.38f, 0.85f);
    refs.mapSize = &mapSize;
    refs.showIndicatorThreshold = Level::Rune::DefaultShowIndicatorThreshold;
    refs.negativeSprite = resources.LoadSprite("art/cards/cell_negative.svg");
    refs.positiveSprite = resources.LoadSprite("art/cards/cell_positive.svg");
    refs.layoutGroup = &grid;
    refs.audioSource = &card.AddComponent<Platform::AudioPlayer>();
    refs.pickSound = resources.LoadAudioClip("audio/sfx/card_pick.ogg");
    refs.turnSound = resources.LoadAudioClip("audio/sfx/card_turn.ogg");
    return refs;
}

const Level::Rune::RuneCard& BuildCardTemplate(GameObject& parent, const Platform::SharedVec2& mapSize) {
    GameObject& card =
        Platform::CreateRect(parent, "CardTemplate",
                             Platform::RectSpec::At({0.5f, 0.5f}, {}, {CardLayout::Size, CardLayout::Size}))
            .Owner();
    auto& runeCard = card.AddComponent<Level::Rune::RuneCard>(BuildCardParts(card, mapSize));
    // Find looks the face up by name, so it works only after BuildCardParts has run and while that
    // function still calls the child "Face".
    card.AddComponent<CardLift>(CardLift::SceneRefs{card.Find("Face")});
    card.SetActive(false);
    return runeCard;
}

Level::Rune::RuneIndicator& BuildPreview(GameObject& parent, const Platform::SharedVec2& mapSize,
                                         Level::Rune::RuneLevel& level) {
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    const Platform::Sprite* allowed = resources.LoadSprite("art/preview/allowed.svg");
    const Platform::Sprite* blocked = resources.LoadSprite("art/preview/blocked.svg");

    GameObject& preview = parent.CreateChild("RuneIndicator");
    GameObject& cellRoot = preview.CreateChild("Cells");
    Level::Rune::RuneIndicator::SceneRefs refs;
    refs.cellRoot = &cellRoot;
    // Each cell gets two markers with the same drawing order, 30, in front of the character.
    // RuneIndicatorCell takes the allowed one first and the blocked one second, and swapping them
    // would swap their meaning.
    auto marker = [](GameObject& cell, const char* name, const Platform::Sprite* sprite) -> GameObject& {
        GameObject& m = cell.CreateChild(name);
        Platform::SpriteRenderer::Settings look;
        look.sprite = sprite;
        look.sortingOrder = WorldOrder::Preview;
        m.AddComponent<Platform::SpriteRenderer>(look);
        return m;
    };
    for (int i = 0; i < Level::Rune::RuneCardRecord::RUNE_CARD_SIZE; ++i) {
        GameObject& cell = cellRoot.CreateChild("Cell" + std::to_string(i));
        // Cells sit one unit apart around the preview's origin, row by row: i = 0 gives (-1, 1), i
        // = 4 the centre and i = 8 gives (1, -1). The division is done on integers before the
        // cast, so 5 / 3 is row 1 and cell 5 lands at (1, 0).
        cell.SetLocalPosition(Vec3(static_cast<float>(i % 3 - 1), static_cast<float>(1 - i / 3), 0));
        GameObject& yes = marker(cell, "CanPerform", allowed);
        GameObject& no = marker(cell, "CannotPerform", blocked);
        refs.indicatorCells[static_cast<std::size_t>(i)] =
            &cell.AddComponent<Level::Rune::RuneIndicatorCell>(Level::Rune::RuneIndicatorCell::SceneRefs{&yes, &no});
    }
    refs.mapSize = &mapSize;
    refs.levelManager = &level;
    refs.audioSource = &preview.AddComponent<Platform::AudioPlayer>();
    return preview.AddComponent<Level::Rune::RuneIndicator>(refs);
}

}  // namespace Fennick::Scenes
