// Animation state machines: controllers from JSON, play once, loop, triggers, removal.
#include <gtest/gtest.h>

#include <cmath>

#include <array>
#include <string>
#include <vector>

#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/render/animator.h"
#include "platform/render/resources.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/raw_image.h"
#include "tests/platform/content_folder.h"

namespace Fennick::Platform {
namespace {

// Steps Animators through small JSON controllers in a headless app and checks the pictures,
// transforms, alphas and times they produce. The fixture writes the files, builds a scene with one
// animated object and its Glow child, and loads the stair controller without attaching it. A
// typical test attaches it with SetController, enters a state by Play or SetTrigger, then
// alternates checks and steps, so its first check sees the state before any time has passed.
// NormalizedTime links the parts: waits, ends and restarts are all judged by it.
constexpr float Frame = 0.1f;  // every step is one frame of the 10-frames-per-second clips

// Closed names no loop field and loops. Its two frames at 10 a second last 0.2 s and Open's three
// last 0.3 s; Pulse has no frames, so its last key gives its length, 0.4 s. A curve without a
// target changes the animator's own object, one with a target the child of that name. The anyState
// entries apply in whatever state is current, a state's own transitions only in that state.
const char* const StairController = R"({
  "defaultState": "Closed",
  "states": [
    { "name": "Closed", "fps": 10, "frames": ["art/c0.svg", "art/c1.svg"] },
    { "name": "Open", "fps": 10, "loop": false, "frames": ["art/o0.svg", "art/o1.svg", "art/o2.svg"],
      "transitions": [ { "trigger": "Close", "to": "Closed" } ] },
    { "name": "Pulse", "loop": false,
      "curves": [ { "property": "scale", "keys": [[0, 1], [0.2, 1.2], [0.4, 1]] },
                  { "target": "Glow", "property": "alpha", "keys": [[0, 0], [0.4, 1]] },
                  { "target": "Glow", "property": "position.y", "keys": [[0, 0], [0.4, 2]] } ] }
  ],
  "anyState": [ { "trigger": "Open", "to": "Open" }, { "trigger": "Pulse", "to": "Pulse" } ]
})";

// A stair's move as the world rules make it: controller and trigger, wait for the end, let go.
Task<void> MoveStair(Animator* animator, const AnimatorController* controller, std::vector<std::string>* trace) {
    animator->SetController(controller);
    // The trigger has to come before the wait: the default Closed reaches a NormalizedTime of 1
    // after 0.2 s and would end it without the stair having opened.
    animator->SetTrigger("Open");
    auto playedThrough = [animator] { return animator->NormalizedTime() >= 1.0f; };
    co_await WaitUntil(playedThrough);
    // Letting go leaves the last frame on the renderer, so the stair still looks open.
    animator->SetController(nullptr);
    trace->push_back("done");
}

// Members are built in declaration order: content comes before app, whose constructor takes its
// root, and app before the engine reference. On teardown the app goes first, while its folder
// still exists.
class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() : app(content.Root()) {
        for (const char* name : {"c0", "c1", "o0", "o1", "o2"})
            content.WriteSvg(std::string("art/") + name + ".svg", 100, 100);
        content.Write("anim/stair.json", StairController);
        // This builder fills the pointers when S is loaded, so nothing may use them before
        // LoadNow.
        engine.Scenes().Register("S", [this](Scene& s) {
            GameObject& o = s.CreateRoot("Stair");
            renderer = &o.AddComponent<SpriteRenderer>();
            animator = &o.AddComponent<Animator>();
            // The child's name is what the target of the Pulse curves refers to.
            glow = &o.CreateChild("Glow").AddComponent<SpriteRenderer>();
        });
        engine.Scenes().LoadNow("S");
        controller = Resources::Of(engine).LoadController("anim/stair.json");
    }
    // Gives the sprite's name, o1 for art/o1.svg, or "none" while the renderer has no sprite.
    std::string Shown() const { return renderer->GetSprite() ? renderer->GetSprite()->name : "none"; }

    ContentFolder content;
    HeadlessApp app;
    Engine& engine = app.GetEngine();
    SpriteRenderer* renderer = nullptr;
    SpriteRenderer* glow = nullptr;
    Animator* animator = nullptr;
    const AnimatorController* controller = nullptr;
};

TEST_F(AnimatorFixture, AStatePlayedOnceReachesOneAndStaysOnItsLastFrame) {
    ASSERT_NE(controller, nullptr);
    animator->SetController(controller);
    animator->Play("Open");
    struct Step {
        float normalized;
        const char* shown;
    };
    // Each row is read before a step. Open lasts 0.3 s, so a step of 0.1 s adds 1/3; o2 appears at
    // 2/3 and stays, since the time stops at 1 instead of wrapping.
    const std::vector<Step> steps{{0, "o0"}, {1 / 3.0f, "o1"}, {2 / 3.0f, "o2"}, {1, "o2"}, {1, "o2"}, {1, "o2"}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_EQ(animator->CurrentStateName(), "Open");
        EXPECT_NEAR(animator->NormalizedTime(), steps[i].normalized, 1e-4f) << "step " << i;
        EXPECT_EQ(Shown(), steps[i].shown) << "step " << i;
        app.Step(Frame);
    }
    // Exactly 1, not nearly: a wait that tests for >= 1, as MoveStair does, would hang on a sum
    // that stopped just below.
    EXPECT_EQ(animator->NormalizedTime(), 1.0f);
    EXPECT_FALSE(animator->IsAnimating());
}

TEST_F(AnimatorFixture, AWaitForTheEndSeesTheTriggeredStateNotTheDefaultOne) {
    std::vector<std::string> trace;
    // The task runs up to its wait at once, so o0 shows before the first step. The time then goes
    // 0.1, 0.2, 0.3, and the wait notices the end during the fourth step, which is why o2 is
    // traced twice.
    animator->StartTask(MoveStair(animator, controller, &trace));
    // Six frames bound the loop in case the wait does not end. The empty test comes first because
    // back() needs an element.
    for (int frame = 0; frame < 6 && (trace.empty() || trace.back() != "done"); ++frame) {
        trace.push_back(Shown());
        app.Step(Frame);
    }
    // Every frame of the opening shows before the wait ends; the last one stays.
    EXPECT_EQ(trace, (std::vector<std::string>{"o0", "o1", "o2", "o2", "done"}));
    EXPECT_EQ(animator->Controller(), nullptr);
    EXPECT_EQ(Shown(), "o2");
}

TEST_F(AnimatorFixture, ALoopingStateWrapsAndKeepsCounting) {
    animator->SetController(controller);  // the default state, "Closed", loops over two frames
    const std::vector<const char*> shown{"c0", "c1", "c0", "c1", "c0"};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        EXPECT_EQ(Shown(), shown[i]) << "step " << i;
        // A step is half of the 0.2 s loop, so the fifth look reads 2.0 while the picture is c0
        // again. The whole part counts finished rounds, and a wait for 1 therefore ends on a
        // looping state too, after its first round.
        EXPECT_NEAR(animator->NormalizedTime(), static_cast<float>(i) * 0.5f, 1e-4f) << "step " << i;
        app.Step(Frame);
    }
    EXPECT_TRUE(animator->IsAnimating());
}

TEST_F(AnimatorFixture, TriggersLeadToTheirStates) {
    // Computed at compile time, so the call by id below needs no name.
    static constexpr int Close = Animator::TriggerId("Close");
    struct Case {
        const char* from;
        const char* trigger;
        bool byId;
        const char* to;
    };
    const std::vector<Case> cases{
        {"Closed", "Open", false, "Open"},    // from any state
        {"Pulse", "Open", false, "Open"},     // from any state
        {"Open", "Close", true, "Closed"},    // the state's own transition, by precomputed id
        {"Open", "Open", false, "Open"},      // any state includes the state itself: it starts over
        {"Closed", "Close", true, "Closed"},  // Closed has no "Close" transition: nothing happens
    };
    for (const auto& c : cases) {
        // Detaching first drops a trigger that an earlier case left waiting.
        animator->SetController(nullptr);
        animator->SetController(controller);
        animator->Play(c.from);
        // Moves the time off 0, to 1/3 in Open or 1/2 in Closed, so that a 0 below proves a
        // restart.
        app.Step(Frame);
        if (c.byId)
            animator->SetTrigger(Close);
        else
            animator->SetTrigger(c.trigger);
        EXPECT_EQ(animator->CurrentStateName(), c.to) << c.from << " + " << c.trigger;
        // Leaves out just Closed with Close, where no state is entered and the time stays at 0.5.
        // Open with Open passes by the second half of the condition, as it restarts under the same
        // name.
        if (std::string(c.from) != c.to || std::string(c.trigger) == "Open") {
            EXPECT_EQ(animator->NormalizedTime(), 0.0f) << c.from << " + " << c.trigger;
        }
    }
}

TEST_F(AnimatorFixture, ATriggerWaitsForAStateThatTakesIt) {
    animator->SetController(controller);
    animator->SetTrigger("Close");  // "Closed" does not take it
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    // Play does not discard the waiting trigger. Open has a transition for it, so after the next
    // step the state is Closed again.
    animator->Play("Open");
    app.Step(Frame);
    EXPECT_EQ(animator->CurrentStateName(), "Closed");
    // A new controller starts with no trigger set.
    animator->SetTrigger("Close");
    animator->SetController(nullptr);
    animator->SetController(controller);
    animator->Play("Open");
    // The same step as above; a Close that had survived the exchange would lead back to Closed
    // here.
    app.Step(Frame);
    EXPECT_EQ(animator->CurrentStateName(), "Open");
}

TEST_F(AnimatorFixture, PropertyClipsMoveScaleAndFadeTheObjectAndItsChild) {
    animator->SetController(controller);
    animator->SetTrigger("Pulse");
    // Rows hold the scale, Glow's alpha and Glow's y, 0.1 s apart. Values run linearly between
    // keys: at 0.1 s the scale is halfway from 1 to 1.2, alpha is 0.1 / 0.4 = 0.25 and y is 2 x
    // 0.25 = 0.5. The repeated last row shows that they hold after the end.
    const std::vector<std::array<float, 3>> expected{{1, 0, 0},           {1.1f, 0.25f, 0.5f}, {1.2f, 0.5f, 1},
                                                     {1.1f, 0.75f, 1.5f}, {1, 1, 2},           {1, 1, 2}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto [scale, alpha, y] = expected[i];
        EXPECT_NEAR(animator->Owner().LocalScale().x, scale, 1e-4f) << i;
        EXPECT_NEAR(animator->Owner().LocalScale().y, scale, 1e-4f) << i;
        EXPECT_NEAR(glow->GetColor().a, alpha, 1e-4f) << i;
        EXPECT_NEAR(glow->Owner().LocalPosition().y, y, 1e-4f) << i;
        app.Step(Frame);
    }
    EXPECT_EQ(animator->NormalizedTime(), 1.0f);
}

TEST_F(AnimatorFixture, AMovingPropertyCurveAsksForItsNextPictureAtThirtyASecondAndNoneOnceDone) {
    animator->SetController(controller);
    animator->SetTrigger("Pulse");
    app.Step(Frame);  // takes the trigger
    // The length is the time of Pulse's last key, needed to turn the normalized time back into
    // seconds.
    const double length = 0.4, step = 1.0 / Animator::CurvePicturesPerSecond;
    for (int i = 0; i < 8; ++i) {
        app.Step(0.01f);
        const double t = static_cast<double>(animator->NormalizedTime()) * length;
        // The next picture is due at the next multiple of step after t: with thirty a second and t
        // = 0.11, that is 4/30 - 0.11, about 0.023 s. The 1e-4 inside floor counts a t that
        // rounding left just below a multiple as having reached it.
        EXPECT_NEAR(animator->SecondsUntilChange(), (std::floor(t / step + 1e-4) + 1) * step - t, 1e-4) << t;
        EXPECT_GT(animator->SecondsUntilChange(), 0.0);
    }
    app.Step(1.0f);
    EXPECT_EQ(animator->SecondsUntilChange(), NeverDue);
}

TEST_F(AnimatorFixture, AnAnimationOnAPageFadedOutWakesNoFrameUntilThePageIsShownAgain) {
    GameObject& page = animator->OwnerScene().CreateRoot("Page");
    auto& group = page.AddComponent<CanvasGroup>();
    GameObject& fox = page.CreateChild("Fox");
    fox.AddComponent<SpriteRenderer>();
    fox.AddComponent<Animator>(controller);  // a two-picture loop at ten a second
    // Asks the whole engine, so it relies on the fixture's own animator having no controller here:
    // its loop would keep a frame due with the page hidden. The three steps come first so that a
    // change of alpha has taken effect.
    const auto settled = [&] {
        app.StepFrames(3, Frame);
        return engine.SecondsUntilDue();
    };
    EXPECT_LE(settled(), static_cast<double>(Frame) + 1e-4);
    // The group sits on the parent, so its alpha has to reach the fox's animator through the
    // hierarchy. Only 0 silences it; the 0.2 below is enough to wake it.
    group.SetAlpha(0.0f);
    EXPECT_EQ(settled(), NeverDue);
    group.SetAlpha(0.2f);
    EXPECT_LE(settled(), static_cast<double>(Frame) + 1e-4);
    // An animator that fades its own page in is due while the page is still invisible.
    content.Write("anim/fade_in.json", R"({"states": [{"name": "Show", "loop": false, "curves": [
        {"property": "groupAlpha", "keys": [[0, 0], [1, 1]]}]}]})");
    GameObject& menu = animator->OwnerScene().CreateRoot("Menu");
    auto& menuGroup = menu.AddComponent<CanvasGroup>();
    menu.AddComponent<Animator>(Resources::Of(engine).LoadController("anim/fade_in.json"));
    // Silences the fox again, so a frame due below can come only from Menu.
    group.SetAlpha(0.0f);
    // A step of no length leaves the fade at its first key, 0.
    app.Step(0.0f);
    EXPECT_EQ(menuGroup.Alpha(), 0.0f);
    // Here settled plays 0.3 s of the one-second fade. A running curve asks for pictures more
    // often than once per Frame, hence strictly less, where the fox's loop may take the full 0.1
    // s.
    EXPECT_LT(settled(), static_cast<double>(Frame));
    // Ten more frames make 1.3 s, beyond the last key, so the alpha is exactly 1.
    app.StepFrames(10, Frame);
    EXPECT_EQ(menuGroup.Alpha(), 1.0f);
}

TEST_F(AnimatorFixture, AMenuAnimationFadesItsGroupAndGraphics) {
    content.Write("anim/menu.json", R"({"states": [{"name": "Show", "loop": false, "curves": [
        {"property": "groupAlpha", "keys": [[0, 0], [0.2, 1]]},
        {"target": "Title", "property": "alpha", "keys": [[0, 1], [0.2, 0.5]]},
        {"target": "Title", "property": "scale", "keys": [[0, 0.5], [0.2, 1]]}]}]})");
    GameObject& menu = animator->OwnerScene().CreateRoot("Menu");
    auto& group = menu.AddComponent<CanvasGroup>();
    // The alpha property works on a RawImage here and on a SpriteRenderer in Pulse.
    auto& title = menu.CreateChild("Title").AddComponent<RawImage>();
    auto& menuAnimator = menu.AddComponent<Animator>(Resources::Of(engine).LoadController("anim/menu.json"));
    // The first key applies as soon as the animator is added, before any step, so the menu does
    // not flash up before it fades in.
    EXPECT_EQ(group.Alpha(), 0.0f);
    // Half of the 0.2 s: the group is halfway from 0 to 1, the title's alpha halfway from 1 to
    // 0.5, its scale halfway from 0.5 to 1.
    app.Step(Frame);
    EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
    EXPECT_NEAR(title.Alpha(), 0.75f, 1e-4f);
    EXPECT_NEAR(title.Owner().LocalScale().x, 0.75f, 1e-4f);
    app.StepFrames(3, Frame);
    EXPECT_EQ(group.Alpha(), 1.0f);
    EXPECT_EQ(menuAnimator.NormalizedTime(), 1.0f);
}

TEST_F(AnimatorFixture, RemovingTheControllerKeepsTheLastPicture) {
    animator->SetController(controller);
    animator->Play("Open");
    app.Step(Frame);
    EXPECT_EQ(Shown(), "o1");
    animator->SetController(nullptr);
    // Five frames would carry a running clip to o2 and its end; o1 afterwards shows that it
    // stopped.
    app.StepFrames(5, Frame);
    EXPECT_EQ(Shown(), "o1");
    EXPECT_EQ(animator->CurrentStateName(), "");
    EXPECT_EQ(animator->NormalizedTime(), 1.0f);  // nothing left to play: a wait for the end ends
    // The game's own picture stays once the animator has let go.
    renderer->SetSprite(Resources::Of(engine).LoadSprite("art/c1.svg"));
    app.Step(Frame);
    EXPECT_EQ(Shown(), "c1");
}

TEST_F(AnimatorFixture, BadControllersAreLoggedWithTheirFieldAndGiveNothing) {
    struct Case {
        const char* json;
        const char* message;
    };
    // A message leads from the file to the field at fault, with list positions counted from 0:
    // states[0].transitions[0].to is the target of the first transition of the first state.
    const std::vector<Case> cases{
        {"[]", "animation: anim/bad.json: expected an object"},
        {R"({"states": []})", "animation: anim/bad.json: states: expected a list of at least one state"},
        {R"({"states": [{"name": "A", "transitions": [{"trigger": "T", "to": "B"}]}]})",
         "animation: anim/bad.json: states[0].transitions[0].to: no state named 'B'"},
        {R"({"states": [{"name": "A", "curves": [{"property": "colour", "keys": [[0, 1]]}]}]})",
         "animation: anim/bad.json: states[0].curves[0].property: unknown property 'colour'"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})",
         "animation: anim/bad.json: defaultState: no state named 'B'"},
        {R"({"states": [{"name": "A"}], "anyState": [{"to": "A"}]})",
         "animation: anim/bad.json: anyState[0].trigger: missing"},
    };
    for (const auto& c : cases) {
        // The cases share one path, so each gets a new app, whose Resources cannot hold the result
        // of an earlier load.
        HeadlessApp fresh(content.Root());
        content.Write("anim/bad.json", c.json);
        // Capturing starts just before the load, and comparing the whole list demands exactly one
        // error.
        LogCapture log;
        EXPECT_EQ(Resources::Of(fresh.GetEngine()).LoadController("anim/bad.json"), nullptr) << c.json;
        EXPECT_EQ(log.Errors(), std::vector<std::string>{c.message}) << c.json;
    }
}

TEST_F(AnimatorFixture, AnUnknownStateIsLoggedAndChangesNothing) {
    animator->SetController(controller);
    animator->Play("Open");
    // Starts after the valid Play, so the single warning belongs to the misspelt name. An unknown
    // state gives a warning, whereas a controller that cannot be loaded gives an error.
    LogCapture log;
    animator->Play("Opne");
    EXPECT_EQ(animator->CurrentStateName(), "Open");
    EXPECT_EQ(log.Warnings(), std::vector<std::string>{"animation: anim/stair.json: no state named Opne"});
}

TEST_F(AnimatorFixture, ACopiedObjectAnimatesItsOwnPicture) {
    animator->SetController(controller);
    animator->Play("Open");
    GameObject& holder = animator->OwnerScene().CreateRoot("Holder");
    // The copy takes over the controller and the state and then runs by itself: with the original
    // detached, two steps bring it from 0 to 0.2 s, which is o2. The original keeps o0, so the
    // copied animator writes to the copied renderer and not to the one it came from.
    GameObject& copy = GameObject::Instantiate(animator->Owner(), holder);
    auto* copyAnimator = copy.GetComponent<Animator>();
    auto* copyRenderer = copy.GetComponent<SpriteRenderer>();
    ASSERT_NE(copyAnimator, nullptr);
    animator->SetController(nullptr);
    app.StepFrames(2, Frame);
    EXPECT_EQ(copyAnimator->CurrentStateName(), "Open");
    EXPECT_EQ(copyRenderer->GetSprite()->name, "o2");
    EXPECT_EQ(Shown(), "o0");
}

}  // namespace
}  // namespace Fennick::Platform
