// The story browser on the story screen: the strip laid out around a world, drags and releases
// with their timings, taps on complete, locked and clip-less worlds, a story played to its end,
// closing at any moment, and clips that are missing or damaged.
#include <gtest/gtest.h>

#include <cmath>

#include "framework/localize_text.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/motion.h"
#include "platform/ui/pointer_events.h"
#include "scenes/base_scene.h"
#include "story_fixture.h"
#include "tests/support/pointer.h"

namespace Fennick::Menu::Testing {
namespace {

Platform::PointerEventData At(float x, float y = 540.0f) {
    Platform::PointerEventData data;
    data.position = {x, y};
    return data;
}

// A drag by share p of the full drag (half the screen's 540 pixels), straight to the browser.
void DragBy(StoryVideo& browser, float p) {
    browser.OnBeginDrag(At(270));
    browser.OnDrag(At(270 - p * 270 * 0.5f));
    browser.OnDrag(At(270 - p * 270));
}

// The middle of the screen, where the middle entry's still picture lies.
constexpr Vec2 Middle{270, 520};

TEST(StoryVideo, OpensWithOneEntryPerWorldAroundTheChosenWorldInItsLookedOrUnlockedLook) {
    StoryBrowserFixture f({{0, 1}});
    f.Open(2);
    ASSERT_EQ(f.Browser().StoryAnimations().size(), 4u);
    const float expected[] = {-1200, -600, 0, 600};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const bool complete = i < 2;
        EXPECT_FLOAT_EQ(f.X(i), expected[i]);
        EXPECT_FLOAT_EQ(f.Entry(i).Rect().AnchoredPosition().y, 0.0f);
        EXPECT_EQ(f.Still(i), f.Sprite(complete ? f.World(i).MenuStoryUnlocked() : f.World(i).MenuStoryLock()));
        // The still fills its entry at its own proportions, not stretched.
        const Vec2 still = f.Still(i)->PixelSize();
        const Vec2 box = f.Entry(i).FirstFrameImageRect().Size();
        EXPECT_NEAR(still.x / still.y, box.x / box.y, 0.01f);
        EXPECT_EQ(f.Entry(i).Refs().worldName->Key(), f.World(i).StoryVideoNameKey());
        EXPECT_EQ(f.Entry(i).Refs().lockDescriptionRoot->ActiveSelf(), !complete);
        if (!complete) {
            EXPECT_EQ(f.Entry(i).Refs().lockDescription->Key(), f.World(i).StoryVideoLockedDescriptionKey());
        }
        EXPECT_FALSE(f.Entry(i).IsShowingVideo());
    }
    EXPECT_EQ(f.Browser().CurWorldIndex(), 2);
    EXPECT_FALSE(f.Browser().IsPlaying());
}

TEST(StoryVideo, AReleaseScrollsToTheNeighbourPastTheThresholdAndSpringsBackOtherwise) {
    struct Case {
        int from;
        float p;
        int to;
        float seconds;  // the rest of the scroll: |target - p| x 0.5 s
    };
    const Case cases[] = {
        {1, 0.3f, 2, 0.35f},    // left past the threshold: the next world
        {1, 0.2f, 1, 0.1f},     // not far enough: back
        {1, 0.25f, 1, 0.125f},  // the threshold itself is not past it
        {1, -0.3f, 0, 0.35f},   // right: the world before
        {3, 0.6f, 3, 0.3f},     // past the last entry: back
        {0, -0.6f, 0, 0.3f},    // before the first: back
        {2, 1.0f, 3, 0.0f},     // a whole drag: already there
    };
    StoryBrowserFixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.p);
        f.Open(c.from);
        DragBy(f.Browser(), c.p);
        EXPECT_TRUE(f.Browser().IsDragging());
        // The strip follows the finger.
        EXPECT_NEAR(f.X(c.from), -600.0f * c.p, 0.01f);
        f.Browser().OnEndDrag(At(270 - c.p * 270));
        EXPECT_TRUE(f.Browser().IsAnimating());
        EXPECT_FALSE(f.Browser().IsDragging());
        const float seconds = f.SecondsUntil([&f] { return !f.Browser().IsAnimating(); });
        EXPECT_NEAR(seconds, c.seconds, 0.025f);
        EXPECT_EQ(f.Browser().CurWorldIndex(), c.to);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(f.X(i), 600.0f * static_cast<float>(i - c.to), 0.01f);
        f.Browser().Close();
    }
}

// With less motion a release puts the strip where it ends at once and the entry it stops on fades
// in; a tap's zoom before a story is the same: the still covers the screen at once and fades in.
TEST(StoryVideo, WithReducedMotionTheStripAndTheZoomJumpToTheirEndAndFadeIn) {
    StoryBrowserFixture f({{0, 1}});
    Framework::PlayerSettings s = Framework::GameManager::Instance()->GetPlayerSettings();
    s.SetReducedMotion(true);
    Framework::GameManager::Instance()->SetPlayerSettings(s);
    auto alpha = [&f](int i) { return f.Entry(i).Owner().GetComponent<Platform::CanvasGroup>()->Alpha(); };

    f.Open(1);
    DragBy(f.Browser(), 0.3f);
    f.Browser().OnEndDrag(At(270 - 0.3f * 270));
    f.app->Step(0.01f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(f.X(i), 600.0f * static_cast<float>(i - 2));
    EXPECT_LT(alpha(2), 0.5f);
    EXPECT_FLOAT_EQ(alpha(1), 1.0f);
    EXPECT_LE(f.SecondsUntil([&f] { return !f.Browser().IsAnimating(); }), Platform::Motion::FadeSeconds);
    EXPECT_EQ(f.Browser().CurWorldIndex(), 2);
    EXPECT_FLOAT_EQ(alpha(2), 1.0f);
    f.Browser().Close();

    f.Open(0);
    f.Browser().OnPointerClick(At(270));
    f.app->Step(0.01f);
    EXPECT_GT(f.StillScale(0), 1.5f) << "the still covers the screen at once";
    EXPECT_LT(alpha(0), 0.5f);
    EXPECT_FLOAT_EQ(f.X(1), StoryVideo::AsideOffset * 600.0f) << "the neighbour is aside at once";
}

TEST(StoryVideo, TheFingerDragsTheStripPastTheFirstEntryAndItsReleaseNeitherPlaysNorScrolls) {
    StoryBrowserFixture f({{0, 1, 2, 3}});
    f.Open(0);
    bool followed = false;
    Fennick::Testing::Drag(*f.app, Middle, Middle + Vec2{200, 0}, [&] { followed = f.X(0) > 300.0f; });
    EXPECT_TRUE(followed);
    // The click of the released drag came first and was ignored; the end of the drag springs back.
    EXPECT_TRUE(f.Browser().IsAnimating());
    EXPECT_FALSE(f.Browser().IsPlaying());
    f.SecondsUntil([&f] { return !f.Browser().IsAnimating(); });
    EXPECT_EQ(f.Browser().CurWorldIndex(), 0);
    EXPECT_FLOAT_EQ(f.X(0), 0.0f);
    EXPECT_EQ(f.Video().OpenCount(), 0);
}

TEST(StoryVideo, ATapOnALockedWorldOrOnACompleteWorldWithoutAClipDoesNothing) {
    // World 3 locked, world 4 complete without a clip.
    StoryBrowserFixture f({{0, 3}, ""});
    for (int world : {2, 3}) {
        SCOPED_TRACE(world);
        f.Open(world);
        Fennick::Testing::Tap(*f.app, Middle);
        f.app->StepFrames(60);
        EXPECT_FALSE(f.Browser().IsPlaying());
        EXPECT_FLOAT_EQ(f.StillScale(world), 1.0f);
        EXPECT_FLOAT_EQ(f.X(world - 1), -600.0f);
        EXPECT_EQ(f.Video().OpenCount(), 0);
        EXPECT_FALSE(f.Player()->IsPlaying());
    }
    // The clip-less complete world shows its unlocked picture and no locked text.
    EXPECT_EQ(f.Still(3), f.Sprite(f.World(3).MenuStoryUnlocked()));
    EXPECT_FALSE(f.Entry(3).Refs().lockDescriptionRoot->ActiveSelf());
}

TEST(StoryVideo, ATapPlaysTheStoryOverTheScreenAndItsEndBringsBackTheStillPicture) {
    StoryBrowserFixture f({{0, 1}, "", 340.0f});
    const std::string clip = f.FullPath(f.World(1).StoryVideo());
    f.Video().SetLength(clip, 3.0f);
    f.Open(1);
    Fennick::Testing::Tap(*f.app, Middle);
    EXPECT_TRUE(f.Browser().IsPlaying());
    // The zoom: neighbours aside, the still over the whole screen; the video starts after it.
    const float zoom = f.SecondsUntil([&f] { return f.Player()->IsPlaying(); });
    EXPECT_NEAR(zoom, 0.5f, 0.05f);
    EXPECT_NEAR(f.X(0), -1.25f * 340.0f, 0.01f);
    EXPECT_NEAR(f.X(2), 1.25f * 340.0f, 0.01f);
    const auto corners = f.Entry(1).FirstFrameImageRect().ScreenCorners();
    EXPECT_LE(std::min(corners[0].x, corners[2].x), 0.5f);
    EXPECT_GE(std::max(corners[0].x, corners[2].x), 539.5f);
    EXPECT_LE(std::min(corners[0].y, corners[2].y), 0.5f);
    EXPECT_GE(std::max(corners[0].y, corners[2].y), 1079.5f);
    f.app->Step();
    EXPECT_TRUE(f.Entry(1).IsShowingVideo());
    EXPECT_EQ(f.Video().Path(0), clip);

    // Drags and taps while it plays change nothing.
    Fennick::Testing::Drag(*f.app, Middle, Middle + Vec2{-200, 0});
    EXPECT_EQ(f.Browser().CurWorldIndex(), 1);
    EXPECT_NEAR(f.X(0), -1.25f * 340.0f, 0.01f);

    // The end: the still picture at once, then the zoom back.
    f.SecondsUntil([&f] { return !f.Player()->IsPlaying(); });
    EXPECT_FALSE(f.Entry(1).IsShowingVideo());
    EXPECT_TRUE(f.Browser().IsPlaying());
    const float back = f.SecondsUntil([&f] { return !f.Browser().IsPlaying(); });
    EXPECT_NEAR(back, 0.5f, 0.05f);
    EXPECT_FLOAT_EQ(f.StillScale(1), 1.0f);
    EXPECT_FLOAT_EQ(f.X(0), -340.0f);
    EXPECT_FLOAT_EQ(f.X(2), 340.0f);
    // The browser stays on the same entry with its still picture, and holds no decoder.
    EXPECT_EQ(f.Browser().CurWorldIndex(), 1);
    EXPECT_EQ(f.Still(1), f.Sprite(f.World(1).MenuStoryUnlocked()));
    EXPECT_EQ(f.Video().OpenCount(), 0);
    EXPECT_EQ(f.Player()->EndHandlerCount(), 0u);

    // It can be watched again.
    Fennick::Testing::Tap(*f.app, Middle);
    EXPECT_TRUE(f.Browser().IsPlaying());
    EXPECT_TRUE(f.app->StepUntil([&f] { return f.Player()->IsPlaying(); }, 120));
}

TEST(StoryVideo, ClosingDuringTheZoomStopsItAndTheNextOpenIsFresh) {
    StoryBrowserFixture f({{0, 1, 2}});
    f.Open(1, true);
    EXPECT_TRUE(f.Browser().IsPlaying());
    f.app->StepFrames(10);
    const float halfway = f.StillScale(1);
    EXPECT_GT(halfway, 1.0f);
    f.Browser().Close();
    EXPECT_TRUE(f.Browser().StoryAnimations().empty());
    f.app->StepFrames(120);
    // No video started, nothing is held.
    EXPECT_FALSE(f.Player()->IsPlaying());
    EXPECT_EQ(f.Video().OpenCount(), 0);
    EXPECT_EQ(f.Player()->EndHandlerCount(), 0u);

    f.Open(1);
    EXPECT_FALSE(f.Browser().IsPlaying());
    EXPECT_FLOAT_EQ(f.StillScale(1), 1.0f);
    EXPECT_FLOAT_EQ(f.X(0), -600.0f);
    EXPECT_FLOAT_EQ(f.X(2), 600.0f);
    EXPECT_FALSE(f.Entry(1).IsShowingVideo());
    // The screen's entries are the new ones only.
    EXPECT_EQ(f.Browser().StoryAnimations().size(), 4u);
}

TEST(StoryVideo, ClosingWhileAStoryPlaysStopsItAndFreesItsDecoder) {
    StoryBrowserFixture f({{0}});
    f.Video().SetLength(f.FullPath(f.World(0).StoryVideo()), 20.0f);
    f.Open(0, true);
    ASSERT_TRUE(f.app->StepUntil([&f] { return f.Player()->IsPlaying(); }, 120));
    f.app->StepFrames(30);
    EXPECT_EQ(f.Video().OpenCount(), 1);
    f.Browser().Close();
    EXPECT_FALSE(f.Player()->IsPlaying());
    EXPECT_EQ(f.Video().OpenCount(), 0);
    EXPECT_EQ(f.Player()->EndHandlerCount(), 0u);
    f.app->StepFrames(60);
    // Open clears what the dropped sequence left.
    f.Open(0);
    EXPECT_FALSE(f.Browser().IsPlaying());
    Fennick::Testing::Tap(*f.app, Middle);
    EXPECT_TRUE(f.Browser().IsPlaying());
}

TEST(StoryVideo, AClipThatIsMissingOrDamagedIsLoggedOnceAndTheEntryKeepsItsStill) {
    struct Case {
        const char* what;
        std::string clip;
        bool unreadable;
        float breaksOffAt;  // below 0: does not
    };
    const Case cases[] = {
        {"missing", "video/no_such_story.webm", false, -1},
        {"undecodable", "video/story_w3.webm", true, -1},
        {"cut short", "video/story_w3.webm", false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Platform::LogCapture log;
        StoryBrowserFixture f({{0, 1, 2, 3}, c.clip});
        const std::string full = f.FullPath(c.clip);
        if (c.unreadable) f.Video().SetUnreadable(full);
        if (c.breaksOffAt >= 0) f.Video().SetBreaksOffAt(full, c.breaksOffAt);
        f.Open(3);
        for (int tap = 0; tap < 2; ++tap) {
            Fennick::Testing::Tap(*f.app, Middle);
            EXPECT_TRUE(f.app->StepUntil([&f] { return !f.Browser().IsPlaying(); }, 600));
        }
        int mentions = 0;
        for (const std::string& m : log.Errors()) mentions += m.find(c.clip) != std::string::npos;
        EXPECT_EQ(mentions, 1) << testing::PrintToString(log.Messages());
        EXPECT_FALSE(f.Entry(3).IsShowingVideo());
        EXPECT_EQ(f.Still(3), f.Sprite(f.World(3).MenuStoryUnlocked()));
        EXPECT_FLOAT_EQ(f.StillScale(3), 1.0f);
        EXPECT_EQ(f.Video().OpenCount(), 0);
        // The menu goes on: the strip still moves.
        DragBy(f.Browser(), -0.5f);
        f.Browser().OnEndDrag(At(405));
        f.SecondsUntil([&f] { return !f.Browser().IsAnimating(); });
        EXPECT_EQ(f.Browser().CurWorldIndex(), 2);
    }
}

TEST(StoryVideo, PlayingAtOnceWaitsForTheZoomAndTheCloseButtonCallsBack) {
    StoryBrowserFixture f({{0, 1, 2}});
    f.Open(2, true);
    f.app->Step();
    EXPECT_TRUE(f.Browser().IsPlaying());
    EXPECT_FALSE(f.Player()->IsPlaying());
    EXPECT_TRUE(f.app->StepUntil([&f] { return f.Player()->IsPlaying(); }, 60));
    const auto corners = Platform::RequireRectTransform(f.screen.closeButton->Owner()).ScreenCorners();
    Fennick::Testing::Tap(*f.app, (corners[0] + corners[2]) * 0.5f);
    EXPECT_EQ(f.menu.closes, 1);
}

}  // namespace
}  // namespace Fennick::Menu::Testing
