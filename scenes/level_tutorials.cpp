/*
 * Turns a fixed table of hints into switched-off pages, one for each row, and returns them in a
 * map from the row's name to its page. Each page has a box with a text that LocalizeText is given
 * the row's key for, and rows with a pointer also get a picture of a hand run by TutorialHand. The
 * map holds plain pointers into parent's tree, so it is of use only while those pages exist.
 */
#include "scenes/level_tutorials.h"

#include "framework/language.h"
#include "framework/localize_text.h"
#include "platform/render/resources.h"
#include "scenes/fonts.h"
#include "scenes/tutorial_hand.h"
#include "scenes/ui_builder.h"

namespace Fennick::Scenes {

namespace {

enum class Pointer { None, Tap, Drag };

struct Hint {
    const char* name;
    const char* key;
    Pointer pointer;
};

// A row's name has to be unique: emplace keeps the first page under a name, and a second one would
// stay in the tree without being returned.
constexpr Hint Hints[] = {
    {"tutorial/drag", "tutorial_drag", Pointer::Drag},
    {"tutorial/turn", "tutorial_turn", Pointer::Tap},
    {"tutorial/grow", "tutorial_grow", Pointer::None},
    {"tutorial/shrink", "tutorial_shrink", Pointer::None},
    {"tutorial/walk", "tutorial_walk", Pointer::None},
    {"tutorial/full", "tutorial_full", Pointer::None},
    {"tutorial/ground", "tutorial_ground", Pointer::None},
    {"tutorial/stairs", "tutorial_stairs", Pointer::None},
    {"tutorial/climb", "tutorial_climb", Pointer::None},
    {"tutorial/trap", "tutorial_trap", Pointer::None},
    {"tutorial/river", "tutorial_river", Pointer::None},
    {"tutorial/river_end", "tutorial_river_end", Pointer::None},
    {"tutorial/explode", "tutorial_explode", Pointer::None},
    {"tutorial/blast", "tutorial_blast", Pointer::None},
    {"tutorial/spent", "tutorial_spent", Pointer::None},
};

}  // namespace

std::map<std::string, const Platform::GameObject*> BuildTutorialTemplates(Platform::GameObject& parent) {
    using Platform::RectSpec;
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    std::map<std::string, const Platform::GameObject*> templates;
    for (const Hint& hint : Hints) {
        Platform::GameObject& page = UiObject(parent, hint.name, RectSpec::Fill());
        // The box hangs from the top edge, where down is negative: -(112 + 96 / 2) = -160 for its
        // centre, so it covers 112 to 208 pixels below the top.
        const float boxCentre = -(TutorialLayout::BoxTop + TutorialLayout::BoxHeight / 2);
        Platform::Image& box =
            UiImage(page, "Box",
                    RectSpec::At({0.5f, 1.0f}, {0, boxCentre}, {TutorialLayout::BoxWidth, TutorialLayout::BoxHeight}),
                    resources.LoadSprite("art/ui/tutorial/bubble.svg"));
        box.SetRaycastTarget(false);
        Platform::Text& text =
            UiText(box.Owner(), "Text", RectSpec::Fill(42, 42, 14, 18), 22, Color::FromHex("#4a2c22"));
        text.SetWrap(true);
        text.SetBestFit(true, 14);
        text.SetVerticalAlignment(Platform::VerticalAlign::Middle);
        text.SetFont(FontFor(Framework::Language::English));
        text.Owner().AddComponent<Framework::LocalizeText>(
            Framework::LocalizeText::SceneRefs{hint.key, &text, std::nullopt});
        if (hint.pointer != Pointer::None) {
            // Placed by its component on the hand's first card every frame.
            Platform::Image& pointer = UiImage(page, "Pointer", RectSpec::At({0.5f, 0.5f}, {0, 0}, {96, 96}),
                                               resources.LoadSprite("art/ui/tutorial/hand_0.svg"));
            // The hand lies over a card, so it must not catch the touch meant for that card.
            pointer.SetRaycastTarget(false);
            // The fingertip is given as a fraction of the picture, measured from its centre: (45 -
            // 64) / 128 is about -0.15 and (20 - 64) / 128 about -0.34. It therefore holds at any
            // drawn size; at 96 pixels it is about 14 and 33 pixels off centre.
            TutorialHand::SceneRefs hand;
            hand.gesture = hint.pointer == Pointer::Drag ? TutorialHand::Gesture::Drag : TutorialHand::Gesture::Tap;
            hand.hand = &pointer;
            hand.upSprite = resources.LoadSprite("art/ui/tutorial/hand_0.svg");
            hand.pressSprite = resources.LoadSprite("art/ui/tutorial/hand_1.svg");
            // The fingertip of the 128-pixel picture is at (45, 20).
            hand.fingertip = {(45.0f - 64.0f) / 128.0f, (20.0f - 64.0f) / 128.0f};
            pointer.Owner().AddComponent<TutorialHand>(hand);
        }
        page.SetActive(false);
        templates.emplace(hint.name, &page);
    }
    return templates;
}

}  // namespace Fennick::Scenes
