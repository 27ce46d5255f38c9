// The world carousel on the real menu scene, with pictures 1000 wide and dots 100 apart: drags
// move the strip by their share, releases finish the switch or spring back, ends move nothing.
#include <gtest/gtest.h>

#include "framework/localize_text.h"
#include "menu_fixture.h"
#include "platform/game_object.h"
#include "platform/render/resources.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/motion.h"

namespace Fennick::Scenes::Testing {
namespace {

// Drives the world carousel of a MenuGame by jumps, drags and buttons, lets time pass by hand,
// then reads the x of pictures, captions and dots. Two picture slots serve three worlds, so tests
// find the shown slot through CurPoolIndex and the other through Spare. A move is started by
// SelectNext, or by OnDrag followed by OnDragEnd, and Ms carries it to its end. The round sizes
// and the one-second switch set here let a share of a drag read directly as pixels or
// milliseconds.
MenuLayout Wide() {
    MenuLayout layout;
    layout.pictureWidth = 1000;
    layout.captionWidth = 500;
    layout.dotOffset = 100;
    layout.dotScale = 1.5f;
    layout.carouselDuration = 1.0f;
    layout.dragThreshold = 0.5f;
    return layout;
}

// The slot that is not showing: with two slots, 0 gives 1 and 1 wraps to 0. A switch changes
// CurPoolIndex, so ask again afterwards instead of keeping the number.
int Spare(const MenuGame& g) { return (g.carousel->CurPoolIndex() + 1) % 2; }

// Edits a copy of the player settings, so the change counts only once it is handed back through
// SetPlayerSettings.
void SetReducedMotion(MenuGame& g, bool reduced) {
    Framework::PlayerSettings s = g.Game().GetPlayerSettings();
    s.SetReducedMotion(reduced);
    g.Game().SetPlayerSettings(s);
}

// A jump is instant: positions are read without any time passing. Dots lie dotOffset apart with
// the current world's at 0.
TEST(WorldSelector, AJumpPlacesTheDotsAroundTheWorldColoursItsDotAndShowsBothArrowsInTheMiddle) {
    MenuGame g(Wide());
    g.carousel->SetWorldIdx(1);
    EXPECT_EQ(g.carousel->CurWorldIndex(), 1);
    EXPECT_FLOAT_EQ(g.DotX(0), -100);
    EXPECT_FLOAT_EQ(g.DotX(1), 0);
    EXPECT_FLOAT_EQ(g.DotX(2), 100);
    EXPECT_TRUE(g.carousel->Refs().prevButton->ActiveSelf());
    EXPECT_TRUE(g.carousel->Refs().nextButton->ActiveSelf());
    const Color world = g.Game().WorldSettings().Settings()[1].WorldColor();
    for (int i = 0; i < 3; ++i) {
        const Color c =
            g.carousel->Indicators()[static_cast<std::size_t>(i)]->Owner().GetComponent<Platform::Image>()->Color();
        // The current dot takes its world's colour with that colour's own alpha, the others are
        // white at 0.55. Just red and alpha are compared.
        const Color want = i == 1 ? world : Color(1, 1, 1, 0.55f);
        EXPECT_FLOAT_EQ(c.r, want.r) << i;
        EXPECT_FLOAT_EQ(c.a, want.a) << i;
    }
    // Dots keep the scene's scale until an animated switch scales the current one.
    EXPECT_FLOAT_EQ(g.carousel->Indicators()[1]->Owner().LocalScale().x, 1.0f);
}

TEST(WorldSelector, ADragMovesTheStripByItsShareAndTowardsAMissingWorldMovesNothing) {
    struct Case {
        int world;
        float drag;
        bool moves;
        // The spare value is a filler 0 in rows that move nothing; there the test expects the
        // spare picture where it was before the drag.
        float spare, shown;      // pictures' x
        float dot0, dot1, dot2;  // dots' x
    };
    // A positive drag leads to the next world, a negative one to the previous. From world 0 by 0.3
    // the shown picture goes to -0.3 x 1000 = -300, the spare follows one width behind at 1000 -
    // 300 = 700, and the dots at 0, 100, 200 shift by -0.3 x 100 = -30.
    const Case cases[] = {
        {0, 0.3f, true, 700, -300, -30, 70, 170}, {0, -0.3f, false, 0, 0, 0, 100, 200},
        {2, 0.3f, false, 0, 0, -200, -100, 0},    {2, -0.3f, true, -700, 300, -170, -70, 30},
        {1, 1.7f, true, 0, -1000, -200, -100, 0},  // clamped to a whole drag
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world << " drag " << c.drag);
        MenuGame g(Wide());
        g.carousel->SetWorldIdx(c.world);
        const float spareBefore = g.PictureX(Spare(g));
        g.carousel->OnDrag(c.drag);
        EXPECT_FLOAT_EQ(g.PictureX(Spare(g)), c.moves ? c.spare : spareBefore);
        EXPECT_FLOAT_EQ(g.PictureX(g.carousel->CurPoolIndex()), c.shown);
        EXPECT_FLOAT_EQ(g.DotX(0), c.dot0);
        EXPECT_FLOAT_EQ(g.DotX(1), c.dot1);
        EXPECT_FLOAT_EQ(g.DotX(2), c.dot2);
        // A release after a drag that moved nothing does nothing either.
        g.carousel->OnDragEnd();
        // The clamped row animates too: its pictures already lie at their end, but the release
        // still starts a move.
        EXPECT_EQ(g.carousel->IsAnimating(), c.moves);
    }
}

TEST(WorldSelector, AReleasePastTheThresholdFinishesTheSwitchInTheRestOfItsTimeAtItSpringsBack) {
    struct Case {
        int world;
        float drag;
        int to;  // the world shown afterwards
        int ms;  // how long the release keeps the carousel busy
    };
    // Finishing a switch takes (1 - |drag|) x carouselDuration: 0.75 leaves 250 ms, 0.9 leaves 100
    // ms. A spring back takes 500 ms from 0.3 as well as from 0.5, so its time does not follow the
    // distance.
    const Case cases[] = {
        {0, 0.75f, 1, 250}, {0, 0.5f, 0, 500}, {0, 0.3f, 0, 500}, {1, -0.75f, 0, 250}, {1, -0.9f, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "world " << c.world << " drag " << c.drag);
        MenuGame g(Wide());
        g.carousel->SetWorldIdx(c.world);
        g.carousel->OnDrag(c.drag);
        g.carousel->OnDragEnd();
        EXPECT_TRUE(g.carousel->IsAnimating());
        // Still busy one millisecond before the end and idle after the Ms(1) below: together they
        // pin the duration from both sides.
        g.Ms(c.ms - 1);
        EXPECT_TRUE(g.carousel->IsAnimating());
        // Drags and buttons during the move are ignored.
        const float shown = g.PictureX(g.carousel->CurPoolIndex());
        // Input accepted here would shift the picture or start another switch, and the end checked
        // below would no longer fit the case.
        g.carousel->OnDrag(0.2f);
        g.carousel->SelectNext();
        EXPECT_FLOAT_EQ(g.PictureX(g.carousel->CurPoolIndex()), shown);
        g.Ms(1);
        EXPECT_FALSE(g.carousel->IsAnimating());
        EXPECT_EQ(g.carousel->CurWorldIndex(), c.to);
        EXPECT_NEAR(g.PictureX(g.carousel->CurPoolIndex()), 0, 0.01);
        EXPECT_NEAR(g.CaptionX(g.carousel->CurPoolIndex()), 0, 0.01) << "the caption came along";
        EXPECT_NEAR(g.DotX(c.to), 0, 0.01);
        EXPECT_NEAR(g.DotX(0), -100.0f * static_cast<float>(c.to), 0.01);
    }
}

// What a player sees on the first frame of a switch: with less motion the world shown is already
// in place and fades in; without, it slides in at full strength.
TEST(WorldSelector, WithReducedMotionASwitchOrASpringBackJumpsToItsEndAndFadesIn) {
    struct Case {
        const char* how;
        float drag;  // 0: the next button
        int to;
        int fullMs;  // how long the carousel is busy in full motion
    };
    const Case cases[] = {
        {"next button", 0, 1, 1000}, {"release past the threshold", 0.75f, 1, 250}, {"spring back", 0.3f, 0, 500}};
    for (const bool reduced : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.how << (reduced ? ", reduced motion" : ", full motion"));
            MenuGame g(Wide());
            SetReducedMotion(g, reduced);
            g.carousel->SetWorldIdx(0);
            if (c.drag == 0) {
                g.carousel->SelectNext();
            } else {
                g.carousel->OnDrag(c.drag);
                g.carousel->OnDragEnd();
            }
            // One frame is enough for the world and slot indices to be the final ones, although in
            // full motion the picture is still on its way. Code that needs the move to be over has
            // to ask IsAnimating.
            g.app.Step(1.0f / 60.0f);
            const int slot = g.carousel->CurPoolIndex();
            ASSERT_EQ(g.carousel->CurWorldIndex(), c.to);
            const auto& picture = g.carousel->Refs().worldImages.at(static_cast<std::size_t>(slot))->Owner();
            const float alpha = picture.GetComponent<Platform::CanvasGroup>()->Alpha();
            if (reduced) {
                EXPECT_FLOAT_EQ(g.PictureX(slot), 0.0f);
                EXPECT_FLOAT_EQ(g.CaptionX(slot), 0.0f);
                EXPECT_FLOAT_EQ(g.DotX(c.to), 0.0f);
                // The fade starts at FadeFromAlpha, so after one frame the alpha lies between that
                // and a value well short of 1.
                EXPECT_GE(alpha, Platform::Motion::FadeFromAlpha);
                EXPECT_LT(alpha, 0.5f);
                // With the frame above about 167 ms have passed. The fade must be over by then
                // however the move was started, while full motion takes the time of its case.
                g.Ms(150);
            } else {
                EXPECT_GT(std::abs(g.PictureX(slot)), 10.0f) << "still sliding";
                EXPECT_FLOAT_EQ(alpha, 1.0f);
                g.Ms(c.fullMs);
            }
            EXPECT_FALSE(g.carousel->IsAnimating());
            EXPECT_NEAR(g.PictureX(slot), 0.0f, 0.01f);
            EXPECT_FLOAT_EQ(picture.GetComponent<Platform::CanvasGroup>()->Alpha(), 1.0f);
            // A switch to world 1 leaves the old picture one width to the left; a spring back
            // returns the unused one to the right, where the drag had drawn it from.
            EXPECT_NEAR(g.PictureX(Spare(g)), c.to == 1 ? -1000.0f : 1000.0f, 0.01f) << "the other world out of view";
        }
    }
}

// The starting world matters: a jump must bring back an arrow hidden earlier as well as hide one.
// World 2 hides the next arrow, so going from 2 to 1 shows that it returns.
TEST(WorldSelector, AJumpToAnEndHidesThatEndsArrowOnly) {
    struct Case {
        int from, world;
        bool prev, next;
    };
    for (const Case& c : {Case{0, 2, true, false}, Case{2, 0, false, true}, Case{2, 1, true, true}}) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.world);
        MenuGame g(Wide());
        g.carousel->SetWorldIdx(c.from);
        g.carousel->SetWorldIdx(c.world);
        EXPECT_EQ(g.carousel->Refs().prevButton->ActiveSelf(), c.prev);
        EXPECT_EQ(g.carousel->Refs().nextButton->ActiveSelf(), c.next);
    }
}

TEST(WorldSelector, ButtonsSwitchOneWorldAndHideThemselvesAtTheEnds) {
    MenuGame g(Wide());
    const auto& refs = g.carousel->Refs();
    // The carousel already stands on world 0 here, without a SetWorldIdx.
    g.carousel->SelectPrevious();  // nothing before the first world
    EXPECT_FALSE(g.carousel->IsAnimating());
    g.carousel->SelectNext();
    // The index changes with the press, before any time has passed; only the pictures need the
    // second that follows.
    EXPECT_EQ(g.carousel->CurWorldIndex(), 1);
    // Lets the whole carouselDuration pass, since a press during a move is ignored and the next
    // SelectNext would be lost.
    g.Ms(1000);
    EXPECT_TRUE(refs.prevButton->ActiveSelf());
    EXPECT_FLOAT_EQ(g.carousel->Indicators()[1]->Owner().LocalScale().x, 1.5f);
    g.carousel->SelectNext();
    g.Ms(1000);
    EXPECT_EQ(g.carousel->CurWorldIndex(), 2);
    EXPECT_FALSE(refs.nextButton->ActiveSelf());
    EXPECT_TRUE(refs.prevButton->ActiveSelf());
    g.carousel->SelectNext();  // nothing after the last
    EXPECT_FALSE(g.carousel->IsAnimating());
    EXPECT_EQ(g.carousel->CurWorldIndex(), 2);
}

TEST(WorldSelector, ALockedWorldShowsItsLockedPictureAndTextAndItsCaptionAsAnyWorld) {
    MenuGame g(Wide());  // a fresh save: only the first world is open
    auto& resources = Platform::Resources::Of(g.engine);
    const auto& worlds = g.Game().WorldSettings().Settings();
    // One carousel visits the open world and then the locked one, so the jump itself has to put on
    // the locked look.
    for (int w : {0, 1}) {
        SCOPED_TRACE(w);
        g.carousel->SetWorldIdx(w);
        // Picture and caption are looked up after the jump, with the same slot index, because a
        // slot belongs to no fixed world.
        const Menu::WorldImage& picture =
            *g.carousel->Refs().worldImages[static_cast<std::size_t>(g.carousel->CurPoolIndex())];
        const auto& world = worlds[static_cast<std::size_t>(w)];
        const bool locked = w == 1;
        // Compares the sprites themselves, which relies on Resources giving the same one when a
        // path is loaded twice.
        EXPECT_EQ(picture.Refs().image->GetSprite(),
                  resources.LoadSprite(locked ? world.MenuWorldSelectionBackgroundLock()
                                              : world.MenuWorldSelectionBackground()));
        EXPECT_EQ(picture.Refs().localizeTextRoot->ActiveSelf(), locked);
        if (locked) {
            EXPECT_EQ(picture.Refs().localizeText->Key(), world.WorldLockedDescriptionKey());
        }
        const Menu::WorldText& caption =
            *g.carousel->Refs().worldTexts[static_cast<std::size_t>(g.carousel->CurPoolIndex())];
        // Chapter keys count from 0, as the worlds do: the first world uses Chapter0.
        EXPECT_EQ(caption.Refs().chapterText->Key(), "Chapter" + std::to_string(w));
        EXPECT_EQ(caption.Refs().worldName->Key(), world.WorldName());
    }
}

}  // namespace
}  // namespace Fennick::Scenes::Testing
