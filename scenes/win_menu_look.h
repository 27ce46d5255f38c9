// WinMenuLook: the win menu after the last level of a world. When the level display hides the
// restart and menu buttons (the world is complete), the title says so and the next button moves
// to the middle of the row; otherwise the menu looks as built.
#pragma once

#include "core/vec2.h"
#include "platform/component.h"
#include "platform/game_object.h"

namespace Fennick::Framework {
class LocalizeText;
}
namespace Fennick::Platform {
class RectTransform;
}

namespace Fennick::Scenes {

class WinMenuLook : public Platform::Cloneable<WinMenuLook> {
public:
    struct SceneRefs {
        const Platform::GameObject* menuButton = nullptr;  // hidden when the world is complete
        Platform::RectTransform* nextButton = nullptr;
        Vec2 nextPosition{};       // beside the other buttons
        Vec2 nextAlonePosition{};  // alone in the row
        Framework::LocalizeText* title = nullptr;
    };
    static constexpr const char* TitleKey = "level_win_title";
    static constexpr const char* WorldCompleteTitleKey = "level_win_world_complete";

    WinMenuLook() = default;
    explicit WinMenuLook(const SceneRefs& refs) : _refs(refs) {}

protected:
    void Update() override;

private:
    SceneRefs _refs;
    bool _worldComplete = false;
};

}  // namespace Fennick::Scenes
