// Tweens: values over time, easing, sequences, kill, await, cancellation, targets.
#include <gtest/gtest.h>

#include "platform/headless/headless_app.h"
#include "platform/tween.h"

namespace Fennick::Platform {
namespace {

// FloatTo builds a tween on a plain float from a getter and a setter, so the float must outlive
// the tween. The tests play such tweens on a headless app, step frames of known length and compare
// the float with values worked out by hand. They also cover the ways a tween can end: reaching its
// end, being killed through its handle, a cancelled token, or the loss of its target. AwaitTween
// records which ending an awaiting task is told of.
TweenSpec FloatTo(float* value, float end, float duration) {
    return TweenSpec::To<float>([value] { return *value; }, [value](const float& v) { *value = v; }, end, duration);
}

TEST(Tween, RunsFromItsStartValueToTheEndOverItsDuration) {
    HeadlessApp app;
    float v = 2.0f;
    bool completed = false;
    app.GetEngine().Tweens().Play(FloatTo(&v, 4.0f, 1.0f).SetEase(Ease::Linear)).OnComplete([&] { completed = true; });
    app.Step(0.25f);
    // A quarter of the way from 2 to 4: 2 + 0.25 * 2 = 2.5.
    EXPECT_FLOAT_EQ(v, 2.5f);
    app.Step(0.25f);
    EXPECT_FLOAT_EQ(v, 3.0f);
    EXPECT_FALSE(completed);
    app.Step(0.33f);  // capped frame, overshoots the end
    // The elapsed time is now 1.16 s for a tween of 1 s. The value must stop at 4 and not run on
    // to 4.32.
    app.Step(0.33f);
    EXPECT_FLOAT_EQ(v, 4.0f);
    EXPECT_TRUE(completed);
}

TEST(Tween, EasingsKeepTheirEndsAndShape) {
    for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic, Ease::OutCubic,
                   Ease::InOutCubic, Ease::OutBack}) {
        EXPECT_NEAR(Evaluate(e, 0.0f), 0.0f, 1e-6f);
        EXPECT_NEAR(Evaluate(e, 1.0f), 1.0f, 1e-6f);
    }
    // The cubic ease-out at one half is 1 - 0.5 * 0.5 * 0.5 = 0.875. The default gives 0.75, which
    // is the quadratic ease-out, 1 - 0.5 * 0.5.
    EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
    EXPECT_FLOAT_EQ(Evaluate(DefaultEase, 0.5f), 0.75f);
}

TEST(Tween, SequenceStepsStartFromWhereThePreviousEnded) {
    HeadlessApp app;
    float v = 1.0f;
    Sequence pulse;
    // The second step reads its start value when it begins. Read at building time it would be 1.0,
    // the step would run from 1 to 1, and the 1.1 expected at 0.75 s would not appear.
    pulse.Append(FloatTo(&v, 1.2f, 0.5f).SetEase(Ease::Linear)).Append(FloatTo(&v, 1.0f, 0.5f).SetEase(Ease::Linear));
    Tween t = app.GetEngine().Tweens().Play(pulse);
    app.Step(0.25f);
    EXPECT_FLOAT_EQ(v, 1.1f);
    app.Step(0.25f);
    EXPECT_FLOAT_EQ(v, 1.2f);
    app.Step(0.25f);
    EXPECT_FLOAT_EQ(v, 1.1f);
    app.Step(0.25f);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_TRUE(t.IsCompleted());
}

// The handle is copied into the coroutine, and the copy still refers to the same tween: killing
// the test's handle releases this wait.
Task<void> AwaitTween(Tween t, TweenEnd* end, bool* resumed) {
    *end = co_await t;
    *resumed = true;
}

TEST(Tween, AKilledTweenNeverCompletesAndReleasesItsAwaiterAsKilled) {
    HeadlessApp app;
    float v = 0.0f;
    bool completed = false;
    bool resumed = false;
    // Set to the opposite of the expected ending, so the check below passes only if the await
    // really wrote a result.
    TweenEnd end = TweenEnd::Completed;
    Tween t = app.GetEngine().Tweens().Play(FloatTo(&v, 1.0f, 1.0f).SetEase(Ease::Linear));
    t.OnComplete([&] { completed = true; });
    app.GetEngine().Tasks().Start(AwaitTween(t, &end, &resumed));
    app.Step(0.25f);
    const float where = v;
    t.Kill();
    EXPECT_TRUE(resumed);  // released at once
    EXPECT_EQ(end, TweenEnd::Killed);
    app.StepFrames(10, 0.25f);
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(v, where);  // stays where it stood
    EXPECT_TRUE(t.IsKilled());
}

TEST(Tween, AwaitingACompletedTweenGoesOnAndKillWithCompleteSetsTheEnd) {
    HeadlessApp app;
    float v = 0.0f;
    bool resumed = false;
    TweenEnd end = TweenEnd::Killed;
    Tween t = app.GetEngine().Tweens().Play(FloatTo(&v, 3.0f, 1.0f));
    app.GetEngine().Tasks().Start(AwaitTween(t, &end, &resumed));
    // Killing with completion sets the end value first, and the awaiting task hears Completed and
    // not Killed.
    t.Kill(true);
    EXPECT_FLOAT_EQ(v, 3.0f);
    EXPECT_TRUE(resumed);
    EXPECT_EQ(end, TweenEnd::Completed);

    bool again = false;
    // The tween has already ended, so the await does not suspend and the flag is set before Start
    // returns.
    app.GetEngine().Tasks().Start(AwaitTween(t, &end, &again));
    EXPECT_TRUE(again);
}

TEST(Tween, CancellingTheBoundTokenKillsItWhereItStands) {
    HeadlessApp app;
    float v = 0.0f;
    CancellationSource cts;
    Tween t = app.GetEngine().Tweens().Play(FloatTo(&v, 1.0f, 1.0f).SetEase(Ease::Linear));
    t.BindTo(cts.Token());
    app.Step(0.25f);
    cts.Cancel();
    // A further frame would take a running tween to 0.5. The value stays at the 0.25 reached
    // before the cancellation.
    app.Step(0.25f);
    EXPECT_TRUE(t.IsKilled());
    EXPECT_FLOAT_EQ(v, 0.25f);
}

TEST(Tween, ATweenOnADestroyedObjectIsKilled) {
    HeadlessApp app;
    Engine& engine = app.GetEngine();
    engine.Scenes().Register("S", [](Scene& s) { s.CreateRoot("Plant"); });
    Scene& scene = engine.Scenes().LoadNow("S");
    GameObject& plant = scene.Root(0);
    Tween t = engine.Tweens().Play(TweenSpec::Scale(plant, 1.2f, 1.0f));
    app.Step(0.1f);
    // The reference to the object must not be used from here on. The tween still has it as its
    // target, so the next frame has to end the tween and not write a scale.
    GameObject::Destroy(plant);
    app.Step(0.1f);
    EXPECT_TRUE(t.IsKilled());
}

}  // namespace
}  // namespace Fennick::Platform
