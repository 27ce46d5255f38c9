#include "scenes/editor_scene.h"

#include <algorithm>
#include <functional>
#include <string>

#include "editor/drawer.h"
#include "editor/level_editor.h"
#include "editor/rune_card_editor.h"
#include "framework/game_manager.h"
#include "framework/localize_text.h"
#include "framework/ui_safe_margin.h"
#include "platform/engine.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/tile_surface.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "scenes/fonts.h"
#include "scenes/level_scene.h"
#include "scenes/level_templates.h"
#include "scenes/row_layout.h"
#include "scenes/ui_builder.h"

namespace Fennick::Scenes {

using Platform::GameObject;
using Platform::RectSpec;
namespace Editing = Level::LevelEditor;

namespace {

constexpr Color Parchment = Color(1.0f, 0.96f, 0.86f, 1.0f);
constexpr Color Ink = Color(0.25f, 0.17f, 0.10f, 1.0f);
// The bars hide the picture behind them, so that their buttons never seem to lie on the map; the
// palettes are darker strips within.
constexpr Color BarBacking = Color(0.16f, 0.12f, 0.08f, 0.92f);
constexpr Color StripBacking = Color(0.04f, 0.03f, 0.02f, 0.5f);
// Behind a panel that the rest waits for.
constexpr Color Dim = Color(0.02f, 0.03f, 0.02f, 0.65f);
constexpr float RowHeight = 56.0f;
constexpr float PaletteHeight = 66.0f;

Framework::Language CurrentLanguage() {
    const auto* gm = Framework::GameManager::Instance();
    return gm != nullptr ? gm->Language() : Framework::Language::English;
}

// The text of a key in the game's language, for labels the editor rewrites itself.
std::string T(const std::string& key) {
    const auto* gm = Framework::GameManager::Instance();
    return gm != nullptr ? gm->GetLocalizationText(key) : key;
}

// A label in the game's language: text that is a key of the tables ("editor_...") is shown
// translated and follows the language; any other text is shown as it is.
Platform::Text& Label(GameObject& parent, const std::string& name, const RectSpec& spec, const std::string& text,
                      int size, Color color = Parchment) {
    Platform::Text& label = UiText(parent, name, spec, size, color);
    label.SetFont(FontFor(CurrentLanguage()));
    const bool key = text.rfind("editor_", 0) == 0;
    label.SetText(key ? T(text) : text);
    if (key)
        label.Owner().AddComponent<Framework::LocalizeText>(
            Framework::LocalizeText::SceneRefs{text, &label, std::nullopt});
    label.SetBestFit(true, std::max(10, size * 2 / 3));
    label.SetRaycastTarget(false);
    return label;
}

// A labelled button; its picture is the shared editor button.
GameObject& TextButton(GameObject& parent, const std::string& name, const RectSpec& spec, const std::string& text,
                       std::function<void()> onClick) {
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    Platform::Image& image = UiImage(parent, name, spec, resources.LoadSprite("art/ui/editor/button.svg"));
    image.Owner().AddComponent<Platform::Button>().OnClick().AddListener(std::move(onClick));
    Label(image.Owner(), "Label", RectSpec::Fill(4, 4, 2, 2), text, 20).SetWrap(true);
    return image.Owner();
}

// A row of the top bar: boxes from the left, y the row's top below the safe area's top.
RectSpec TopCell(float x, float y, float width) { return RectSpec::At({0, 1}, {x, -y}, {width, RowHeight}, {0, 1}); }

// A palette: a masked strip that scrolls sideways, its entries laid in a row.
Editing::Drawer& BuildPalette(GameObject& parent, const std::string& name, float top,
                              const Editing::DrawerObj& prefab) {
    GameObject& strip = UiObject(parent, name, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -top}, {-20, PaletteHeight}});
    UiImage(strip, "Back", RectSpec::Fill(), nullptr, StripBacking);
    strip.AddComponent<Platform::RectMask>();
    GameObject& content = UiObject(strip, "Content", {{0, 0}, {0, 1}, {0, 0.5f}, {8, 0}, {0, -8}});
    content.AddComponent<RowLayout>(10.0f);
    auto& scroll = strip.AddComponent<Platform::ScrollRect>();
    scroll.SetContent(content.GetComponent<Platform::RectTransform>());
    scroll.SetVertical(false);
    scroll.SetHorizontal(true);
    scroll.SetHorizontalNormalizedPosition(0);
    return strip.AddComponent<Editing::Drawer>(Editing::Drawer::SceneRefs{&content, &prefab});
}

Editing::DrawerObj& BuildPaletteEntry(GameObject& templates, const std::string& name,
                                      const Platform::IntEventChannel& channel) {
    Platform::Image& image = UiImage(templates, name, RectSpec::At({0, 0.5f}, {}, {56, 56}), nullptr);
    image.Owner().AddComponent<Platform::Button>();
    Editing::DrawerObj::SceneRefs refs;
    refs.img = &image;
    refs.rect = image.Owner().GetComponent<Platform::RectTransform>();
    refs.onDrawerObjSelect = &channel;
    refs.selectedColor = Color(1.0f, 0.82f, 0.3f, 1.0f);
    auto& resources = Platform::Resources::Of(templates.GetEngine());
    Platform::Image& mark = UiImage(image.Owner(), "Selected", RectSpec::Fill(-3, -3, -3, -3),
                                    resources.LoadSprite("art/ui/editor/selected.svg"));
    mark.SetRaycastTarget(false);
    mark.Owner().SetActive(false);
    refs.selectedMark = &mark.Owner();
    auto& entry = image.Owner().AddComponent<Editing::DrawerObj>(refs);
    image.Owner().SetActive(false);
    return entry;
}

Platform::Slider& BuildSlider(GameObject& parent, const std::string& name, const RectSpec& spec) {
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    Platform::Image& track = UiImage(parent, name, spec, resources.LoadSprite("art/ui/editor/slider_track.svg"));
    auto& slider = track.Owner().AddComponent<Platform::Slider>();
    Platform::Image& fill = UiImage(track.Owner(), "Fill", {{0, 0}, {0, 1}, {0, 0.5f}, {}, {}},
                                    resources.LoadSprite("art/ui/editor/slider_fill.svg"));
    fill.SetRaycastTarget(false);
    // The slider stretches the handle over the track's height: 4 more makes it as tall as wide.
    Platform::Image& handle = UiImage(track.Owner(), "Handle", RectSpec::At({0, 0.5f}, {}, {36, 4}),
                                      resources.LoadSprite("art/ui/editor/slider_handle.svg"));
    handle.SetRaycastTarget(false);
    slider.SetFillRect(fill.Owner().GetComponent<Platform::RectTransform>());
    slider.SetHandleRect(handle.Owner().GetComponent<Platform::RectTransform>());
    return slider;
}

// A question over the whole screen: a dim that takes every touch, a panel, buttons in a row.
struct Answer {
    std::string name;
    std::string key;
    std::function<void()> onClick;
};

GameObject& BuildQuestion(GameObject& parent, const std::string& name, const std::string& text,
                          const std::vector<Answer>& answers) {
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    GameObject& question = UiObject(parent, name, RectSpec::Fill());
    UiImage(question, "Dim", RectSpec::Fill(), nullptr, Dim);
    GameObject& panel =
        UiImage(question, "Panel", Centered({480, 260}), resources.LoadSprite("art/ui/editor/panel.svg")).Owner();
    Platform::Text& label = Label(panel, "Text", RectSpec::At({0.5f, 1}, {0, -70}, {440, 110}), text, 24);
    label.SetWrap(true);
    const float width = 136;
    const float gap = 12;
    const float total = static_cast<float>(answers.size()) * width + static_cast<float>(answers.size() - 1) * gap;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        const float x = -total / 2 + width / 2 + static_cast<float>(i) * (width + gap);
        TextButton(panel, answers[i].name, RectSpec::At({0.5f, 0}, {x, 52}, {width, RowHeight}), answers[i].key,
                   answers[i].onClick);
    }
    question.SetActive(false);
    return question;
}

}  // namespace

void BuildEditorScene(Platform::Scene& scene) {
    Platform::Engine& engine = scene.GetEngine();
    auto& resources = Platform::Resources::Of(engine);
    auto& assets = engine.Assets();
    Platform::SharedVec2& mapSize = assets.Get<Platform::SharedVec2>(LevelMapSizeAsset);
    auto& tileSelected = assets.Get<Platform::IntEventChannel>(EditorTileSelectedAsset);
    auto& objSelected = assets.Get<Platform::IntEventChannel>(EditorLevelObjSelectedAsset);
    auto& decorationSelected = assets.Get<Platform::IntEventChannel>(EditorBackgroundObjSelectedAsset);
    const std::string levelSceneName = [] {
        const auto* gm = Framework::GameManager::Instance();
        return gm != nullptr ? gm->GameSetting().LevelSceneName() : std::string("Level");
    }();

    // ---- the world ------------------------------------------------------------------------
    GameObject& root = scene.CreateRoot("LevelEditor");
    Editing::LevelEditor::SceneRefs refs;
    refs.testLevelName = levelSceneName;
    refs.tileSelected = &tileSelected;
    refs.levelObjSelected = &objSelected;
    refs.backgroundObjSelected = &decorationSelected;

    // The layers' objects and decorations share one parent in the editor.
    const MapParts map = BuildMapParts(root);
    refs.background = map.background;
    refs.backgroundSpriteRenderer = map.backgroundRenderer;
    refs.tileMap = map.tiles;
    refs.levelObjRoot = map.objects;
    refs.levelObjPrefab = map.levelObjPrefab;
    refs.backgroundObjPrefab = map.decorationPrefab;

    GameObject& guide = root.CreateChild("GridGuide");
    Platform::SpriteRenderer::Settings guideLook;
    guideLook.sprite = resources.LoadSprite("art/ui/editor/grid_cell.svg");
    guideLook.sortingOrder = WorldOrder::Preview;
    refs.gridGuide = &guide.AddComponent<Platform::SpriteRenderer>(guideLook);

    // ---- the interface --------------------------------------------------------------------
    GameObject& ui = scene.CreateRoot("LevelEditorUI");
    ui.AddComponent<Platform::RectTransform>();
    GameObject& safe = UiObject(ui, "SafeArea", RectSpec::Fill());
    safe.AddComponent<Framework::UISafeMargin>();
    GameObject& uiTemplates = UiObject(ui, "Templates", RectSpec::Fill());

    // The editor component is added last, once its parts exist; the buttons find it then.
    auto editor = [&root]() -> Editing::LevelEditor* { return root.GetComponent<Editing::LevelEditor>(); };
    auto call = [editor](void (Editing::LevelEditor::*method)()) {
        return [editor, method] {
            if (auto* e = editor()) (e->*method)();
        };
    };

    // Top bar. Row 1: back, name, open, save. Row 2: test play and the editing tools.
    GameObject& top = UiObject(safe, "Top", TopBand(EditorLayout::TopHeight));
    // Hidden in a test play, which its own bar ends.
    GameObject& tools = UiObject(top, "Tools", RectSpec::Fill());
    // Taps on the bars never reach the map.
    UiImage(tools, "Back", RectSpec::Fill(), nullptr, BarBacking);
    TextButton(tools, "Menu", TopCell(10, 10, 74), "editor_menu", call(&Editing::LevelEditor::BackToMenu));
    Platform::Image& field =
        UiImage(tools, "LevelName", TopCell(90, 10, 172), resources.LoadSprite("art/ui/editor/field.svg"));
    refs.levelName = &field.Owner().AddComponent<Platform::InputField>();
    refs.levelName->SetCharacterLimit(64);
    // A long name shrinks, and what does not fit even then stays inside the field.
    GameObject& textArea = UiObject(field.Owner(), "TextArea", RectSpec::Fill(10, 22, 4, 4));
    textArea.AddComponent<Platform::RectMask>();
    Platform::Text& fieldText = Label(textArea, "Text", RectSpec::Fill(), "", 22, Ink);
    fieldText.SetAlignment(Platform::TextAlign::Left);
    fieldText.SetBestFit(true, 14);
    Platform::Text& placeholder =
        Label(textArea, "Placeholder", RectSpec::Fill(), "editor_name_placeholder", 22, Color(0.5f, 0.42f, 0.3f, 1));
    placeholder.SetAlignment(Platform::TextAlign::Left);
    refs.levelName->SetTextComponent(&fieldText);
    refs.levelName->SetPlaceholder(&placeholder);
    // Beside the name while the level has changes not saved.
    Platform::Text& unsaved = Label(field.Owner(), "Unsaved", RectSpec::At({1, 0.5f}, {-4, 0}, {16, 28}, {1, 0.5f}),
                                    "*", 26, Color(0.85f, 0.25f, 0.15f, 1));
    refs.unsavedMark = &unsaved.Owner();
    TextButton(tools, "New", TopCell(268, 10, 84), "editor_new", call(&Editing::LevelEditor::New));
    TextButton(tools, "Open", TopCell(358, 10, 84), "editor_open", call(&Editing::LevelEditor::ToggleOpenList));
    TextButton(tools, "Save", TopCell(448, 10, 82), "editor_save", [editor] {
        if (auto* e = editor()) e->Save();
    });

    const auto markOn = [&resources](GameObject& button) {
        GameObject& mark =
            UiImage(button, "On", RectSpec::Fill(-4, -4, -4, -4), resources.LoadSprite("art/ui/editor/selected.svg"))
                .Owner();
        mark.GetComponent<Platform::Image>()->SetRaycastTarget(false);
        return &mark;
    };
    TextButton(tools, "TestPlay", TopCell(10, 74, 60), "editor_test", call(&Editing::LevelEditor::TestPlay));
    TextButton(tools, "Undo", TopCell(76, 74, 74), "editor_undo", call(&Editing::LevelEditor::Undo));
    TextButton(tools, "Redo", TopCell(156, 74, 66), "editor_redo", call(&Editing::LevelEditor::Redo));
    refs.eraserMark = markOn(
        TextButton(tools, "Eraser", TopCell(228, 74, 66), "editor_erase", call(&Editing::LevelEditor::ToggleEraser)));
    refs.fillMark =
        markOn(TextButton(tools, "Fill", TopCell(300, 74, 64), "editor_fill", call(&Editing::LevelEditor::ToggleFill)));
    refs.drawerToggleLabel = TextButton(tools, "Palettes", TopCell(370, 74, 70), T("editor_hide"),
                                        call(&Editing::LevelEditor::ToggleDrawerVisibility))
                                 .Find("Label")
                                 ->GetComponent<Platform::Text>();
    TextButton(tools, "Background", TopCell(446, 74, 84), "editor_background",
               call(&Editing::LevelEditor::ToggleBackground));

    // Row 3: the solver, and what the designer is told.
    const Vec2 small{84, 44};
    GameObject& solve = TextButton(tools, "Solve", RectSpec::At({0, 1}, {10, -136}, small, {0, 1}), T("editor_solve"),
                                   call(&Editing::LevelEditor::ToggleSolve));
    refs.solveLabel = solve.Find("Label")->GetComponent<Platform::Text>();
    refs.playSolutionButton = &TextButton(tools, "PlaySolution", RectSpec::At({0, 1}, {102, -136}, small, {0, 1}),
                                          "editor_play", call(&Editing::LevelEditor::PlaySolution));
    // A long path shrinks to stay above the hand.
    refs.messageText = &Label(tools, "Message", RectSpec::At({0, 1}, {194, -134}, {336, 50}, {0, 1}), "", 16);
    refs.messageText->SetWrap(true);
    refs.messageText->SetBestFit(true, 10);

    // The hand being composed: the composer's button and the cards added so far.
    GameObject& cards = UiObject(top, "Cards", TopCell(0, 186, 540));
    cards.GetComponent<Platform::RectTransform>()->SetSizeDelta({540, 106});
    GameObject& composerToggle =
        TextButton(cards, "Compose", RectSpec::At({0, 0.5f}, {10, 0}, {84, 84}, {0, 0.5f}), "editor_cards", [] {});
    // Beside the button, the rest of the row: the composer fits its cards into it as the level's
    // hand fits its own (four as big as there, more shrinking only as needed), never past its edges.
    constexpr Vec2 drawerRoom{540 - 112, 106};
    refs.runeDrawer =
        &UiObject(cards, "Drawer", RectSpec::At({0, 0.5f}, {102, 0}, {drawerRoom.x, drawerRoom.y}, {0, 0.5f}));
    refs.runeDrawer->AddComponent<Platform::RectMask>();
    auto& drawerGrid = refs.runeDrawer->AddComponent<Platform::GridLayoutGroup>();
    drawerGrid.SetCellSize({CardLayout::Size, CardLayout::Size});
    drawerGrid.SetSpacing({CardLayout::HandSpacing, CardLayout::HandSpacing});
    drawerGrid.SetColumnCount(LevelLayout::HandColumns);
    drawerGrid.SetAlignment(Platform::GridAlignment::UpperLeft);

    // Bottom panel: the two sliders and the three palettes.
    GameObject& bottom = UiObject(safe, "Bottom", BottomBand(EditorLayout::BottomHeight));
    UiImage(bottom, "Back", RectSpec::Fill(), nullptr, BarBacking);
    // Each half of the row: its letter, then the track, kept clear of the handle at either end.
    for (const bool width : {true, false}) {
        const float half = width ? 0.0f : 270.0f;
        Label(bottom, width ? "Width" : "Height", RectSpec::At({0, 1}, {half + 8, -12}, {36, 40}, {0, 1}),
              width ? "editor_width" : "editor_height", 22);
        Platform::Slider& slider = BuildSlider(bottom, width ? "XSlider" : "YSlider",
                                               RectSpec::At({0, 1}, {half + 66, -16}, {172, 32}, {0, 1}));
        (width ? refs.xSlider : refs.ySlider) = &slider;
        // The size the slider gives, on its handle.
        Platform::Text& size = Label(*slider.Owner().Find("Handle"), "Size", RectSpec::Fill(), "", 18, Ink);
        (width ? refs.widthLabel : refs.heightLabel) = &size;
    }
    const auto& tileEntry = BuildPaletteEntry(uiTemplates, "TileEntry", tileSelected);
    const auto& objEntry = BuildPaletteEntry(uiTemplates, "ObjEntry", objSelected);
    const auto& decorationEntry = BuildPaletteEntry(uiTemplates, "DecorationEntry", decorationSelected);
    refs.tileDrawer = &BuildPalette(bottom, "Tiles", 60, tileEntry);
    refs.levelObjDrawer = &BuildPalette(bottom, "Objects", 60 + PaletteHeight + 8, objEntry);
    refs.backgroundObjDrawer = &BuildPalette(bottom, "Decorations", 60 + 2 * (PaletteHeight + 8), decorationEntry);
    // The newest decoration goes back with its own button at the decoration strip's end.
    TextButton(refs.backgroundObjDrawer->Owner(), "TakeBack", RectSpec::At({1, 0.5f}, {-4, 0}, {64, 52}, {1, 0.5f}),
               "editor_take_back", call(&Editing::LevelEditor::UndoLastBackgroundObj));
    // The level as a share code, in the room the decorations leave.
    TextButton(refs.backgroundObjDrawer->Owner(), "CopyCode", RectSpec::At({1, 0.5f}, {-74, 0}, {110, 52}, {1, 0.5f}),
               "editor_copy_code", call(&Editing::LevelEditor::CopyCode));
    refs.drawerGameObject = &bottom;
    refs.previewGameObject = &tools;

    // The card composer, over the map while open: the map, which waits meanwhile, dimmed behind
    // it, so that nothing of it seems to lie in the composer's empty cells; the bars stay as they are.
    GameObject& composer = UiObject(safe, "Composer", RectSpec::Fill());
    refs.runeCardEditorGameObject = &cards;
    Editing::RuneCardEditor::SceneRefs composerRefs;
    composerRefs.cardBackground = &UiObject(composer, "Backdrop", RectSpec::Fill());
    UiImage(*composerRefs.cardBackground, "Dim",
            RectSpec::Fill(0, 0, EditorLayout::TopHeight, EditorLayout::BottomHeight), nullptr, Dim);
    UiImage(*composerRefs.cardBackground, "Panel", Centered({420, 470}, {0, 5}),
            resources.LoadSprite("art/ui/editor/panel.svg"));
    composerRefs.card = &UiObject(composer, "Card", Centered({300, 300}, {0, 55}));
    auto& composerGrid = composerRefs.card->AddComponent<Platform::GridLayoutGroup>();
    composerGrid.SetCellSize({92, 92});
    composerGrid.SetSpacing({12, 12});
    composerGrid.SetColumnCount(3);
    composerRefs.positiveSprite = resources.LoadSprite("art/cards/cell_positive.svg");
    composerRefs.negativeSprite = resources.LoadSprite("art/cards/cell_negative.svg");
    GameObject& composerObject = composer;
    for (int i = 0; i < Level::Rune::RuneCardRecord::RUNE_CARD_SIZE; ++i) {
        GameObject& cell = UiImage(*composerRefs.card, "Cell" + std::to_string(i), RectSpec::At({0, 1}, {}, {92, 92}),
                                   resources.LoadSprite("art/ui/editor/cell.svg"))
                               .Owner();
        Platform::Image& rune = UiImage(cell, "Rune", RectSpec::Fill(6, 6, 6, 6), nullptr);
        rune.SetRaycastTarget(false);
        composerRefs.images[static_cast<std::size_t>(i)] = &rune;
        cell.AddComponent<Platform::Button>().OnClick().AddListener([&composerObject, &rune] {
            if (auto* c = composerObject.GetComponent<Editing::RuneCardEditor>()) c->OnButtonPressed(&rune);
        });
    }
    const auto composerCall = [&composerObject](void (Editing::RuneCardEditor::*method)()) {
        return [&composerObject, method] {
            if (auto* c = composerObject.GetComponent<Editing::RuneCardEditor>()) (c->*method)();
        };
    };
    composerRefs.addButton =
        &TextButton(composer, "Add", Centered({124, RowHeight}, {-136, -185}), "editor_add_card", [&composerObject] {
            if (auto* c = composerObject.GetComponent<Editing::RuneCardEditor>()) c->Add();
        });
    composerRefs.updateButton = &TextButton(composer, "Update", Centered({124, RowHeight}, {0, -185}), "editor_update",
                                            composerCall(&Editing::RuneCardEditor::UpdateCard));
    composerRefs.clearButton = &TextButton(composer, "Clear", Centered({124, RowHeight}, {136, -185}), "editor_clear",
                                           composerCall(&Editing::RuneCardEditor::Clear));
    // The card taken up from the hand moves one place earlier or later.
    composerRefs.moveEarlierButton = &TextButton(composer, "Earlier", Centered({52, 92}, {-180, 55}), "<",
                                                 composerCall(&Editing::RuneCardEditor::MoveEarlier));
    composerRefs.moveLaterButton = &TextButton(composer, "Later", Centered({52, 92}, {180, 55}), ">",
                                               composerCall(&Editing::RuneCardEditor::MoveLater));
    Platform::Text& hint =
        Label(*composerRefs.cardBackground, "Hint", Centered({400, 30}, {0, 222}), "editor_card_hint", 16);
    hint.SetWrap(true);
    composerRefs.drawer = refs.runeDrawer;
    GameObject& cardTemplate =
        UiObject(uiTemplates, "EditorCard", RectSpec::At({0.5f, 0.5f}, {}, {CardLayout::Size, CardLayout::Size}));
    composerRefs.prefab =
        &cardTemplate.AddComponent<Editing::RuneCardEditorPreview>(BuildCardParts(cardTemplate, mapSize));
    cardTemplate.SetActive(false);
    refs.runeCardEditor = &composer.AddComponent<Editing::RuneCardEditor>(composerRefs);
    composerToggle.GetComponent<Platform::Button>()->OnClick().AddListener([&composerObject] {
        if (auto* c = composerObject.GetComponent<Editing::RuneCardEditor>()) c->ToggleOpen();
    });

    // The list of level files to open, over a dim that takes every other touch until it closes.
    refs.openPanel = &UiObject(safe, "OpenPanel", RectSpec::Fill());
    UiImage(*refs.openPanel, "Dim", RectSpec::Fill(), nullptr, Dim);
    GameObject& openPanel =
        UiImage(*refs.openPanel, "Panel", Centered({460, 600}), resources.LoadSprite("art/ui/editor/panel.svg"))
            .Owner();
    Label(openPanel, "Title", RectSpec::At({0.5f, 1}, {0, -34}, {400, 40}), "editor_open_title", 26);
    GameObject& listView = UiObject(openPanel, "View", RectSpec::Fill(20, 20, 64, 84));
    listView.AddComponent<Platform::RectMask>();
    refs.openList = &UiObject(listView, "List", {{0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 0}});
    auto& listGrid = refs.openList->AddComponent<Platform::GridLayoutGroup>();
    listGrid.SetCellSize({200, 48});
    listGrid.SetSpacing({12, 8});
    listGrid.SetColumnCount(2);
    listGrid.SetFitHeight(true);
    listGrid.SetAlignment(Platform::GridAlignment::UpperCenter);
    auto& listScroll = listView.AddComponent<Platform::ScrollRect>();
    listScroll.SetContent(refs.openList->GetComponent<Platform::RectTransform>());
    GameObject& entry = TextButton(uiTemplates, "OpenEntry", RectSpec::At({0.5f, 0.5f}, {}, {200, 48}), "", [] {});
    // A long name that cannot shrink enough stays inside its own entry.
    entry.AddComponent<Platform::RectMask>();
    entry.GetComponent<Platform::Button>()->OnClick().RemoveAllListeners();
    entry.SetActive(false);
    refs.openEntryPrefab = &entry;
    TextButton(openPanel, "Close", RectSpec::At({0.5f, 0}, {0, 44}, {150, RowHeight}), "editor_close",
               call(&Editing::LevelEditor::ToggleOpenList));

    // During a test play the level's own interface covers the editor's; the button that ends the
    // test play keeps to the corner the level leaves free, on a canvas above the level's (and
    // below the loading screen).
    GameObject& testPlayUi = scene.CreateRoot("LevelEditorTestPlay");
    testPlayUi.AddComponent<Platform::RectTransform>();
    testPlayUi.AddComponent<Platform::Canvas>().SetSortOrder(EditorLayout::TestPlaySortOrder);
    GameObject& testPlaySafe = UiObject(testPlayUi, "SafeArea", RectSpec::Fill());
    testPlaySafe.AddComponent<Framework::UISafeMargin>();
    TextButton(testPlaySafe, "StopTest", RectSpec::At({1, 1}, {-10, -24}, {100, 76}, {1, 1}), "editor_stop_test",
               call(&Editing::LevelEditor::TestPlay));
    refs.testPlayGameObject = &testPlayUi;

    refs.leaveQuestion =
        &BuildQuestion(safe, "LeaveQuestion", T("editor_ask_leave"),
                       {{"Save", "editor_answer_save", call(&Editing::LevelEditor::SaveAndLeave)},
                        {"Discard", "editor_answer_discard", call(&Editing::LevelEditor::DiscardAndLeave)},
                        {"Cancel", "editor_answer_cancel", call(&Editing::LevelEditor::CancelLeave)}});
    refs.leaveQuestionText = refs.leaveQuestion->Find("Panel/Text")->GetComponent<Platform::Text>();
    refs.replaceQuestion =
        &BuildQuestion(safe, "ReplaceQuestion", "",
                       {{"Replace", "editor_answer_replace", call(&Editing::LevelEditor::ReplaceAndSave)},
                        {"Cancel", "editor_answer_cancel", call(&Editing::LevelEditor::CancelReplace)}});
    refs.replaceQuestionText = refs.replaceQuestion->Find("Panel/Text")->GetComponent<Platform::Text>();
    refs.recoveryQuestion =
        &BuildQuestion(safe, "RecoveryQuestion", "editor_ask_recover",
                       {{"Restore", "editor_answer_restore", call(&Editing::LevelEditor::RestoreRecovery)},
                        {"Discard", "editor_answer_discard", call(&Editing::LevelEditor::DiscardRecovery)}});

    root.AddComponent<Editing::LevelEditor>(refs);
    ui.AddComponent<Framework::AdditiveSceneUI>();
}

}  // namespace Fennick::Scenes
