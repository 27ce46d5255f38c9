/*
 * Builds the object tree of the player's level list, with a delete question and a paste page lying
 * over it. Helpers make the labels, buttons and pages, and the builder collects the parts the
 * screen must reach in a SceneRefs. The screen component is added last, once those references are
 * complete. Buttons therefore hold no pointer to it: a press goes through a weak reference to the
 * root and looks the component up there.
 */
#include "scenes/player_levels_builder.h"

#include <memory>
#include <string>

#include "menu/player_levels_screen.h"
#include "platform/engine.h"
#include "platform/render/resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/scrollbar.h"
#include "scenes/player_level_files.h"
#include "scenes/ui_builder.h"

namespace Fennick::Scenes {

using Platform::GameObject;

namespace {

constexpr Color Ink = Color(0.25f, 0.17f, 0.10f, 1.0f);
constexpr Color Cream = Color(1.0f, 0.98f, 0.92f, 1.0f);
// Fully transparent, for images that are there to catch touches and not to be seen.
constexpr Color Clear = Color(1, 1, 1, 0);
constexpr const char* Green = "art/ui/menu/button_wide.svg";
constexpr const char* Parch = "art/ui/menu/button_wide_parch.svg";
constexpr const char* Warn = "art/ui/menu/button_wide_warn.svg";

// The screen's own methods, found when a button is pressed (the screen is added after them).
struct ScreenCalls {
    Platform::Weak<GameObject> root;
    // Wraps a screen method as a button callback. The closure copies the weak reference, so it
    // outlives this builder's local variables, and a press after the root is gone, or before the
    // screen component is on it, does nothing.
    std::function<void()> operator()(void (Menu::PlayerLevelsScreen::*op)()) const {
        return [self = *this, op] {
            if (!self.root) return;
            if (auto* screen = self.root->GetComponent<Menu::PlayerLevelsScreen>()) (screen->*op)();
        };
    }
};

// Goes through LocalizedText even when the key is empty, because the builder later fetches the
// LocalizeText component from several of these labels for the screen. An empty key marks a text
// that has nothing to show yet.
Platform::Text& Label(GameObject& parent, const std::string& name, const RectSpec& spec, int size, Color color,
                      const std::string& key, bool wrap = false) {
    Platform::Text& text = LocalizedText(parent, name, spec, size, color, key);
    text.SetVerticalAlignment(Platform::VerticalAlign::Middle);
    text.SetWrap(wrap);
    return text;
}

Platform::Button& Pill(GameObject& parent, const std::string& name, const RectSpec& spec, const char* art,
                       const char* key, Color color, std::function<void()> onClick, int fontSize) {
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    Platform::Button& button = UiButton(parent, name, spec, resources.LoadSprite(art), std::move(onClick));
    // The bottom inset is 8 against 4 at the top, so the caption sits 2 units above the button's
    // middle.
    Label(button.Owner(), "Label", RectSpec::Fill(12, 12, 4, 8), fontSize, color, key);
    return button;
}

// A page over the screen: a dim that takes every touch, and a board.
GameObject& Page(GameObject& parent, const char* name, Vec2 boardSize, GameObject*& page) {
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    GameObject& root = UiObject(parent, name, RectSpec::Fill());
    UiImage(root, "Dim", RectSpec::Fill(), nullptr, Color(0.05f, 0.07f, 0.05f, 0.6f));
    page = &root;
    return UiImage(root, "Board", Centered(boardSize), resources.LoadSprite("art/ui/menu/panel.svg")).Owner();
}

}  // namespace

// The weak reference to the root is made before any button, since the callbacks copy it. The board
// comes before the two pages, so the pages are drawn over it and their dims cover its buttons.
Menu::PlayerLevelsScreen& BuildPlayerLevelsScreen(GameObject& safe, std::function<void()> onClose) {
    Platform::Engine& engine = safe.GetEngine();
    auto& resources = Platform::Resources::Of(engine);
    GameObject& root = UiObject(safe, "PlayerLevels", RectSpec::Fill());
    const ScreenCalls call{Platform::Weak<GameObject>(&root)};
    Menu::PlayerLevelsScreen::SceneRefs refs;
    refs.group = &root.AddComponent<Platform::CanvasGroup>();
    // Constructing the shelf only stores the engine; the game manager is first needed when the
    // shelf is used.
    refs.shelf = std::make_shared<PlayerLevelFiles>(engine);
    const Platform::Sprite* close = resources.LoadSprite("art/ui/menu/button_close.svg");

    // The whole screen takes the touches: the carousel under it is never reached.
    UiImage(root, "Backdrop", RectSpec::Fill(), resources.LoadSprite("art/backgrounds/menu.svg"));
    GameObject& board =
        UiImage(root, "Board", Centered({504, 960}, {0, -6}), resources.LoadSprite("art/ui/menu/panel.svg")).Owner();
    Label(board, "Title", RectSpec::At({0.5f, 1}, {0, -66}, {320, 56}), 36, Ink, "menu_my_levels");
    UiButton(board, "Close", RectSpec::At({1, 1}, {-52, -58}, {76, 76}), close, std::move(onClose));
    Pill(board, "Paste", RectSpec::At({0.5f, 1}, {0, -134}, {280, 64}), Green, "my_levels_paste", Cream,
         call(&Menu::PlayerLevelsScreen::OpenPaste), 24);

    // The list: one row a level, scrolling.
    const float top = 180, bottom = 82, side = 26;
    // The board is 504 x 960, so these insets leave a viewport of 452 x 698. Four rows of 160 with
    // gaps of 12 take 676 and fit; a fifth has to be scrolled to. The transparent image lets drags
    // between the rows reach the scroll area.
    GameObject& viewport = UiImage(board, "Levels", RectSpec::Fill(side, side, top, bottom), nullptr, Clear).Owner();
    viewport.AddComponent<Platform::RectMask>();
    auto& scroll = viewport.AddComponent<Platform::ScrollRect>();
    // Anchored and pivoted at the top edge, so the content grows downwards as the grid fits its
    // height to the rows, and the first row stays at the top.
    GameObject& content = UiObject(viewport, "Content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}});
    auto& grid = content.AddComponent<Platform::GridLayoutGroup>();
    const Vec2 cell{448, 160};
    grid.SetCellSize(cell);
    grid.SetSpacing({0, 12});
    grid.SetColumnCount(1);
    grid.SetPadding({0, 0, 6, 6});
    grid.SetAlignment(Platform::GridAlignment::UpperCenter);
    grid.SetFitHeight(true);
    scroll.SetContent(content.GetComponent<Platform::RectTransform>());
    refs.listRoot = &content;

    // One row serves as the template for all levels. Its picture has no sprite, and its title and
    // status have no text, because these depend on the level.
    GameObject& entry = UiImage(content, "Entry", Centered(cell), nullptr, Color(0.48f, 0.31f, 0.19f, 0.12f)).Owner();
    UiImage(entry, "World", RectSpec::At({0, 1}, {66, -54}, {116, 96}), nullptr).SetRaycastTarget(false);
    Platform::Text& title = Label(entry, "Title", RectSpec::At({0, 1}, {290, -28}, {304, 40}), 24, Ink, "");
    title.SetAlignment(Platform::TextAlign::Left);
    Platform::Text& status = Label(entry, "Status", RectSpec::At({0, 1}, {290, -76}, {304, 56}), 17, Ink, "", true);
    status.SetAlignment(Platform::TextAlign::Left);
    const struct {
        const char* name;
        const char* art;
        const char* key;
        Color color;
    } actions[] = {{"Play", Green, "my_levels_play", Cream},
                   {"Edit", Parch, "my_levels_edit", Ink},
                   {"Copy", Parch, "my_levels_copy", Ink},
                   {"Delete", Warn, "my_levels_delete", Cream}};
    // x is a button's centre. Buttons 106 wide at a step of 111 leave gaps of 5: the centres are
    // 58, 169, 280 and 391, and the last one ends at 444 in a row of 448. A wider button or a
    // fifth action needs new numbers here.
    float x = 58;
    for (const auto& a : actions) {
        // The callback is empty because the template belongs to no level; a row's actions have to
        // be set on its copy.
        Pill(
            entry, a.name, RectSpec::At({0, 0}, {x, 30}, {106, 50}), a.art, a.key, a.color, [] {}, 17);
        x += 111;
    }
    // Hidden, or an empty row would show in the list.
    entry.SetActive(false);
    refs.entryTemplate = &entry;

    // Covers the same height as the viewport: 960 less 262 is 698, and moving the centre by (82 -
    // 180) / 2 = -49 lines up both ends. Change top and bottom and the two stay aligned.
    Platform::Image& track =
        UiImage(board, "Scrollbar", {{1, 0}, {1, 1}, {1, 0.5f}, {-4, (bottom - top) / 2}, {30, -(top + bottom)}},
                nullptr, Clear);
    auto& bar = track.Owner().AddComponent<Platform::Scrollbar>();
    bar.SetDirection(Platform::ScrollbarDirection::TopToBottom);
    GameObject& handle = UiObject(track.Owner(), "Handle", RectSpec::Fill());
    // The visible grip is 8 wide inside a track 30 wide, which gives a finger more room than the
    // eye sees. The grip ignores touches so that they reach the track beneath it.
    UiImage(handle, "Grip", {{0.5f, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {8, -8}}, nullptr,
            Color(0.48f, 0.31f, 0.19f, 0.8f))
        .SetRaycastTarget(false);
    bar.SetHandleRect(handle.GetComponent<Platform::RectTransform>());
    scroll.SetVerticalScrollbar(&bar);

    refs.emptyText = Label(board, "Empty", RectSpec::Fill(50, 50, 220, 300), 24, Ink, "my_levels_empty", true)
                         .Owner()
                         .GetComponent<Framework::LocalizeText>();
    // Fills the strip from 28 to 68 above the board's lower edge, just below the list, which ends
    // at 82.
    refs.message = Label(board, "Message", RectSpec::At({0.5f, 0}, {0, 48}, {440, 40}), 20, Ink, "")
                       .Owner()
                       .GetComponent<Framework::LocalizeText>();

    // Delete asks first.
    GameObject& remove = Page(root, "DeletePage", {440, 380}, refs.deletePage);
    refs.deleteQuestion = Label(remove, "Question", RectSpec::Fill(46, 46, 60, 150), 26, Ink, "", true)
                              .Owner()
                              .GetComponent<Framework::LocalizeText>();
    Pill(remove, "Yes", RectSpec::At({0.5f, 0}, {-92, 84}, {170, 76}), Warn, "my_levels_delete", Cream,
         call(&Menu::PlayerLevelsScreen::ConfirmDelete), 24);
    Pill(remove, "No", RectSpec::At({0.5f, 0}, {92, 84}, {170, 76}), Parch, "menu_no", Ink,
         call(&Menu::PlayerLevelsScreen::CancelDelete), 24);

    // Paste: the field, what the code holds and the solver's word, then save.
    GameObject& paste = Page(root, "PastePage", {484, 800}, refs.pastePage);
    Label(paste, "Title", RectSpec::At({0.5f, 1}, {0, -64}, {320, 56}), 34, Ink, "my_levels_paste");
    // Closes only this page; the board's own close button is the one that calls onClose.
    UiButton(paste, "Close", RectSpec::At({1, 1}, {-50, -56}, {76, 76}), close,
             call(&Menu::PlayerLevelsScreen::ClosePaste));
    Platform::Image& field = UiImage(paste, "Code", RectSpec::At({0.5f, 1}, {0, -214}, {424, 184}),
                                     resources.LoadSprite("art/ui/editor/field.svg"));
    refs.codeField = &field.Owner().AddComponent<Platform::InputField>();
    GameObject& textArea = UiObject(field.Owner(), "TextArea", RectSpec::Fill(14, 14, 10, 10));
    // Clips a long code to the text area, which is inset from the field's frame.
    textArea.AddComponent<Platform::RectMask>();
    // A plain text and not a localized one: it shows what the player enters, which must not be
    // replaced by a translation.
    Platform::Text& fieldText = UiText(textArea, "Text", RectSpec::Fill(), 16, Ink, Platform::TextAlign::Left);
    // Fixed to the English font, so a code looks the same whatever language the game is set to.
    fieldText.SetFont(FontFor(Framework::Language::English));
    fieldText.SetWrap(true);
    // A code has no spaces: it breaks anywhere rather than run out of the field.
    fieldText.SetVerticalAlignment(Platform::VerticalAlign::Top);
    Platform::Text& placeholder =
        Label(textArea, "Placeholder", RectSpec::Fill(), 20, Color(0.5f, 0.42f, 0.3f, 1), "paste_placeholder", true);
    refs.codeField->SetTextComponent(&fieldText);
    refs.codeField->SetPlaceholder(&placeholder);
    Pill(paste, "FromClipboard", RectSpec::At({0.5f, 1}, {0, -352}, {260, 62}), Parch, "paste_from_clipboard", Ink,
         call(&Menu::PlayerLevelsScreen::PasteFromClipboard), 22);
    // The three result lines are stacked with gaps of 6: the title spans 404 to 452 from the top,
    // the detail 458 to 554 and the proof 560 to 608. Making one taller means moving those below
    // it. Until a code is read, the title line holds the hint.
    refs.pasteTitle = Label(paste, "LevelTitle", RectSpec::At({0.5f, 1}, {0, -428}, {424, 48}), 28, Ink, "paste_hint")
                          .Owner()
                          .GetComponent<Framework::LocalizeText>();
    refs.pasteDetail = Label(paste, "Detail", RectSpec::At({0.5f, 1}, {0, -506}, {424, 96}), 19, Ink, "", true)
                           .Owner()
                           .GetComponent<Framework::LocalizeText>();
    refs.pasteProof = Label(paste, "Proof", RectSpec::At({0.5f, 1}, {0, -584}, {424, 48}), 22, Ink, "", true)
                          .Owner()
                          .GetComponent<Framework::LocalizeText>();
    refs.saveButton = &Pill(paste, "Save", RectSpec::At({0.5f, 0}, {0, 74}, {320, 76}), Green, "paste_save", Cream,
                            call(&Menu::PlayerLevelsScreen::SaveReceived), 26);

    // Has to stay last: refs is passed here, so a reference filled in afterwards might not reach
    // the screen. From this point on the button callbacks find their target.
    return root.AddComponent<Menu::PlayerLevelsScreen>(refs);
}

}  // namespace Fennick::Scenes
