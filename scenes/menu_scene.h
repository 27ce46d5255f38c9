// The menu scene: the starting video with its skip and enter buttons, the world carousel, a
// world's level list, the settings panel with its teams and reset pages, and the controller that
// runs them. Laid out for the 540 x 1080 screen within the safe area.
#pragma once

#include <functional>

#include "platform/scene.h"

namespace Fennick::Platform {
class CanvasGroup;
class GameObject;
}  // namespace Fennick::Platform

namespace Fennick::Menu {
class StoryVideoBrowser;
}

namespace Fennick::Scenes {

// The menu's scene-set values that tests and other layouts may change.
struct MenuLayout {
    float pictureWidth = 440.0f;  // the carousel picture's mask: the pictures' travel
    float pictureHeight = 367.0f;
    float captionWidth = 340.0f;  // the caption's mask: the captions' travel
    float dotOffset = 36.0f;
    float dotScale = 1.35f;
    float carouselDuration = 0.6f;  // a whole carousel switch
    float switchDuration = 0.3f;    // between carousel and level list
    float dragThreshold = 0.5f;     // share of a drag past which a release switches
    float levelButtonSize = 116.0f;
    int levelColumns = 3;
};

// Where the starting video and its sound track lie under content/.
inline constexpr const char* StartingVideoClip = "video/starting.webm";
inline constexpr const char* StartingVideoSoundTrack = "audio/music/starting.ogg";

// The story screen the menu shows its stories in: its fading group and its browser.
struct MenuStoryScreen {
    Platform::CanvasGroup* group = nullptr;
    Menu::StoryVideoBrowser* storyVideo = nullptr;
};
// Builds the story screen under parent (the menu's interface root); its close button calls onClose.
using MenuStoryScreenBuilder =
    std::function<MenuStoryScreen(Platform::GameObject& parent, std::function<void()> onClose)>;

// Without a story screen builder the menu has no story screen, and its story button is hidden.
void BuildMenuScene(Platform::Scene& scene, const MenuLayout& layout = {}, const MenuStoryScreenBuilder& story = {});

}  // namespace Fennick::Scenes
