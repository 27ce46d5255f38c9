// The level display: what Init shows, the tutorial's button rule, the restart hint's look, and
// when the win and lose menus start to take input.
#include <gtest/gtest.h>

#include "level_ui_fixture.h"
#include "platform/headless/headless_app.h"
#include "platform/scene.h"

namespace Fennick::Level {
namespace {

using Platform::GameObject;

// Runs the level display alone in a headless engine and reads back what its methods leave on the
// scene's objects. Each test builds a fresh Display, calls Init first, then the method under test,
// and compares active flags, canvas groups, sprites or sounds. The menu tests step frames in
// between, because the menus take input only after some time. The scene builder fills ui and
// templates, so both are usable only once the constructor has loaded the scene.
struct Display {
    Platform::HeadlessApp app{RUNEGROVE_CONTENT_DIR};
    UI::LevelUI* ui = nullptr;
    GameObject* templates = nullptr;

    Display() {
        // The builder captures this and writes through it, so a Display must not be moved or
        // copied while the scene can still be built.
        app.GetEngine().Scenes().Register("Display", [this](Platform::Scene& s) {
            GameObject& canvas = s.CreateRoot("Canvas");
            canvas.AddComponent<Platform::Canvas>();
            ui = &Testing::BuildLevelUI(canvas);
            templates = &s.CreateRoot("Templates");
            templates->SetActive(false);
        });
        app.GetEngine().Scenes().LoadNow("Display");
    }
    // Hidden templates, as a scene keeps them.
    GameObject& Template(const std::string& name, Vec3 localPosition = {}) {
        GameObject& t = Platform::CreateRect(*templates, name).Owner();
        t.SetLocalPosition(localPosition);
        return t;
    }
    std::vector<const GameObject*> Pages(int n) {
        std::vector<const GameObject*> pages;
        for (int i = 0; i < n; ++i) pages.push_back(&Template("Page" + std::to_string(i)));
        return pages;
    }
    const UI::LevelUI::SceneRefs& Refs() const { return ui->Refs(); }
    // Previous, next, close: which are shown.
    std::string Buttons() const {
        // The first operand is made a std::string so that + joins text; two bare literals cannot
        // be added. The middle of three pages reads "PN-".
        return std::string(Refs().prevTutorialButton->ActiveSelf() ? "P" : "-") +
               (Refs().nextTutorialButton->ActiveSelf() ? "N" : "-") +
               (Refs().closeTutorialButton->ActiveSelf() ? "C" : "-");
    }
    // Which page is shown, -1 for none or more than one.
    int ShownPage() const {
        int shown = -1;
        const auto& pages = ui->TutorialContents();
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (!pages[i]->ActiveSelf()) continue;
            // A second active page ends the search with -1, so a test that expects page 1 also
            // fails when page 0 was left showing beside it.
            if (shown >= 0) return -1;
            shown = static_cast<int>(i);
        }
        return shown;
    }
    static bool Usable(const Platform::CanvasGroup& g) { return g.Interactable() && g.BlocksRaycasts(); }
};

TEST(LevelUI, InitTintsTheBarsNamesTheLevelHidesTheMenusAndKeepsTheFixedHint) {
    Display d;
    // The four channels all differ, so a swapped or dropped channel, alpha included, fails the
    // comparison.
    const Color world{0.2f, 0.6f, 0.3f, 0.9f};
    GameObject& hint = d.Template("Hint", {10, 20, 0});
    d.ui->Init(&hint, {}, world, "1-1");

    EXPECT_EQ(d.Refs().topGradient->Color(), world);
    EXPECT_EQ(d.Refs().bottomGradient->Color(), world);
    EXPECT_EQ(d.Refs().levelNameText->Value(), "1-1");
    for (const Platform::CanvasGroup* menu : {d.Refs().winMenu, d.Refs().loseMenu}) {
        EXPECT_FALSE(menu->Owner().ActiveSelf());
        EXPECT_EQ(menu->Alpha(), 0.0f);
        EXPECT_FALSE(menu->Interactable() || menu->BlocksRaycasts());
    }
    // ASSERT rather than EXPECT, because Child(0) below needs the copy to exist.
    ASSERT_EQ(d.Refs().staticTutorialContentRoot->ChildCount(), 1u);
    const GameObject& copy = d.Refs().staticTutorialContentRoot->Child(0);
    // The template sits under an inactive root, so the copy's own flag would prove little; the
    // whole chain of parents has to be active.
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_EQ(copy.LocalPosition(), (Vec3{10, 20, 0}));
    // No pages: the tutorial is closed.
    EXPECT_EQ(d.Refs().tutorialCanvasGroup->Alpha(), 0.0f);
    EXPECT_EQ(d.Buttons(), "---");
}

TEST(LevelUI, TutorialButtonsFollowThePage) {
    struct Step {
        const char* press;  // "" for Init
        int page;
        const char* buttons;
    };
    struct Case {
        int pages;
        std::vector<Step> steps;
    };
    // Each row gives the state after its press. With one page the first is also the last, so only
    // close shows. With three, previous shows after the first page, next before the last, and
    // close on the last. The repeated rows press past an end and expect no change.
    const std::vector<Case> cases = {
        {1, {{"", 0, "--C"}, {"next", 0, "--C"}, {"prev", 0, "--C"}}},
        {3,
         {{"", 0, "-N-"},
          {"prev", 0, "-N-"},
          {"next", 1, "PN-"},
          {"next", 2, "P-C"},
          {"next", 2, "P-C"},
          {"prev", 1, "PN-"}}},
    };
    for (const Case& c : cases) {
        // Steps build on each other within a case, so only a new case gets a new display.
        Display d;
        for (const Step& s : c.steps) {
            SCOPED_TRACE(std::to_string(c.pages) + " pages, " + s.press);
            const std::string press = s.press;
            if (press.empty()) d.ui->Init(nullptr, d.Pages(c.pages), {}, "");
            if (press == "next") d.ui->OnNextTutorialButtonPressed();
            if (press == "prev") d.ui->OnPrevTutorialButtonPressed();
            EXPECT_EQ(d.ui->CurTutorialContent(), s.page);
            EXPECT_EQ(d.ShownPage(), s.page);
            EXPECT_EQ(d.Buttons(), s.buttons);
        }
    }
}

TEST(LevelUI, ClosingTheTutorialHidesItsGroupAndButtonsButNotTheFixedHint) {
    Display d;
    d.ui->Init(&d.Template("Hint"), d.Pages(2), {}, "");
    // Called directly on page 0 of 2, where the close button is not shown: closing does not depend
    // on having reached the last page.
    d.ui->OnCloseTutorialButtonPressed();
    const auto& group = *d.Refs().tutorialCanvasGroup;
    EXPECT_EQ(group.Alpha(), 0.0f);
    EXPECT_FALSE(group.Interactable() || group.BlocksRaycasts());
    EXPECT_EQ(d.Buttons(), "---");
    EXPECT_TRUE(d.Refs().staticTutorialContentRoot->Child(0).ActiveInHierarchy());
}

TEST(LevelUI, TheRestartHintTakesItsPicturesNativeSizeAndScale) {
    Display d;
    d.ui->Init(nullptr, {}, {}, "");
    d.ui->HighlightRestartButton();
    EXPECT_EQ(d.Refs().restart->GetSprite(), d.Refs().hintRestartSprite);
    // Size and scale are set apart: 112 at scale 1.1 appears as 123.2, against 96 at scale 1 for
    // the regular picture. Undoing the hint has to restore the sprite, the size and the scale.
    EXPECT_EQ(d.Refs().restartRect->Size(), (Vec2{112, 112}));
    EXPECT_EQ(d.Refs().restartRect->LocalScale(), (Vec3{1.1f, 1.1f, 1.1f}));
    d.ui->UnhighlightRestartButton();
    EXPECT_EQ(d.Refs().restart->GetSprite(), d.Refs().regularRestartSprite);
    EXPECT_EQ(d.Refs().restartRect->Size(), (Vec2{96, 96}));
    EXPECT_EQ(d.Refs().restartRect->LocalScale(), (Vec3{1, 1, 1}));
}

TEST(LevelUI, TheWinMenuTakesInputOnlyAfterItsFade) {
    for (const bool worldCompleted : {false, true}) {
        SCOPED_TRACE(worldCompleted);
        Display d;
        d.ui->Init(nullptr, {}, {}, "");
        const auto& menu = *d.Refs().winMenu;
        d.ui->ShowWinMenu(worldCompleted);
        EXPECT_TRUE(menu.Owner().ActiveSelf());
        // Both buttons are offered only while the world is unfinished; a win that completes it
        // hides them.
        EXPECT_EQ(d.Refs().winRestartButton->ActiveSelf(), !worldCompleted);
        EXPECT_EQ(d.Refs().winMenuButton->ActiveSelf(), !worldCompleted);
        // The whole list is compared, so a second sound or the same one twice fails as well.
        EXPECT_EQ(d.app.Backend().HeadlessAudioDevice().PlayedNames(), std::vector<std::string>{"win_menu.ogg"});
        EXPECT_EQ(d.Refs().winAnimator->CurrentStateName(), "Play");
        d.app.StepFrames(27, 1.0f / 60.0f);  // 0.45 s
        EXPECT_GT(menu.Alpha(), 0.9f);       // out-cubic: most of the way already
        EXPECT_LT(menu.Alpha(), 1.0f);
        EXPECT_FALSE(Display::Usable(menu));
        // 27 + 4 frames make 31/60 s, about 0.517 s, so the fade has to end after 0.45 s and no
        // later than that.
        d.app.StepFrames(4, 1.0f / 60.0f);
        EXPECT_EQ(menu.Alpha(), 1.0f);
        EXPECT_TRUE(Display::Usable(menu));
    }
}

TEST(LevelUI, TheLoseMenuShowsAtOnceAndTakesInputOncePlayedThrough) {
    Display d;
    d.ui->Init(nullptr, {}, {}, "");
    const auto& menu = *d.Refs().loseMenu;
    d.ui->ShowLoseMenu();
    EXPECT_TRUE(menu.Owner().ActiveSelf());
    EXPECT_EQ(menu.Alpha(), 1.0f);
    EXPECT_EQ(d.app.Backend().HeadlessAudioDevice().PlayedNames(), std::vector<std::string>{"lose_menu.ogg"});
    // 45 frames are 0.75 s, just short of the end; 0.8 s is 48 frames, well within the 10 further
    // frames allowed below.
    d.app.StepFrames(45, 1.0f / 60.0f);  // the state lasts 0.8 s
    EXPECT_FALSE(Display::Usable(menu));
    ASSERT_TRUE(d.app.StepUntil([&] { return Display::Usable(menu); }, 10));
    EXPECT_GE(d.Refs().loseAnimator->NormalizedTime(), 1.0f);
}

TEST(LevelUI, HidingAMenuThatIsOpeningKeepsItHidden) {
    Display d;
    d.ui->Init(nullptr, {}, {}, "");
    d.ui->ShowWinMenu(false);
    // Both menus are opened without a frame between, so a single hide has to stop two openings at
    // once.
    d.ui->ShowLoseMenu();
    d.app.StepFrames(10);
    d.ui->HideGameEndMenuImmediately();
    // These frames give a leftover fade or wait time to finish; one that survived the hide would
    // make its menu visible or usable again.
    d.app.StepFrames(60);
    for (const Platform::CanvasGroup* menu : {d.Refs().winMenu, d.Refs().loseMenu}) {
        EXPECT_FALSE(menu->Owner().ActiveSelf());
        EXPECT_EQ(menu->Alpha(), 0.0f);
        EXPECT_FALSE(Display::Usable(*menu));
    }
}

}  // namespace
}  // namespace Fennick::Level
