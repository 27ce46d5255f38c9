#include "scenes/level_tutorials.h"

#include "framework/language.h"
#include "framework/localize_text.h"
#include "platform/render/animator.h"
#include "platform/render/resources.h"
#include "scenes/fonts.h"
#include "scenes/ui_builder.h"

namespace Fennick::Scenes {

namespace {

struct Hint {
    const char* name;
    const char* key;
    bool pointsAtCards;
};

constexpr Hint Hints[] = {
    {"tutorial/drag", "tutorial_drag", true},        {"tutorial/turn", "tutorial_turn", true},
    {"tutorial/grow", "tutorial_grow", false},       {"tutorial/walk", "tutorial_walk", false},
    {"tutorial/stairs", "tutorial_stairs", false},   {"tutorial/river", "tutorial_river", false},
    {"tutorial/explode", "tutorial_explode", false},
};

}  // namespace

std::map<std::string, const Platform::GameObject*> BuildTutorialTemplates(Platform::GameObject& parent) {
    using Platform::RectSpec;
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    std::map<std::string, const Platform::GameObject*> templates;
    for (const Hint& hint : Hints) {
        Platform::GameObject& page = UiObject(parent, hint.name, RectSpec::Fill());
        const float boxCentre = -(TutorialLayout::BoxTop + TutorialLayout::BoxHeight / 2);
        Platform::Image& box =
            UiImage(page, "Box",
                    RectSpec::At({0.5f, 1.0f}, {0, boxCentre}, {TutorialLayout::BoxWidth, TutorialLayout::BoxHeight}),
                    resources.LoadSprite("art/ui/tutorial/bubble.svg"));
        box.SetRaycastTarget(false);
        Platform::Text& text =
            UiText(box.Owner(), "Text", RectSpec::Fill(22, 22, 12, 18), 22, Color::FromHex("#4a2c22"));
        text.SetWrap(true);
        text.SetVerticalAlignment(Platform::VerticalAlign::Middle);
        text.SetFont(FontFor(Framework::Language::English));
        text.Owner().AddComponent<Framework::LocalizeText>(
            Framework::LocalizeText::SceneRefs{hint.key, &text, std::nullopt});
        if (hint.pointsAtCards) {
            // A hand tapping at the cards, from above the hand's band.
            Platform::Image& pointer = UiImage(page, "Pointer", RectSpec::At({0.5f, 0.0f}, {70, 250}, {96, 96}),
                                               resources.LoadSprite("art/ui/tutorial/hand_0.svg"));
            pointer.SetRaycastTarget(false);
            pointer.Owner()
                .AddComponent<Platform::Animator>(resources.LoadController("art/anim/tutorial.json"))
                .Play("Tap");
        }
        page.SetActive(false);
        templates.emplace(hint.name, &page);
    }
    return templates;
}

}  // namespace Fennick::Scenes
