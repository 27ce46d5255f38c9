#include "scenes/level_scene.h"

#include <functional>
#include <string>

#include "framework/game_manager.h"
#include "framework/localize_text.h"
#include "framework/ui_safe_margin.h"
#include "level_model/level_obj.h"
#include "level_play/character.h"
#include "level_play/keyboard_play.h"
#include "level_play/level_manager.h"
#include "level_play/level_ui.h"
#include "platform/engine.h"
#include "platform/media/audio_player.h"
#include "platform/render/animator.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_surface.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask.h"
#include "runes/rune_card_manager.h"
#include "scenes/fonts.h"
#include "scenes/interactable_while.h"
#include "scenes/level_templates.h"
#include "scenes/level_tutorials.h"
#include "scenes/ui_builder.h"
#include "scenes/win_menu_look.h"

namespace Fennick::Scenes {

using Platform::GameObject;
using Platform::RectSpec;

namespace {

constexpr Color Ink = Color(0.25f, 0.17f, 0.10f, 1.0f);  // text on the parchment panels

// One end-of-level menu: a dimmed screen with a panel that pops in, its title on the ribbon.
struct EndMenu {
    // These pointers are borrowed: the objects and components belong to the scene's tree.
    // BuildEndMenu fills all four, and the caller then hangs its buttons on the panel.
    Platform::CanvasGroup* group = nullptr;
    Platform::Animator* animator = nullptr;
    GameObject* panel = nullptr;
    Framework::LocalizeText* title = nullptr;
};

EndMenu BuildEndMenu(GameObject& uiRoot, const char* name, const char* panelArt, const char* controller,
                     const char* titleKey) {
    auto& resources = Platform::Resources::Of(uiRoot.GetEngine());
    GameObject& menu = UiObject(uiRoot, name, RectSpec::Fill());
    EndMenu out;
    out.group = &menu.AddComponent<Platform::CanvasGroup>();
    // The dim takes every touch while the menu is open, so the hand below cannot be played.
    UiImage(menu, "Dim", RectSpec::Fill(), nullptr, Color(0.05f, 0.07f, 0.05f, 0.6f));
    // Low enough that a tutorial left open above keeps its page count clear of the ribbon.
    GameObject& panel = UiImage(menu, "Panel", Centered({480, 600}, {0, 16}), resources.LoadSprite(panelArt)).Owner();
    out.animator = &panel.AddComponent<Platform::Animator>(resources.LoadController(controller));
    out.panel = &panel;
    // The ribbon spans y 26..90 of the panel and is 320 wide: the title keeps inside its rounded ends.
    Platform::Text& title = LocalizedText(panel, "Title", RectSpec::At({0.5f, 1.0f}, {0, -58}, {292, 56}), 34,
                                          Color(1, 0.98f, 0.92f, 1), titleKey);
    title.SetBestFit(true, 20);
    out.title = title.Owner().GetComponent<Framework::LocalizeText>();
    return out;
}

}  // namespace

void BuildLevelScene(Platform::Scene& scene) {
    Platform::Engine& engine = scene.GetEngine();
    auto& resources = Platform::Resources::Of(engine);
    Platform::SharedVec2& mapSize = engine.Assets().Get<Platform::SharedVec2>(LevelMapSizeAsset);

    // ---- the world ------------------------------------------------------------------------
    GameObject& root = scene.CreateRoot("Level");
    auto& manager = root.AddComponent<Level::LevelManager>();
    Level::LevelManager::SceneRefs refs;
    refs.mapSize = &mapSize;

    const MapParts map = BuildMapParts(root);
    refs.background = map.background;
    refs.backgroundSpriteRenderer = map.backgroundRenderer;
    refs.tilemap = map.tiles;
    refs.backgroundObjRoot = map.decorations;
    refs.levelObjRoot = map.objects;
    refs.levelObjPrefab = map.levelObjPrefab;
    refs.backgroundObjPrefab = map.decorationPrefab;

    GameObject& fox = root.CreateChild("Character");
    Platform::SpriteRenderer::Settings foxLook;
    foxLook.sortingOrder = WorldOrder::Character;
    fox.AddComponent<Platform::SpriteRenderer>(foxLook);
    Level::Character::SceneRefs foxRefs;
    foxRefs.speed = 2.5f;
    foxRefs.animator = &fox.AddComponent<Platform::Animator>(resources.LoadController("art/anim/character.json"));
    foxRefs.sideAnimatorState = "WalkSide";
    foxRefs.frontAnimatorState = "WalkFront";
    foxRefs.backAnimatorState = "WalkBack";
    foxRefs.idleAnimatorState = "Idle";
    foxRefs.jumpAnimatorState = "Jump";
    Platform::AudioPlayer::Settings steps;
    steps.clip = resources.LoadAudioClip("audio/sfx/walk.ogg");
    steps.loop = true;
    foxRefs.audioSource = &fox.AddComponent<Platform::AudioPlayer>(steps);
    foxRefs.jumpAudioClip = resources.LoadAudioClip("audio/sfx/jump.ogg");
    refs.character = &fox.AddComponent<Level::Character>(foxRefs);

    Level::Rune::RuneIndicator& preview = BuildPreview(root, mapSize, manager);
    Platform::AudioPlayer::Settings music;
    music.volume = 0.6f;
    music.channel = Platform::AudioChannel::Music;
    refs.bgmAudioSource = &root.CreateChild("Music").AddComponent<Platform::AudioPlayer>(music);

    // ---- the interface --------------------------------------------------------------------
    GameObject& ui = scene.CreateRoot("LevelUI");
    ui.AddComponent<Platform::RectTransform>();
    UI::LevelUI::SceneRefs uiRefs;
    uiRefs.audioSource = &ui.AddComponent<Platform::AudioPlayer>();

    // The bars reach to the screen's edges, under any cut-out; everything else keeps to the safe area.
    uiRefs.topGradient = &UiImage(ui, "TopGradient", TopBand(LevelLayout::TopBarHeight),
                                  resources.LoadSprite("art/ui/level/bar_top.svg"));
    uiRefs.bottomGradient = &UiImage(ui, "BottomGradient", BottomBand(LevelLayout::BottomBarHeight),
                                     resources.LoadSprite("art/ui/level/bar_bottom.svg"));
    uiRefs.topGradient->SetRaycastTarget(false);
    uiRefs.bottomGradient->SetRaycastTarget(false);

    GameObject& safe = UiObject(ui, "SafeArea", RectSpec::Fill());
    safe.AddComponent<Framework::UISafeMargin>();

    uiRefs.levelNameText = &UiText(safe, "LevelName", RectSpec::At({0.5f, 1.0f}, {0, -62}, {320, 64}), 40);
    uiRefs.levelNameText->SetFont(FontFor(Framework::Language::English));
    uiRefs.levelNameText->SetBestFit(true, 22);
    // On a touch screen nothing else leads out of a level.
    UiButton(safe, "BackToMenu", RectSpec::At({0, 1.0f}, {52, -62}, {76, 76}),
             resources.LoadSprite("art/ui/level/button_menu.svg"), [&manager] { manager.ReturnToMenu(); });

    // Where the map's cells keep to: below the top bar, above the hand.
    refs.mapArea =
        UiObject(safe, "MapArea",
                 RectSpec::Fill(0, 0, LevelLayout::TopBarHeight, LevelLayout::FooterHeight + LevelLayout::HandHeight))
            .GetComponent<Platform::RectTransform>();
    // The hand: a masked band of cards above the footer.
    GameObject& hand = UiObject(
        safe, "Hand", {{0, 0}, {1, 0}, {0.5f, 0}, {0, LevelLayout::FooterHeight}, {0, LevelLayout::HandHeight}});
    hand.AddComponent<Platform::RectMask>();
    auto& handGrid = hand.AddComponent<Platform::GridLayoutGroup>();
    handGrid.SetCellSize({CardLayout::Size, CardLayout::Size});
    handGrid.SetSpacing({CardLayout::HandSpacing, CardLayout::HandSpacing});
    handGrid.SetColumnCount(LevelLayout::HandColumns);
    handGrid.SetAlignment(Platform::GridAlignment::MiddleCenter);
    GameObject& cardTemplates = UiObject(ui, "CardTemplates", RectSpec::Fill());
    const Level::Rune::RuneCard& cardPrefab = BuildCardTemplate(cardTemplates, mapSize);
    refs.runeCardManager = &root.AddComponent<Level::Rune::RuneCardManager>(
        Level::Rune::RuneCardManager::SceneRefs{&preview, &cardPrefab, &hand, &manager});
    root.AddComponent<Level::KeyboardPlay>(Level::KeyboardPlay::SceneRefs{&manager, refs.runeCardManager});

    // Footer: the restart button, which turns into a hint when the player is stuck.
    uiRefs.regularRestartSprite = resources.LoadSprite("art/ui/level/restart.svg");
    uiRefs.hintRestartSprite = resources.LoadSprite("art/ui/level/restart_hint.svg");
    Platform::Button& restart =
        UiButton(safe, "Restart", RectSpec::At({0.5f, 0.0f}, {0, LevelLayout::FooterHeight / 2}, {96, 96}),
                 uiRefs.regularRestartSprite, [&manager] { manager.Restart(); });
    uiRefs.restart = restart.Owner().GetComponent<Platform::Image>();
    uiRefs.restartRect = restart.Owner().GetComponent<Platform::RectTransform>();
    // Undo repeats while held; redo beside it, the hint at the far end.
    const float footerY = LevelLayout::FooterHeight / 2;
    Platform::Image& undoImage = UiImage(safe, "Undo", RectSpec::At({0.5f, 0.0f}, {-120, footerY}, {80, 80}),
                                         resources.LoadSprite("art/ui/level/undo.svg"));
    auto& undo = undoImage.Owner().AddComponent<Platform::RepeatButton>();
    undo.OnRepeat().AddListener([&manager] { manager.ApplySnapshot(); });
    Platform::Button& redo = UiButton(safe, "Redo", RectSpec::At({0.5f, 0.0f}, {120, footerY}, {80, 80}),
                                      resources.LoadSprite("art/ui/level/redo.svg"), [&manager] { manager.Redo(); });
    // Greyed while there is nothing to take back or to play again.
    // Behind an end menu the footer cannot be reached: greyed, not ready-looking.
    root.AddComponent<InteractableWhile>(&undo, [&manager, &ui] {
        const auto* display = ui.GetComponent<UI::LevelUI>();
        return manager.CanUndo() && (display == nullptr || !display->EndMenuOpen());
    });
    root.AddComponent<InteractableWhile>(&redo, [&manager] { return manager.CanRedo(); });
    UiButton(safe, "Hint", RectSpec::At({1.0f, 0.0f}, {-70, footerY}, {80, 80}),
             resources.LoadSprite("art/ui/level/hint.svg"), [&manager] { manager.ShowHint(); });

    // The fixed hint sits under the pages' box, so both can be read.
    uiRefs.staticTutorialContentRoot =
        &UiObject(safe, "StaticTutorial", RectSpec::Fill(0, 0, TutorialLayout::BoxHeight + 10, 0));
    refs.tutorialTemplates = BuildTutorialTemplates(UiObject(ui, "TutorialTemplates", RectSpec::Fill()));

    // The end menus, over everything.
    const Platform::Sprite* nextArt = resources.LoadSprite("art/ui/level/button_next.svg");
    const Platform::Sprite* restartArt = resources.LoadSprite("art/ui/level/button_restart.svg");
    const Platform::Sprite* menuArt = resources.LoadSprite("art/ui/level/button_menu.svg");
    // The buttons' row spans y 430..540 of the panel.
    const float buttonRow = 600 - 485;
    const Vec2 buttonSize{116, 116};

    EndMenu win =
        BuildEndMenu(ui, "WinMenu", "art/ui/level/panel_win.svg", "art/anim/win_menu.json", "level_win_title");
    uiRefs.winMenu = win.group;
    uiRefs.winAnimator = win.animator;
    uiRefs.winMenuAudioClip = resources.LoadAudioClip("audio/sfx/win_menu.ogg");
    uiRefs.winRestartButton = &UiButton(*win.panel, "Restart", RectSpec::At({0.5f, 0}, {-140, buttonRow}, buttonSize),
                                        restartArt, [&manager] { manager.Restart(); })
                                   .Owner();
    uiRefs.winMenuButton =
        &UiButton(*win.panel, "Menu", RectSpec::At({0.5f, 0}, {0, buttonRow}, buttonSize), menuArt, [&manager] {
             manager.ReturnToMenu();
         }).Owner();
    Platform::Button& winNext = UiButton(*win.panel, "Next", RectSpec::At({0.5f, 0}, {140, buttonRow}, buttonSize),
                                         nextArt, [&manager] { manager.LoadNextLevel(); });
    // Under the ribbon: the cards the win took against the fewest, and the star for the fewest.
    uiRefs.winCardsText = &UiText(*win.panel, "Cards", RectSpec::At({0.5f, 1.0f}, {24, -130}, {330, 48}), 24, Ink);
    // One line beside the star: a longer count is drawn a little smaller, not wrapped round its number.
    uiRefs.winCardsText->SetBestFit(true, 15);
    uiRefs.winCardsText->SetFont(FontFor(Framework::Language::English));
    uiRefs.fewestStarSprite = resources.LoadSprite("art/ui/level/star_fewest.svg");
    uiRefs.moreStarSprite = resources.LoadSprite("art/ui/level/star_more.svg");
    uiRefs.winStar =
        &UiImage(*win.panel, "Star", RectSpec::At({0.5f, 1.0f}, {-170, -130}, {48, 48}), uiRefs.fewestStarSprite);
    uiRefs.winStar->SetRaycastTarget(false);
    // A daily puzzle's streak, under the cards' line, between the panel's sparkles and the fox.
    uiRefs.winStreakText = &UiText(*win.panel, "Streak", RectSpec::At({0.5f, 1.0f}, {0, -212}, {300, 36}), 22, Ink);
    uiRefs.winStreakText->SetBestFit(true, 15);
    uiRefs.winStreakText->SetFont(FontFor(Framework::Language::English));
    uiRefs.winStreakText->Owner().SetActive(false);
    WinMenuLook::SceneRefs winLook;
    winLook.menuButton = uiRefs.winMenuButton;
    winLook.nextButton = winNext.Owner().GetComponent<Platform::RectTransform>();
    winLook.nextPosition = {140, buttonRow};
    winLook.nextAlonePosition = {0, buttonRow};
    winLook.title = win.title;
    // Beside the manager, updated right after it on every frame: on the hidden menu it would only
    // wake the frame after the menu opens, and that first frame would show the ordinary look.
    root.AddComponent<WinMenuLook>(winLook);

    EndMenu lose =
        BuildEndMenu(ui, "LoseMenu", "art/ui/level/panel_lose.svg", "art/anim/lose_menu.json", "level_lose_title");
    uiRefs.loseMenu = lose.group;
    uiRefs.loseAnimator = lose.animator;
    uiRefs.loseMenuAudioClip = resources.LoadAudioClip("audio/sfx/lose_menu.ogg");
    // Between the ribbon and the picture of the fox.
    Platform::Text& hint = LocalizedText(*lose.panel, "Hint", RectSpec::At({0.5f, 1.0f}, {0, -128}, {400, 56}), 24, Ink,
                                         "level_lose_hint");
    hint.SetWrap(true);
    hint.SetBestFit(true, 14);
    // Taking back the card that lost is what a player wants most here: first in the row.
    Platform::Button& loseUndo =
        UiButton(*lose.panel, "Undo", RectSpec::At({0.5f, 0}, {-140, buttonRow}, buttonSize),
                 resources.LoadSprite("art/ui/level/undo.svg"), [&manager] { manager.ApplySnapshot(); });
    root.AddComponent<InteractableWhile>(&loseUndo, [&manager] { return manager.CanUndo(); });
    UiButton(*lose.panel, "Restart", RectSpec::At({0.5f, 0}, {0, buttonRow}, buttonSize), restartArt,
             [&manager] { manager.Restart(); });
    UiButton(*lose.panel, "Menu", RectSpec::At({0.5f, 0}, {140, buttonRow}, buttonSize), menuArt,
             [&manager] { manager.ReturnToMenu(); });

    // Tutorial: pages with their buttons beside the box and their count under it, over the end
    // menus, so that pages not yet read stay reachable after a one-card win. Next and close share a
    // place: close shows only on the last page, next on every other.
    GameObject& tutorialSafe = UiObject(ui, "TutorialArea", RectSpec::Fill());
    tutorialSafe.AddComponent<Framework::UISafeMargin>();
    GameObject& tutorial = UiObject(tutorialSafe, "Tutorial", RectSpec::Fill());
    uiRefs.tutorialCanvasGroup = &tutorial.AddComponent<Platform::CanvasGroup>();
    uiRefs.tutorialContentRoot = &UiObject(tutorial, "Pages", RectSpec::Fill());
    const float buttonY = -(TutorialLayout::BoxTop + TutorialLayout::BoxHeight / 2);
    const float buttonX = TutorialLayout::BoxWidth / 2 + TutorialLayout::ButtonSize / 2 + 12;
    const Vec2 buttonBox{TutorialLayout::ButtonSize, TutorialLayout::ButtonSize};
    // The display is added last, with all its parts: the buttons find it when pressed.
    GameObject& levelUIObject = ui;
    auto tutorialButton = [&](const char* name, float x, const char* art, void (UI::LevelUI::*press)()) {
        return &UiButton(tutorial, name, RectSpec::At({0.5f, 1.0f}, {x, buttonY}, buttonBox), resources.LoadSprite(art),
                         [&levelUIObject, press] {
                             if (auto* display = levelUIObject.GetComponent<UI::LevelUI>()) (display->*press)();
                         })
                    .Owner();
    };
    uiRefs.prevTutorialButton =
        tutorialButton("Prev", -buttonX, "art/ui/tutorial/button_prev.svg", &UI::LevelUI::OnPrevTutorialButtonPressed);
    uiRefs.nextTutorialButton =
        tutorialButton("Next", buttonX, "art/ui/tutorial/button_next.svg", &UI::LevelUI::OnNextTutorialButtonPressed);
    uiRefs.closeTutorialButton = tutorialButton("Close", buttonX, "art/ui/tutorial/button_close.svg",
                                                &UI::LevelUI::OnCloseTutorialButtonPressed);
    Platform::Image& countPill =
        UiImage(tutorial, "PageCount",
                RectSpec::At({0.5f, 1.0f}, {0, -(TutorialLayout::BoxTop + TutorialLayout::BoxHeight + 14)}, {84, 34}),
                resources.LoadSprite("art/ui/menu/button_wide_parch.svg"));
    countPill.SetRaycastTarget(false);
    uiRefs.tutorialPageCount = &UiText(countPill.Owner(), "Text", RectSpec::Fill(6, 6, 2, 4), 20, Ink);
    uiRefs.tutorialPageCount->SetFont(FontFor(Framework::Language::English));

    AddClickSound(ui, *uiRefs.audioSource, resources.LoadAudioClip("audio/sfx/click.ogg"));
    refs.levelUI = &ui.AddComponent<UI::LevelUI>(uiRefs);
    // Handed to the game manager's interface root when the scene wakes.
    ui.AddComponent<Framework::AdditiveSceneUI>();
    manager.SetSceneRefs(std::move(refs));
}

}  // namespace Fennick::Scenes
