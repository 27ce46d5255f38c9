// The menu's story screen: the story browser over a dusk backdrop, one entry per world (still
// picture, title, locked text), the input area with its play area, and a close button.
#pragma once

#include <functional>

#include "platform/game_object.h"
#include "scenes/menu_scene.h"

namespace Fennick::Platform {
class Button;
class CanvasGroup;
}  // namespace Fennick::Platform

namespace Fennick::Menu {
class StoryVideo;
}

namespace Fennick::Scenes {

struct StoryScreenLayout {
    // Entries, in reference pixels: the still picture has the screen's proportions, so that zoomed
    // over the screen it lies exactly where the story's video is drawn.
    static constexpr float EntryOffset = 340.0f;
    static constexpr float StillWidth = 300.0f;
    static constexpr float StillHeight = 600.0f;
};

struct StoryScreen {
    Platform::CanvasGroup* group = nullptr;  // the menu's story group
    Menu::StoryVideo* storyVideo = nullptr;
    Platform::Button* closeButton = nullptr;
};

// Built under parent (the menu's interface root), filling it. The close button calls onClose.
StoryScreen BuildStoryScreen(Platform::GameObject& parent, std::function<void()> onClose,
                             float entryOffset = StoryScreenLayout::EntryOffset);

// The story screen as the menu scene builds it.
MenuStoryScreenBuilder MenuStoryScreenOf();

}  // namespace Fennick::Scenes
