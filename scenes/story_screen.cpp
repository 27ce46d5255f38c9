#include "scenes/story_screen.h"

#include "framework/ui_safe_margin.h"
#include "menu/story_animation.h"
#include "menu/story_video.h"
#include "menu/story_video_input_handler.h"
#include "platform/render/resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/raw_image.h"
#include "scenes/ui_builder.h"

namespace Fennick::Scenes {

using Platform::GameObject;
using Platform::RectSpec;

namespace {

// Full alpha: once its group is fully faded in, the screen hides the menu behind it.
constexpr Color Backdrop = Color(0.12f, 0.13f, 0.19f, 1.0f);
constexpr Color Title = Color(1.0f, 0.96f, 0.86f, 1.0f);
constexpr Color LockedText = Color(0.92f, 0.9f, 0.86f, 1.0f);

// The entry that the browser copies once per world; it waits hidden.
const Menu::StoryAnimation& BuildEntryTemplate(GameObject& templates) {
    using L = StoryScreenLayout;
    GameObject& entry = UiObject(templates, "StoryEntry", Centered({L::StillWidth, L::StillHeight}));
    Menu::StoryAnimation::SceneRefs refs;
    refs.rect = &Platform::RequireRectTransform(entry);

    // The title first: the zoomed still is drawn over it.
    Platform::Text& title =
        LocalizedText(entry, "Title", RectSpec::At({0.5f, 1.0f}, {0, 48}, {L::EntryOffset, 56}), 30, Title, "");
    refs.worldName = title.Owner().GetComponent<Framework::LocalizeText>();

    Platform::Image& still = UiImage(entry, "Still", RectSpec::Fill(), nullptr);
    refs.firstFrameImage = &still;
    refs.firstFrameImageRect = &still.Rect();
    GameObject& video = UiObject(still.Owner(), "Video", RectSpec::Fill());
    video.AddComponent<Platform::RawImage>().SetRaycastTarget(false);
    refs.rawImage = &video;

    // The locked text on a dark band over the lower part of the locked picture.
    GameObject& locked = UiImage(entry, "Locked", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-24, 120}}, nullptr,
                                 Color(0.06f, 0.07f, 0.1f, 0.75f))
                             .Owner();
    Platform::Text& lockText = LocalizedText(locked, "Text", RectSpec::Fill(14, 14, 8, 8), 22, LockedText, "");
    lockText.SetWrap(true);
    refs.lockDescriptionRoot = &locked;
    refs.lockDescription = lockText.Owner().GetComponent<Framework::LocalizeText>();

    // Fades in place of the strip's moves when the player asked for less motion.
    entry.AddComponent<Platform::CanvasGroup>();
    return entry.AddComponent<Menu::StoryAnimation>(refs);
}

}  // namespace

StoryScreen BuildStoryScreen(GameObject& parent, std::function<void()> onClose, float entryOffset) {
    auto& resources = Platform::Resources::Of(parent.GetEngine());
    StoryScreen out;
    GameObject& screen = UiObject(parent, "Story", RectSpec::Fill());
    out.group = &screen.AddComponent<Platform::CanvasGroup>();
    UiImage(screen, "Backdrop", RectSpec::Fill(), nullptr, Backdrop);

    GameObject& templates = UiObject(screen, "Templates", RectSpec::Fill());
    // The parent is switched off and not the entry: the entry's own flag stays on, so a copy under
    // an active parent shows without being switched on.
    templates.SetActive(false);
    const Menu::StoryAnimation& entryTemplate = BuildEntryTemplate(templates);

    GameObject& safe = UiObject(screen, "SafeArea", RectSpec::Fill());
    safe.AddComponent<Framework::UISafeMargin>();
    LocalizedText(safe, "Heading", RectSpec::At({0.5f, 1.0f}, {0, -70}, {360, 64}), 40, Title, "story_screen_title");

    // The strip: entries are laid out around the screen's middle, so that the zoomed still covers
    // the screen exactly.
    GameObject& strip = UiObject(screen, "Strip", Centered({StoryScreenLayout::StillWidth, 0}));
    Menu::StoryVideo::SceneRefs browser;
    browser.storyAnimationPrefab = &entryTemplate;
    browser.offset = entryOffset;
    browser.root = &strip;
    out.storyVideo = &screen.AddComponent<Menu::StoryVideo>(browser);

    // The whole screen takes drags; only a tap on the middle entry plays.
    Platform::Image& input = UiImage(screen, "Input", RectSpec::Fill(), nullptr, Color(0, 0, 0, 0));
    // Same size and centre as the middle still, so the area that plays matches the picture at
    // rest. Both read StoryScreenLayout and change together.
    Platform::RectTransform& playArea = Platform::CreateRect(
        input.Owner(), "PlayArea", Centered({StoryScreenLayout::StillWidth, StoryScreenLayout::StillHeight}));
    input.Owner().AddComponent<Menu::StoryVideoInputHandler>(
        Menu::StoryVideoInputHandler::SceneRefs{&playArea, out.storyVideo});

    // Made after the full-screen input image and so above it; the other way round, the input image
    // would cover the close button.
    GameObject& buttons = UiObject(screen, "Buttons", RectSpec::Fill());
    buttons.AddComponent<Framework::UISafeMargin>();
    out.closeButton = &UiButton(buttons, "Close", RectSpec::At({1, 1}, {-64, -70}, {88, 88}),
                                resources.LoadSprite("art/ui/menu/button_close.svg"), std::move(onClose));
    return out;
}

// Adapts BuildStoryScreen to the menu's builder type. StoryVideo is passed on as its
// StoryVideoBrowser base, which needs the full class included here, and the close button is left
// out because the menu hears of it through onClose.
MenuStoryScreenBuilder MenuStoryScreenOf() {
    return [](GameObject& parent, std::function<void()> onClose) {
        const StoryScreen screen = BuildStoryScreen(parent, std::move(onClose));
        return MenuStoryScreen{screen.group, screen.storyVideo};
    };
}

}  // namespace Fennick::Scenes
