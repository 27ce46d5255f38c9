// The level display built under a canvas from the shipped art: bars, name, footer restart
// button, tutorial area with its three buttons, and the two end menus.
#pragma once

#include "level_play/level_ui.h"
#include "platform/game_object.h"
#include "platform/media/audio_player.h"
#include "platform/render/animator.h"
#include "platform/render/resources.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"

namespace Fennick::Level::Testing {

// Gathers every reference in one struct while it builds the objects, then adds the display last,
// since the component receives the struct when it is created. The canvas must already belong to an
// engine, because the art and sounds come from that engine's resources.
inline UI::LevelUI& BuildLevelUI(Platform::GameObject& canvas) {
    using Platform::CreateRect;
    using Platform::RectSpec;
    auto& resources = Platform::Resources::Of(canvas.GetEngine());
    UI::LevelUI::SceneRefs r;
    // Returns the image rather than its object. References that need the object, such as the
    // buttons, go through Owner().
    auto image = [&](Platform::GameObject& parent, const char* name, const char* sprite, RectSpec spec) {
        auto& rect = CreateRect(parent, name, spec);
        return &rect.Owner().AddComponent<Platform::Image>(resources.LoadSprite(sprite));
    };
    // Each bar's offset is half its height, 100 for 200 and 160 for 320, which sets it flush with
    // its edge of the screen.
    r.topGradient =
        image(canvas, "TopBar", "art/ui/level/bar_top.svg", RectSpec::At({0.5f, 1.0f}, {0, -100}, {540, 200}));
    r.bottomGradient =
        image(canvas, "BottomBar", "art/ui/level/bar_bottom.svg", RectSpec::At({0.5f, 0.0f}, {0, 160}, {540, 320}));
    r.levelNameText = &CreateRect(canvas, "LevelName", RectSpec::At({0.5f, 1.0f}, {0, -60}, {400, 60}))
                           .Owner()
                           .AddComponent<Platform::Text>();
    // One player on the canvas itself serves both end menus, so it does not depend on either menu
    // being active.
    r.audioSource = &canvas.AddComponent<Platform::AudioPlayer>();

    // Both sprites are kept because the hint swaps the picture on the one restart button. The
    // button starts with the regular one.
    r.regularRestartSprite = resources.LoadSprite("art/ui/level/restart.svg");
    r.hintRestartSprite = resources.LoadSprite("art/ui/level/restart_hint.svg");
    r.restart = image(canvas, "Restart", "art/ui/level/restart.svg", RectSpec::At({0.5f, 0.0f}, {0, 80}, {96, 96}));
    // This is the rect of the same button, held separately because the hint also scales it.
    r.restartRect = r.restart->Owner().GetComponent<Platform::RectTransform>();

    // A sibling of the tutorial area, not a child, so the canvas group below has no effect on it.
    auto& staticRoot = CreateRect(canvas, "StaticTutorial", RectSpec::Fill());
    r.staticTutorialContentRoot = &staticRoot.Owner();
    auto& tutorial = CreateRect(canvas, "Tutorial", RectSpec::Fill());
    r.tutorialCanvasGroup = &tutorial.Owner().AddComponent<Platform::CanvasGroup>();
    // The pages get their own root beside the three buttons, so page content can change without
    // touching them, while the group still covers both.
    r.tutorialContentRoot = &CreateRect(tutorial.Owner(), "Pages", RectSpec::Fill()).Owner();
    r.nextTutorialButton = &image(tutorial.Owner(), "Next", "art/ui/tutorial/button_next.svg",
                                  RectSpec::At({1, 0.5f}, {-80, 0}, {112, 112}))
                                ->Owner();
    r.prevTutorialButton = &image(tutorial.Owner(), "Prev", "art/ui/tutorial/button_prev.svg",
                                  RectSpec::At({0, 0.5f}, {80, 0}, {112, 112}))
                                ->Owner();
    r.closeTutorialButton = &image(tutorial.Owner(), "Close", "art/ui/tutorial/button_close.svg",
                                   RectSpec::At({1, 1}, {-80, -80}, {112, 112}))
                                 ->Owner();

    // Panel image, animator and canvas group sit on one object, so the returned group's Owner() is
    // the menu itself. The animator comes back through the reference parameter, which writes
    // straight into the struct.
    auto menu = [&](const char* name, const char* panel, const char* controller, Platform::Animator*& animator) {
        auto& rect = CreateRect(canvas, name, RectSpec::At({0.5f, 0.5f}, {0, 0}, {480, 600}));
        rect.Owner().AddComponent<Platform::Image>(resources.LoadSprite(panel));
        animator = &rect.Owner().AddComponent<Platform::Animator>(resources.LoadController(controller));
        return &rect.Owner().AddComponent<Platform::CanvasGroup>();
    };
    r.winMenu = menu("WinMenu", "art/ui/level/panel_win.svg", "art/anim/win_menu.json", r.winAnimator);
    r.winMenuAudioClip = resources.LoadAudioClip("audio/sfx/win_menu.ogg");
    // Buttons are children of the menu, so they show and hide with it. Centres 150 apart and
    // widths of 120 leave gaps of 30.
    r.winRestartButton = &image(r.winMenu->Owner(), "Restart", "art/ui/level/button_restart.svg",
                                RectSpec::At({0.5f, 0}, {-150, 120}, {120, 120}))
                              ->Owner();
    // Kept as an object because the display switches this button off when the win completes the
    // world.
    r.winMenuButton = &image(r.winMenu->Owner(), "Menu", "art/ui/level/button_menu.svg",
                             RectSpec::At({0.5f, 0}, {0, 120}, {120, 120}))
                           ->Owner();
    // Placed for the layout only; no reference to it is kept.
    image(r.winMenu->Owner(), "Next", "art/ui/level/button_next.svg", RectSpec::At({0.5f, 0}, {150, 120}, {120, 120}));
    r.loseMenu = menu("LoseMenu", "art/ui/level/panel_lose.svg", "art/anim/lose_menu.json", r.loseAnimator);
    r.loseMenuAudioClip = resources.LoadAudioClip("audio/sfx/lose_menu.ogg");
    return canvas.AddComponent<UI::LevelUI>(r);
}

}  // namespace Fennick::Level::Testing
