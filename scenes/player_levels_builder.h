// The menu's "My levels" screen with its paste and delete pages, laid out for the 540 x 1080
// screen within the safe area.
#pragma once

#include <functional>

namespace Fennick::Platform {
class GameObject;
}

namespace Fennick::Menu {
class PlayerLevelsScreen;
}

namespace Fennick::Scenes {

// Under safe (the menu's safe area); its close button calls onClose.
Menu::PlayerLevelsScreen& BuildPlayerLevelsScreen(Platform::GameObject& safe, std::function<void()> onClose);

}  // namespace Fennick::Scenes
