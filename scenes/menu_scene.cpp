/*
 * Builds the menu's interface in code and wires it to its controller. BuildMenuScene makes two
 * root objects, one for the controller and one for the interface, then has the helpers build the
 * world carousel, the level list and the settings under a common safe area. Each helper hands back
 * pointers to what it made, and these are gathered into one Menu::SceneRefs. The buttons exist
 * before the Menu component does, so their handlers hold a weak reference to the controller object
 * and look the component up at each press. The Menu component is therefore added near the end,
 * when the references are filled in.
 */
#include "scenes/menu_scene.h"

#include <functional>
#include <string>
#include <vector>

#include "framework/game_manager.h"
#include "framework/localize_text.h"
#include "framework/ui_safe_margin.h"
#include "game_data/catalogue.h"
#include "menu/level_option.h"
#include "menu/level_selector.h"
#include "menu/menu.h"
#include "menu/player_levels_screen.h"
#include "menu/settings_panel.h"
#include "menu/world_image.h"
#include "menu/world_selection_indicator.h"
#include "menu/world_selector.h"
#include "menu/world_selector_input_handler.h"
#include "menu/world_text.h"
#include "platform/engine.h"
#include "platform/media/audio_player.h"
#include "platform/media/video_player.h"
#include "platform/render/animator.h"
#include "platform/render/resources.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/raw_image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "platform/ui/slider.h"
#include "scenes/fonts.h"
#include "scenes/player_levels_builder.h"
#include "scenes/shared_text_size.h"
#include "scenes/ui_builder.h"

namespace Fennick::Scenes {

using Framework::Language;
using Platform::GameObject;
using Platform::RectSpec;

namespace {

constexpr Color Ink = Color(0.25f, 0.17f, 0.10f, 1.0f);   // words on parchment
constexpr Color Cream = Color(1.0f, 0.98f, 0.92f, 1.0f);  // words on the coloured buttons and ribbons
constexpr Color Clear = Color(1, 1, 1, 0);                // a picture-less area that still takes touches
constexpr int LevelTitleSize = 22;
constexpr int LevelTitleSmallestShared = 17;  // a title that needs less shrinks alone

// What the menu's buttons call: the controller, found when pressed (it is added after them).
struct MenuCalls {
    // Weak because the interface is handed to the game manager while the controller ends with the
    // menu scene: a button may outlast the object it calls.
    Platform::Weak<GameObject> controller;

    // Null when the controller object is gone and also while it has no Menu component yet. The
    // handlers below take both cases as nothing to do.
    Menu::Menu* Find() const { return controller ? controller->GetComponent<Menu::Menu>() : nullptr; }
    // Turns a Menu method without arguments into a click handler. The lambda copies this struct
    // instead of keeping a pointer to it, because the MenuCalls in BuildMenuScene is a local that
    // has ended by the time a button is pressed.
    std::function<void()> operator()(void (Menu::Menu::*op)()) const {
        return [self = *this, op] {
            if (Menu::Menu* menu = self.Find()) (menu->*op)();
        };
    }
    // The same for the one call that takes an argument. The string is captured by value, as the
    // caller's copy lives for just one turn of its loop.
    std::function<void()> Language(std::string language) const {
        return [self = *this, language] {
            if (Menu::Menu* menu = self.Find()) menu->ToggleLanguage(language);
        };
    }
};

// Adds a group, it does not look for one, so call it once for an object.
Platform::CanvasGroup& Group(GameObject& object) { return object.AddComponent<Platform::CanvasGroup>(); }

// A button with a written label on one of the wide pills.
Platform::Button& LabelButton(GameObject& parent, std::string name, const RectSpec& spec, const char* art,
                              const char* key, Color color, std::function<void()> onClick, int fontSize = 26) {
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    Platform::Button& button = UiButton(parent, std::move(name), spec, resources.LoadSprite(art), std::move(onClick));
    // The insets run left, right, top, bottom, so 6 above and 10 below centre the words 2 units
    // higher than the pill. The child's name matters: the settings rows and the Enter button find
    // it as "Label" and use the result without a null check, so a new name has to be changed there
    // too.
    Platform::Text& label = LocalizedText(button.Owner(), "Label", RectSpec::Fill(18, 18, 6, 10), fontSize, color, key);
    label.SetVerticalAlignment(Platform::VerticalAlign::Middle);
    // Longer words (Spanish) take a second line rather than run off the pill.
    label.SetWrap(true);
    return button;
}

// A page over the settings panel: a dim that takes every touch, and a board.
GameObject& Page(GameObject& parent, const char* name, Vec2 boardSize) {
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    GameObject& page = UiObject(parent, name, RectSpec::Fill());
    // Touches are left on here, unlike on the decorative images, and that is what keeps a press
    // beside the board from reaching the controls behind it.
    UiImage(page, "Dim", RectSpec::Fill(), nullptr, Color(0.05f, 0.07f, 0.05f, 0.6f));
    // Returns the board, because that is what callers fill. The page to show or hide is its
    // Parent(), which QuestionPage and BuildSettings fetch.
    return UiImage(page, "Board", Centered(boardSize), resources.LoadSprite("art/ui/menu/panel.svg")).Owner();
}

// What BuildCarousel hands back: the selector's own references, and beside them the objects that
// BuildMenuScene needs itself. The pointers own nothing; the objects belong to the scene's tree.
struct Carousel {
    Menu::WorldSelector::SceneRefs refs;
    GameObject* storyButton = nullptr;
    GameObject* editorButton = nullptr;
    GameObject* playerLevelsButton = nullptr;
    Platform::Text* dailyStreak = nullptr;
    // The same rectangle as refs.worldImageMask, kept apart because the input handler can be added
    // to it only after the Menu component exists.
    Platform::RectTransform* confirmArea = nullptr;
};

// Builds the world screen from top to bottom: logo and settings button, pictures, captions with
// their arrows, dots, then the lower buttons. The heights of the captions and dots are derived
// from the picture's, so a change to the layout's picture size moves them along.
Carousel BuildCarousel(GameObject& safe, const MenuLayout& layout, const MenuCalls& call) {
    auto& resources = Platform::Resources::Of(safe.GetEngine());
    Carousel out;
    GameObject& root = UiObject(safe, "WorldSelector", RectSpec::Fill());
    out.refs.canvasGroup = &Group(root);
    out.refs.animationDuration = layout.carouselDuration;
    out.refs.dragPercentageThreshold = layout.dragThreshold;
    out.refs.worldSelectionIndicatorOffset = layout.dotOffset;
    out.refs.selectionIndicatorScale = layout.dotScale;
    out.refs.unselectIndicatorColor = Color(1, 1, 1, 0.55f);

    UiImage(root, "Logo", RectSpec::At({0.5f, 1}, {0, -112}, {420, 126}), resources.LoadSprite("art/ui/menu/logo.svg"))
        .SetRaycastTarget(false);
    UiButton(root, "Settings", RectSpec::At({1, 1}, {-58, -58}, {80, 80}),
             resources.LoadSprite("art/ui/menu/button_settings.svg"), call(&Menu::Menu::OpenSettingMenu));

    // The pictures: two slots sliding inside a mask that also takes the drags and the taps.
    const Vec2 picture{layout.pictureWidth, layout.pictureHeight};
    const float pictureY = 90;
    // Drawn with zero alpha, it shows nothing but gives the mask a surface for touches.
    Platform::Image& maskImage = UiImage(root, "Pictures", Centered(picture, {0, pictureY}), nullptr, Clear);
    GameObject& mask = maskImage.Owner();
    mask.AddComponent<Platform::RectMask>();
    out.refs.worldImageMask = mask.GetComponent<Platform::RectTransform>();
    out.confirmArea = out.refs.worldImageMask;
    // Slot 0 starts in view and slot 1 one picture width to the right, just outside the mask. With
    // a width of 400 the mask ends at x 200 and the second picture spans 200 to 600, so none of it
    // shows.
    for (int k = 0; k < 2; ++k) {
        Platform::Image& image =
            UiImage(mask, "World" + std::to_string(k), Centered(picture, {k == 0 ? 0 : picture.x, 0}), nullptr);
        // Touches pass through the pictures to the mask, where the input handler sits. The locked
        // shade below is switched off for the same reason.
        image.SetRaycastTarget(false);
        // Fades in place of the slide when the player asked for less motion.
        Group(image.Owner());
        // Stretched along the picture's bottom edge: 36 narrower than the picture, which leaves 18
        // at each side, 96 high and raised by 18.
        GameObject& locked = UiImage(image.Owner(), "Locked", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 18}, {-36, 96}}, nullptr,
                                     Color(0.08f, 0.08f, 0.12f, 0.72f))
                                 .Owner();
        locked.GetComponent<Platform::Image>()->SetRaycastTarget(false);
        Platform::Text& text = LocalizedText(locked, "Text", RectSpec::Fill(14, 14, 6, 6), 22, Cream, "");
        text.SetWrap(true);
        out.refs.worldImages.push_back(&image.Owner().AddComponent<Menu::WorldImage>(
            Menu::WorldImage::SceneRefs{&image, image.Owner().GetComponent<Platform::RectTransform>(), &locked,
                                        text.Owner().GetComponent<Framework::LocalizeText>()}));
    }

    // The captions, under the picture, between the arrows.
    const float captionY = pictureY - picture.y / 2 - 66;
    // The captions' centre lies 66 below the picture's lower edge. For a picture 400 high that
    // edge is at 90 - 200 = -110 and the centre at -176; half of the 104 height puts the caption's
    // top at -124, 14 units under the picture.
    const Vec2 caption{layout.captionWidth, 104};
    // A soft shade under the words, so they read over any part of the backdrop.
    UiImage(root, "CaptionShade", Centered({caption.x + 20, caption.y}, {0, captionY}), nullptr,
            Color(0.06f, 0.05f, 0.12f, 0.45f))
        .SetRaycastTarget(false);
    // Masked like the pictures, with the second caption waiting one caption width to the right.
    GameObject& captions = UiObject(root, "Captions", Centered(caption, {0, captionY}));
    captions.AddComponent<Platform::RectMask>();
    out.refs.worldTextMask = captions.GetComponent<Platform::RectTransform>();
    for (int k = 0; k < 2; ++k) {
        GameObject& slot =
            UiObject(captions, "Caption" + std::to_string(k), Centered(caption, {k == 0 ? 0 : caption.x, 0}));
        Group(slot);
        Platform::Text& chapter =
            LocalizedText(slot, "Chapter", RectSpec::At({0.5f, 1}, {0, -18}, {caption.x, 36}), 24, Cream, "");
        // Of the caption's 104 units the chapter takes the top 36, and the name runs from 42 to 98
        // below the top, so 6 units stay between them.
        Platform::Text& name =
            LocalizedText(slot, "Name", RectSpec::At({0.5f, 0}, {0, 34}, {caption.x, 56}), 30, Cream, "");
        // The fields are given by position: transform, name, chapter. Name and chapter have the
        // same type and are built in the opposite order above, so a swap would compile and put
        // each text in the other's place.
        out.refs.worldTexts.push_back(&slot.AddComponent<Menu::WorldText>(Menu::WorldText::SceneRefs{
            slot.GetComponent<Platform::RectTransform>(), name.Owner().GetComponent<Framework::LocalizeText>(),
            chapter.Owner().GetComponent<Framework::LocalizeText>()}));
    }
    // An arrow is 80 wide and reaches 40 back from its centre, so 44 leaves 4 units between it and
    // the caption. For a caption 300 wide the arrows stand at -194 and 194.
    const float arrowX = caption.x / 2 + 44;
    out.refs.prevButton =
        &UiButton(root, "Prev", Centered({80, 80}, {-arrowX, captionY}),
                  resources.LoadSprite("art/ui/menu/button_prev.svg"), call(&Menu::Menu::SelectPrevWorld))
             .Owner();
    out.refs.nextButton =
        &UiButton(root, "Next", Centered({80, 80}, {arrowX, captionY}),
                  resources.LoadSprite("art/ui/menu/button_next.svg"), call(&Menu::Menu::SelectNextWorld))
             .Owner();

    // One dot per world, copied from the first.
    GameObject& dots = UiObject(root, "Dots", Centered({22, 22}, {0, captionY - caption.y / 2 - 34}));
    out.refs.worldSelectionIndicatorRoot = &dots;
    // Only this first dot is made here, since the number of worlds is not known to the builder.
    // The selector receives it along with its parent object.
    Platform::Image& dot = UiImage(dots, "Dot0", Centered({22, 22}), resources.LoadSprite("art/ui/menu/dot.svg"));
    dot.SetRaycastTarget(false);
    out.refs.worldSelectionIndicator = &dot.Owner().AddComponent<Menu::WorldSelectionIndicator>(
        Menu::WorldSelectionIndicator::SceneRefs{&dot, dot.Owner().GetComponent<Platform::RectTransform>()});

    // The stories and the editor, along the bottom.
    out.storyButton = &UiButton(root, "Stories", RectSpec::At({0.5f, 0}, {-90, 96}, {96, 96}),
                                resources.LoadSprite("art/ui/menu/button_story.svg"), call(&Menu::Menu::OpenStoryVideo))
                           .Owner();
    // This button and Stories are returned because BuildMenuScene decides later whether they are
    // shown: one needs a registered editor scene, the other a story video.
    out.editorButton = &UiButton(root, "Editor", RectSpec::At({0.5f, 0}, {90, 96}, {96, 96}),
                                 resources.LoadSprite("art/ui/menu/button_editor.svg"), call(&Menu::Menu::StartEditor))
                            .Owner();
    // The player's own levels and the daily puzzle, above them.
    LabelButton(root, "Daily", RectSpec::At({0.5f, 0}, {124, 196}, {236, 64}), "art/ui/menu/button_wide_parch.svg",
                "menu_daily", Ink, call(&Menu::Menu::PlayDailyPuzzle), 24);
    // The streak of days won sits on the button's top edge, a tag the player reads with it.
    Platform::Image& streakTag = UiImage(root, "DailyStreak", RectSpec::At({0.5f, 0}, {124, 236}, {200, 32}),
                                         resources.LoadSprite("art/ui/menu/button_wide_parch.svg"));
    // The tag covers heights 220 to 252 and the Daily button reaches up to 228, so they overlap by
    // 8 units. With touches off, a press on that strip still goes to the button.
    streakTag.SetRaycastTarget(false);
    out.dailyStreak = &UiText(streakTag.Owner(), "Days", RectSpec::Fill(10, 10, 2, 4), 18, Ink);
    // The text may shrink from 18 to 14 to stay inside the tag's 200 units.
    out.dailyStreak->SetBestFit(true, 14);
    out.playerLevelsButton = &LabelButton(root, "MyLevels", RectSpec::At({0.5f, 0}, {-124, 196}, {236, 64}),
                                          "art/ui/menu/button_wide_parch.svg", "menu_my_levels", Ink,
                                          call(&Menu::Menu::OpenPlayerLevels), 24)
                                  .Owner();
    return out;
}

// Builds the level screen: a board with the world's name and completeness, a scrolling grid with
// one level button in it, and a scrollbar. The result goes to the LevelSelector component that
// BuildMenuScene adds to the controller.
Menu::LevelSelector::SceneRefs BuildLevelList(GameObject& safe, const MenuLayout& layout, const MenuCalls& call) {
    auto& resources = Platform::Resources::Of(safe.GetEngine());
    Menu::LevelSelector::SceneRefs refs;
    GameObject& root = UiObject(safe, "LevelSelector", RectSpec::Fill());
    refs.canvasGroup = &Group(root);
    const Vec2 board{500, 760};
    // Made without a picture; the image itself is passed on in the references.
    refs.background = &UiImage(root, "Board", Centered(board, {0, -30}), nullptr);
    GameObject& boardObject = refs.background->Owner();
    // The ribbon spans y 10..74 of the board and is 340 wide: the name keeps inside its rounded ends.
    Platform::Text& name =
        LocalizedText(boardObject, "WorldName", RectSpec::At({0.5f, 1}, {0, -42}, {312, 50}), 28, Cream, "");
    refs.worldName = name.Owner().GetComponent<Framework::LocalizeText>();
    refs.completenessText =
        &UiText(boardObject, "Completeness", RectSpec::At({0.5f, 1}, {0, -108}, {300, 44}), 30, Ink);
    refs.completenessText->SetFont(FontFor(Language::English));

    // The scrolling grid of level buttons, three a row.
    const float top = 140, bottom = 44, side = 40;
    GameObject& viewport =
        UiImage(boardObject, "Levels", RectSpec::Fill(side, side, top, bottom), nullptr, Clear).Owner();
    viewport.AddComponent<Platform::RectMask>();
    auto& scroll = viewport.AddComponent<Platform::ScrollRect>();
    // Anchored and pivoted at the viewport's top edge, so when the content grows taller it extends
    // downward and the first row keeps its place.
    GameObject& content = UiObject(viewport, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto& grid = content.AddComponent<Platform::GridLayoutGroup>();
    // A row has to fit the 420 units of the viewport. Three buttons of 120 with two gaps of 22
    // take 404; three of 130 would take 434 and be cut by the mask.
    const Vec2 cell{layout.levelButtonSize, layout.levelButtonSize};
    grid.SetCellSize(cell);
    grid.SetSpacing({22, 22});
    grid.SetColumnCount(layout.levelColumns);
    grid.SetPadding({0, 0, 12, 12});
    grid.SetAlignment(Platform::GridAlignment::UpperCenter);
    grid.SetFitHeight(true);
    scroll.SetContent(content.GetComponent<Platform::RectTransform>());

    // The click handler is empty because this button does not call the Menu directly: LevelOption
    // is given the button itself below.
    Platform::Button& option = UiButton(content, "Level0", Centered(cell), nullptr, [] {});
    // A level's title sits inside the button's rim, below the band its mark (star, padlock) takes
    // at the top; it wraps, and the list's titles share one size, the one at which the longest fits.
    Platform::Text& label =
        LocalizedText(option.Owner(), "Name", RectSpec::Fill(14, 14, 36, 16), LevelTitleSize, Ink, "");
    label.SetWrap(true);
    label.SetBestFit(true, 12);
    // The shared size moves between 22 and 17, while each label's own best fit may go down to 12.
    // A list whose longest title fits at 19 uses 19 throughout; a title that fits only at 15 goes
    // below the shared range by itself.
    content.AddComponent<SharedTextSize>(LevelTitleSize, LevelTitleSmallestShared);
    // The level's number on a small tag in the top band, on the side the mark leaves free; the tag
    // reads on every face.
    Platform::Image& tag = UiImage(option.Owner(), "NumberTag", RectSpec::At({0, 1}, {36, -24}, {50, 26}),
                                   resources.LoadSprite("art/ui/menu/button_wide_parch.svg"));
    // The tag covers 11 to 61 units from the button's left and 11 to 37 from its top. Touches pass
    // through it, so that corner still presses the level.
    tag.SetRaycastTarget(false);
    Platform::Text& number = UiText(tag.Owner(), "Number", RectSpec::Fill(4, 4, 1, 3), 17, Ink);
    number.SetFont(FontFor(Language::English));
    number.SetBestFit(true, 12);
    refs.levelOption = &option.Owner().AddComponent<Menu::LevelOption>(
        Menu::LevelOption::SceneRefs{option.Owner().GetComponent<Platform::Image>(), &option,
                                     label.Owner().GetComponent<Framework::LocalizeText>(), &number});
    refs.levelOptionRoot = &content;

    // A bar along the board's right edge, wide enough for a finger, with a thin handle drawn in it.
    Platform::Image& track =
        UiImage(boardObject, "Scrollbar", {{1, 0}, {1, 1}, {1, 0.5f}, {-8, (bottom - top) / 2}, {44, -(top + bottom)}},
                nullptr, Clear);
    // The track matches the viewport's height: 760 - (140 + 44) = 576. As the top margin is the
    // larger one, its centre is moved by (44 - 140) / 2 = -48, which lines both ends up with the
    // list.
    refs.scrollbar = &track.Owner().AddComponent<Platform::Scrollbar>();
    // Counted from the top: a list opened at 0 shows its first row.
    refs.scrollbar->SetDirection(Platform::ScrollbarDirection::TopToBottom);
    // The handle has the track's full width of 44 but no picture of its own. The grip drawn in it
    // is 10 wide and 4 shorter at each end, and it follows the handle because it is anchored to
    // it.
    GameObject& handle = UiObject(track.Owner(), "Handle", RectSpec::Fill());
    UiImage(handle, "Grip", {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {10, -8}}, nullptr,
            Color(0.48f, 0.31f, 0.19f, 0.8f))
        .SetRaycastTarget(false);
    refs.scrollbar->SetHandleRect(handle.GetComponent<Platform::RectTransform>());
    scroll.SetVerticalScrollbar(refs.scrollbar);

    UiButton(root, "Back", RectSpec::At({0, 1}, {58, -58}, {80, 80}),
             resources.LoadSprite("art/ui/menu/button_back.svg"), call(&Menu::Menu::SwitchToWorldSelector));
    return refs;
}

// What the Menu needs from the settings screen. The page pointers are whole pages, dim included,
// not their boards: switching off a board alone would leave the dim in place, still taking
// touches.
struct Settings {
    Platform::CanvasGroup* group = nullptr;
    GameObject* teamsPage = nullptr;
    GameObject* resetPage = nullptr;
    GameObject* unlockAllPage = nullptr;
    GameObject* unlockEverythingPage = nullptr;
};

// A question over the menu: its words, a warning-coloured yes and a plain no. Returns the page.
GameObject& QuestionPage(GameObject& parent, const char* name, const char* questionKey, std::function<void()> onYes,
                         std::function<void()> onNo) {
    GameObject& board = Page(parent, name, {440, 460});
    // The words end 150 above the board's bottom and the buttons reach up to 124, so a long
    // question wraps without running into them.
    Platform::Text& question = LocalizedText(board, "Question", RectSpec::Fill(44, 44, 60, 150), 26, Ink, questionKey);
    question.SetWrap(true);
    question.SetVerticalAlignment(Platform::VerticalAlign::Middle);
    // The two buttons are 170 wide with centres 92 either side of the middle, which leaves 14
    // between them. They do nothing beyond calling their handlers; the page does not close itself.
    LabelButton(board, "Yes", RectSpec::At({0.5f, 0}, {-92, 86}, {170, 76}), "art/ui/menu/button_wide_warn.svg",
                "menu_yes", Cream, std::move(onYes));
    LabelButton(board, "No", RectSpec::At({0.5f, 0}, {92, 86}, {170, 76}), "art/ui/menu/button_wide_parch.svg",
                "menu_no", Ink, std::move(onNo));
    return *board.Parent();
}

// A row of the sound and motion controls: its label on the left, the control on the right.
Platform::Text& ControlLabel(GameObject& panel, const char* key, float y) {
    // Placed from the panel's middle, the label spans -202 to -6, so its words stop before a
    // slider's groove, which starts at 0.
    Platform::Text& label =
        LocalizedText(panel, std::string(key) + "_label", RectSpec::At({0.5f, 1}, {-104, y}, {196, 52}), 24, Ink, key);
    label.SetAlignment(Platform::TextAlign::Left);
    label.SetWrap(true);
    label.SetBestFit(true, 14);
    return label;
}

// A volume slider: a clear strip a finger can hit, the groove, its green share and the knob.
Platform::Slider& VolumeSlider(GameObject& panel, const char* name, float y) {
    auto& resources = Platform::Resources::Of(panel.GetEngine());
    // The strip is larger than the groove it holds, 212 by 56 against 180 by 30. That gives a
    // finger 16 spare units at each end and 13 above and below.
    GameObject& hit = UiImage(panel, name, RectSpec::At({0.5f, 1}, {90, y}, {212, 56}), nullptr, Clear).Owner();
    auto& slider = hit.AddComponent<Platform::Slider>();
    Platform::Image& track =
        UiImage(hit, "Track", Centered({180, 30}), resources.LoadSprite("art/ui/menu/slider_track.svg"));
    // Groove, fill and knob all let touches through, so that a drag starting on one of them lands
    // on the strip, where the Slider component is.
    track.SetRaycastTarget(false);
    // The fill starts with no width and the knob at the groove's left end. Both are handed to the
    // slider below, and it places them for a given volume.
    Platform::Image& fill = UiImage(track.Owner(), "Fill", {{0, 0}, {0, 1}, {0, 0.5f}, {}, {}},
                                    resources.LoadSprite("art/ui/menu/slider_fill.svg"));
    fill.SetRaycastTarget(false);
    Platform::Image& knob = UiImage(track.Owner(), "Knob", RectSpec::At({0, 0.5f}, {}, {44, 14}),
                                    resources.LoadSprite("art/ui/menu/slider_knob.svg"));
    knob.SetRaycastTarget(false);
    slider.SetFillRect(fill.Owner().GetComponent<Platform::RectTransform>());
    slider.SetHandleRect(knob.Owner().GetComponent<Platform::RectTransform>());
    return slider;
}

// Builds a button showing the "off" picture, with an empty handler, and returns its image with
// both pictures. SettingsPanel receives that record; the real state is not read here.
Menu::SettingsPanel::Switch Switch(GameObject& panel, const char* name, float y) {
    auto& resources = Platform::Resources::Of(panel.GetEngine());
    const Platform::Sprite* off = resources.LoadSprite("art/ui/menu/switch_off.svg");
    Platform::Button& button = UiButton(panel, name, RectSpec::At({0.5f, 1}, {150, y}, {100, 57}), off, [] {});
    return {button.Owner().GetComponent<Platform::Image>(), resources.LoadSprite("art/ui/menu/switch_on.svg"), off};
}

// Builds the settings board, and over it the credits page and the three question pages. The
// panel's own controls go to a SettingsPanel component on the board; the group and the pages are
// returned for the Menu. An empty pageAddress leaves out the link row.
Settings BuildSettings(GameObject& safe, const std::string& pageAddress, const MenuCalls& call,
                       Platform::AudioPlayer& sounds) {
    auto& resources = Platform::Resources::Of(safe.GetEngine());
    Settings out;
    GameObject& root = UiObject(safe, "Settings", RectSpec::Fill());
    out.group = &Group(root);
    const Vec2 board{480, 980};
    GameObject& panel =
        UiImage(root, "Board", Centered(board, {0, -10}), resources.LoadSprite("art/ui/menu/panel.svg")).Owner();
    LocalizedText(panel, "Title", RectSpec::At({0.5f, 1}, {0, -72}, {320, 56}), 38, Ink, "menu_settings");
    const Platform::Sprite* close = resources.LoadSprite("art/ui/menu/button_close.svg");
    UiButton(panel, "Close", RectSpec::At({1, 1}, {-50, -56}, {76, 76}), close, call(&Menu::Menu::CloseSettingMenu));
    LocalizedText(panel, "Language", RectSpec::At({0.5f, 1}, {0, -136}, {380, 40}), 26, Ink, "menu_language");

    // Each language written in itself and in its own font, whatever the current language.
    struct Choice {
        Language language;
        const char* name;   // the enumerator's name, as the switch takes it
        const char* shown;  // how the language names itself
    };
    // The order decides the place: the first three make the upper row, the other two the lower.
    const std::vector<Choice> choices = {{Language::Chinese, "Chinese", "中文"},
                                         {Language::English, "English", "English"},
                                         {Language::Japanese, "Japanese", "日本語"},
                                         {Language::Spanish, "Spanish", "Español"},
                                         {Language::Korean, "Korean", "한국어"}};
    Menu::SettingsPanel::SceneRefs controls;
    const Platform::Sprite* pill = resources.LoadSprite("art/ui/menu/button_wide_parch.svg");
    // Every pill is built with this picture and none is marked as chosen here; the panel gets both
    // pictures together with the list of images.
    controls.otherLanguage = pill;
    controls.chosenLanguage = resources.LoadSprite("art/ui/menu/button_wide.svg");
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const Choice& c = choices[i];
        const int row = static_cast<int>(i) / 3;
        const int column = static_cast<int>(i) % 3;
        // The upper row stands at -138, 0 and 138, and the lower is shifted by half a step to
        // centre two pills at -69 and 69. The pills are 132 wide, so 6 units separate them. A
        // sixth language would land at 207 and reach 273, past the board's edge at 240, so it
        // needs another formula.
        const float x =
            row == 0 ? -138.0f + 138.0f * static_cast<float>(column) : -69.0f + 138.0f * static_cast<float>(column);
        const float y = -196.0f - 76.0f * static_cast<float>(row);
        const std::string language = c.name;
        Platform::Button& button =
            UiButton(panel, language, RectSpec::At({0.5f, 1}, {x, y}, {132, 66}), pill, call.Language(language));
        Platform::Text& label = UiText(button.Owner(), "Label", RectSpec::Fill(10, 10, 4, 8), 24, Ink);
        label.SetFont(FontFor(c.language));
        label.SetText(c.shown);
        controls.languages.push_back({button.Owner().GetComponent<Platform::Image>(), c.language});
    }

    // Sound and motion, each applied as soon as it is changed.
    const float controlY[] = {-330, -388, -446, -504, -562};
    ControlLabel(panel, "menu_music_volume", controlY[0]);
    controls.musicVolume = &VolumeSlider(panel, "MusicVolume", controlY[0]);
    ControlLabel(panel, "menu_sound_volume", controlY[1]);
    controls.soundVolume = &VolumeSlider(panel, "SoundVolume", controlY[1]);
    ControlLabel(panel, "menu_mute_all", controlY[2]);
    controls.muteAll = Switch(panel, "MuteAll", controlY[2]);
    ControlLabel(panel, "menu_reduced_motion", controlY[3]);
    controls.reducedMotion = Switch(panel, "ReducedMotion", controlY[3]);
    ControlLabel(panel, "menu_starting_video", controlY[4]);
    controls.startingVideo = Switch(panel, "StartingVideo", controlY[4]);
    controls.soundSource = &sounds;
    controls.clickSound = resources.LoadAudioClip("audio/sfx/click.ogg");
    // Added after the last control is built, since the component is given all its references at
    // construction.
    panel.AddComponent<Menu::SettingsPanel>(controls);

    const char* green = "art/ui/menu/button_wide.svg";
    const char* parch = "art/ui/menu/button_wide_parch.svg";
    const Vec2 wide{360, 72};
    // The distance from the board's top to the first row's centre. Rows are 72 high and 72 apart,
    // so they touch. With the link row the centres run from -638 to -926 and the last ends at 962
    // of the board's 980, which leaves no room for a sixth.
    float y = -638;
    // Captures y by reference and lowers it after each row, so the order of the calls is the order
    // on the board, and a row left out leaves no gap before the next.
    auto row = [&](const char* name, const char* art, const char* key, Color color, std::function<void()> onClick) {
        Platform::Button& b =
            LabelButton(panel, name, RectSpec::At({0.5f, 1}, {0, y}, wide), art, key, color, std::move(onClick), 22);
        // One line, smaller where the words are long.
        if (auto* label = b.Owner().Find("Label")->GetComponent<Platform::Text>()) {
            // Undoes the wrapping that LabelButton sets; best fit then reduces the words from 22
            // towards 14 instead of breaking them.
            label->SetWrap(false);
            label->SetBestFit(true, 14);
        }
        y -= 72;
        return &b;
    };
    row("UnlockAll", green, "menu_unlock_all", Cream, call(&Menu::Menu::OpenUnlockAllPage));
    row("UnlockEverything", green, "menu_unlock_everything", Cream, call(&Menu::Menu::OpenUnlockEverythingPage));
    row("Team", parch, "menu_teams", Ink, call(&Menu::Menu::OpenTeamsPage));
    row("Reset", "art/ui/menu/button_wide_warn.svg", "menu_reset", Cream, call(&Menu::Menu::OpenResetPage));
    // Shown only when the game's settings give the studio's address.
    if (!pageAddress.empty()) row("Link", parch, "menu_link", Ink, call(&Menu::Menu::OpenFacebookLink));

    // The team: who made the game and with what.
    GameObject& teams = Page(root, "TeamsPage", {480, 820});
    out.teamsPage = teams.Parent();
    LocalizedText(teams, "Title", RectSpec::At({0.5f, 1}, {0, -72}, {320, 56}), 38, Ink, "menu_teams");
    UiButton(teams, "Close", RectSpec::At({1, 1}, {-50, -56}, {76, 76}), close, call(&Menu::Menu::CloseTeamsPage));
    const char* credits[] = {"menu_credits_team", "menu_credits_art", "menu_credits_sound", "menu_credits_fonts",
                             "menu_credits_libraries"};
    // Five entries, each 116 high and 122 apart, run from -170 to -658. The last one ends at 716,
    // inside the 820 of the board.
    float creditY = -170;
    for (const char* key : credits) {
        Platform::Text& line =
            LocalizedText(teams, key, RectSpec::At({0.5f, 1}, {0, creditY}, {384, 116}), 24, Ink, key);
        line.SetWrap(true);
        creditY -= 122;
    }

    // Reset and the two unlocks ask first, saying what they change.
    out.resetPage = &QuestionPage(root, "ResetPage", "menu_reset_confirm", call(&Menu::Menu::ResetGame),
                                  call(&Menu::Menu::CloseResetPage));
    // The yes handler comes before the no handler and both have the same type. Swapped arguments
    // would compile and put the reset or the unlocking on the No button.
    out.unlockAllPage = &QuestionPage(root, "UnlockAllPage", "menu_unlock_all_confirm",
                                      call(&Menu::Menu::UnlockAllLevel), call(&Menu::Menu::CloseUnlockAllPage));
    out.unlockEverythingPage =
        &QuestionPage(root, "UnlockEverythingPage", "menu_unlock_everything_confirm",
                      call(&Menu::Menu::UnlockEverything), call(&Menu::Menu::CloseUnlockEverythingPage));
    return out;
}

}  // namespace

// Builds the menu in a fixed order: the controller object, the interface tree, the selectors, the
// Menu with all its references, and last what depends on the Menu or on the finished tree. The
// layout gives sizes and timings, and story optionally adds the story screen.
void BuildMenuScene(Platform::Scene& scene, const MenuLayout& layout, const MenuStoryScreenBuilder& story) {
    Platform::Engine& engine = scene.GetEngine();
    auto& resources = Platform::Resources::Of(engine);
    const Framework::Catalogue* catalogue = Framework::FindCatalogue(engine.Assets());
    // Without a catalogue the address stays empty, and the settings board then has no link row.
    const std::string pageAddress = catalogue != nullptr ? catalogue->gameSetting.SocialPageUrl() : "";
    // The editor button needs both a catalogue and a registered scene of the name it gives;
    // otherwise it is hidden below.
    const bool hasEditor =
        catalogue != nullptr && engine.Scenes().IsRegistered(catalogue->gameSetting.LevelEditorSceneName());

    // The controller stays in the menu scene, so its timed sequences end with it; the interface is
    // handed to the game manager. The buttons reach the controller once it exists.
    GameObject& controller = scene.CreateRoot("Menu");
    // Made while the controller is still a bare object. The helpers copy it into their handlers,
    // and these find the Menu once it is added further down.
    const MenuCalls call{Platform::Weak<GameObject>(&controller)};

    GameObject& ui = scene.CreateRoot("MenuUI");
    ui.AddComponent<Platform::RectTransform>();
    Platform::AudioPlayer::Settings sound;
    sound.loop = true;
    sound.volume = 0.7f;
    sound.channel = Platform::AudioChannel::Music;
    auto& audio = ui.AddComponent<Platform::AudioPlayer>(sound);
    // The buttons' clicks follow the sound volume, the music and the starting video's track the music's.
    auto& clicks = UiObject(ui, "Sounds", RectSpec::Fill()).AddComponent<Platform::AudioPlayer>();
    auto& player = ui.AddComponent<Platform::VideoPlayer>();

    UiImage(ui, "Background", RectSpec::Fill(), resources.LoadSprite("art/backgrounds/menu.svg"))
        .SetRaycastTarget(false);
    // Screens under this object stay within the safe margin. The background, the story screen and
    // the video are children of the interface root instead, so that they can fill the display.
    GameObject& safe = UiObject(ui, "SafeArea", RectSpec::Fill());
    safe.AddComponent<Framework::UISafeMargin>();

    // The roots of these screens each fill the safe area, so they lie over one another and not
    // side by side. The carousel, the list and the settings bring a canvas group of their own.
    Carousel carousel = BuildCarousel(safe, layout, call);
    Menu::LevelSelector::SceneRefs list = BuildLevelList(safe, layout, call);
    Settings settings = BuildSettings(safe, pageAddress, call, clicks);
    Menu::PlayerLevelsScreen& playerLevels = BuildPlayerLevelsScreen(safe, call(&Menu::Menu::ClosePlayerLevels));
    // The story screen reaches the screen's edges (its still zooms over the whole screen).
    const MenuStoryScreen stories = story ? story(ui, call(&Menu::Menu::CloseStoryVideo)) : MenuStoryScreen{};

    // The starting video over everything, to the screen's edges; its buttons keep to the safe area.
    GameObject& videoScreen = UiObject(ui, "StartingVideo", RectSpec::Fill());
    auto& videoGroup = Group(videoScreen);
    // What stays once the video is over: the dusk and the title over it.
    GameObject& backdrop =
        UiImage(videoScreen, "Backdrop", RectSpec::Fill(), resources.LoadSprite("art/backgrounds/menu.svg")).Owner();
    UiImage(backdrop, "Logo", RectSpec::At({0.5f, 1}, {0, -220}, {460, 138}),
            resources.LoadSprite("art/ui/menu/logo.svg"))
        .SetRaycastTarget(false);
    auto& rawImage = UiObject(videoScreen, "Video", RectSpec::Fill()).AddComponent<Platform::RawImage>();
    // The player is a component of the interface root, not of this object, so the image has to be
    // told where its frames come from.
    rawImage.SetVideoSource(&player);
    rawImage.SetRaycastTarget(false);
    GameObject& videoSafe = UiObject(videoScreen, "SafeArea", RectSpec::Fill());
    videoSafe.AddComponent<Framework::UISafeMargin>();
    Platform::Button& skip =
        LabelButton(videoSafe, "Skip", RectSpec::At({1, 0}, {-104, 70}, {176, 72}), "art/ui/menu/button_wide_parch.svg",
                    "menu_skip", Ink, call(&Menu::Menu::SkipVideo));
    // The default choice: the next level, named under the word; the worlds below it.
    Platform::Button& resume =
        UiButton(videoSafe, "Continue", RectSpec::At({0.5f, 0}, {0, 300}, {360, 124}),
                 resources.LoadSprite("art/ui/menu/button_wide.svg"), call(&Menu::Menu::Continue));
    Platform::Text& resumeWord = LocalizedText(
        resume.Owner(), "Label", {{0, 0.5f}, {1, 1}, {0.5f, 0.5f}, {0, -6}, {-40, -4}}, 34, Cream, "menu_continue");
    // The word sits at the bottom of the upper half and the level's name at the top of the lower
    // half. The two lines therefore stay together at the button's middle, even when best fit makes
    // the name smaller.
    resumeWord.SetVerticalAlignment(Platform::VerticalAlign::Bottom);
    Platform::Text& resumeLevel =
        UiText(resume.Owner(), "Level", {{0, 0}, {1, 0.5f}, {0.5f, 0.5f}, {0, 10}, {-48, -14}}, 24, Cream);
    resumeLevel.SetVerticalAlignment(Platform::VerticalAlign::Top);
    resumeLevel.SetBestFit(true, 16);
    resumeLevel.SetFont(FontFor(Language::English));
    auto& resumeAnimator =
        resume.Owner().AddComponent<Platform::Animator>(resources.LoadController("art/anim/enter_button.json"));
    // Neither this group nor Enter's has a field in the references; each is reached through its
    // button's object, which has one.
    Group(resume.Owner());
    Platform::Button& enter = LabelButton(videoSafe, "Enter", RectSpec::At({0.5f, 0}, {0, 164}, {280, 80}),
                                          "art/ui/menu/button_wide_parch.svg", "menu_worlds", Ink,
                                          call(&Menu::Menu::EnterWorldSelection), 28);
    if (auto* label = enter.Owner().Find("Label")->GetComponent<Platform::Text>()) {
        // As in the settings rows, the label keeps to one line and may shrink, here from 28 to 18.
        label->SetWrap(false);
        label->SetBestFit(true, 18);
    }
    Group(enter.Owner());

    // Asked over every screen, when Escape would leave the game.
    GameObject& quitPage =
        QuestionPage(ui, "QuitPage", "menu_quit_confirm", call(&Menu::Menu::Quit), call(&Menu::Menu::CloseQuitPage));

    Menu::Menu::SceneRefs refs;
    // A child of the interface root and made after the video screen, so its dim reaches the
    // screen's edges and covers the video as well.
    refs.quitPage = &quitPage;
    // The two selectors go on the controller object before the Menu, because the Menu's references
    // have to point to them when it is constructed.
    refs.worldSelector = &controller.AddComponent<Menu::WorldSelector>(carousel.refs);
    refs.levelSelector = &controller.AddComponent<Menu::LevelSelector>(list);
    refs.videoGroup = &videoGroup;
    refs.continueButton = &resume.Owner();
    refs.continueButtonAnimator = &resumeAnimator;
    refs.continueLevelName = &resumeLevel;
    refs.videoRawImage = &rawImage;
    refs.videoPlayer = &player;
    refs.switchAnimationDuration = layout.switchDuration;
    refs.skipVideoButton = &skip.Owner();
    refs.enterButton = &enter.Owner();
    refs.animationAudioClip = resources.LoadAudioClip(StartingVideoSoundTrack);
    refs.menuBgmAudioClip = resources.LoadAudioClip("audio/music/menu.ogg");
    refs.audioSource = &audio;
    refs.startingVideo = resources.LoadVideoClip(StartingVideoClip);
    refs.settingMenuGroup = settings.group;
    refs.teamsPage = settings.teamsPage;
    refs.resetPage = settings.resetPage;
    refs.unlockAllPage = settings.unlockAllPage;
    refs.unlockEverythingPage = settings.unlockEverythingPage;
    refs.storyVideo = stories.storyVideo;
    refs.storyGroup = stories.group;
    refs.playerLevels = &playerLevels;
    refs.dailyStreak = carousel.dailyStreak;
    // Without a story video the button stays in the tree but is inactive, so nothing opens an
    // absent screen.
    carousel.storyButton->SetActive(refs.storyVideo != nullptr);
    if (stories.group != nullptr) {
        // The starting video is one of the stories: it can be watched again from their screen.
        GameObject& bottom = UiObject(stories.group->Owner(), "OpeningArea", RectSpec::Fill());
        bottom.AddComponent<Framework::UISafeMargin>();
        refs.openingButton = &LabelButton(bottom, "Opening", RectSpec::At({0.5f, 0}, {0, 76}, {300, 72}),
                                          "art/ui/menu/button_wide_parch.svg", "story_opening", Ink,
                                          call(&Menu::Menu::PlayStartingVideo), 24)
                                  .Owner();
    }
    carousel.editorButton->SetActive(hasEditor);
    // The references must be complete by now, openingButton included. From this line on
    // MenuCalls::Find gives a Menu, and the buttons built above begin to work.
    Menu::Menu* menu = &controller.AddComponent<Menu::Menu>(refs);
    // Has to follow the Menu, whose pointer it takes. It goes on the picture mask, the one object
    // there that receives touches.
    carousel.confirmArea->Owner().AddComponent<Menu::WorldSelectorInputHandler>(
        Menu::WorldSelectorInputHandler::SceneRefs{carousel.confirmArea, menu});

    // Works from the interface root and not from single buttons, so it is called after the last of
    // them has been built.
    AddClickSound(ui, clicks, resources.LoadAudioClip("audio/sfx/click.ogg"));
    // Handed to the game manager's interface root when the scene wakes.
    ui.AddComponent<Framework::AdditiveSceneUI>();
}

}  // namespace Fennick::Scenes
