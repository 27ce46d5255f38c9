// The frame loop runs its phases in one fixed order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_app.h"
#include "platform/shared_variable.h"

namespace Fennick::Platform {
namespace {

using Trace = std::vector<std::string>;

// A system that adds its name to a shared trace once per frame, so the order of names is the order
// in which the phases ran. The name and the trace are set after the engine has made the system;
// while trace is null, OnFrame does nothing.
struct PhaseProbe : EngineSystem {
    explicit PhaseProbe(Engine&) {}
    Trace* trace = nullptr;
    std::string name;
    void OnFrame(Engine&, float) override {
        if (trace) trace->push_back(name);
    }
};
// The subtypes add nothing but a type of their own, by which engine.System tells the three probes
// apart and gives each its own phase and name.
struct PointerProbe : PhaseProbe {
    using PhaseProbe::PhaseProbe;
};
struct AnimateProbe : PhaseProbe {
    using PhaseProbe::PhaseProbe;
};
struct RenderProbe : PhaseProbe {
    using PhaseProbe::PhaseProbe;
};

struct Recorder : Component {
    Trace* trace = nullptr;
    // trace is assigned only after AddComponent has returned, so this depends on Start being
    // called later, in the first frame.
    void Start() override { trace->push_back("start"); }
    void Update() override {
        trace->push_back(GetEngine().GetInput().KeyReleased(Key::Z) ? "update (Z released)" : "update");
    }
};

Task<void> ResumeEachFrame(Trace* trace) {
    for (;;) {
        // Waiting comes first, so that starting the task adds no entry before the first step.
        co_await NextFrame();
        trace->push_back("task");
    }
}

TEST(Frame, PhasesRunInTheFixedOrder) {
    HeadlessApp app;
    Engine& engine = app.GetEngine();
    Trace trace;
    auto probe = [&](PhaseProbe& p, const char* name) {
        p.trace = &trace;
        p.name = name;
    };
    probe(engine.System<PointerProbe>(EnginePhase::Pointer), "pointer");
    probe(engine.System<AnimateProbe>(EnginePhase::Animate), "animate");
    probe(engine.System<RenderProbe>(EnginePhase::Render), "render");
    engine.Scenes().Register("S", [&trace](Scene& s) { s.CreateRoot("R").AddComponent<Recorder>().trace = &trace; });
    engine.Scenes().LoadNow("S");
    engine.Tasks().Start(ResumeEachFrame(&trace));
    float seen = 0;
    // The tween lasts 10 seconds, so it is still running in both frames checked below.
    engine.Tweens().Play(TweenSpec::To<float>([] { return 0.0f; },
                                              [&trace, &seen](const float& v) {
                                                  seen = v;
                                                  trace.push_back("tween");
                                              },
                                              1.0f, 10.0f));

    app.Backend().ReleaseKey(Key::Z);
    app.Step();
    // Start comes just before the component's first Update. The second trace lacks both "start"
    // and the released key: the one runs once, the other lasts a single frame.
    EXPECT_EQ(trace, (Trace{"pointer", "start", "update (Z released)", "task", "tween", "animate", "render"}));
    trace.clear();
    app.Step();
    EXPECT_EQ(trace, (Trace{"pointer", "update", "task", "tween", "animate", "render"}));
    EXPECT_GT(seen, 0.0f);
    // Both frames drew the same (empty) picture: the backend got it once.
    EXPECT_EQ(app.Backend().PresentedCount(), 1);
}

// Draws one quad whose brightness a tween may change.
struct Shade : EngineSystem {
    explicit Shade(Engine&) {}
    float value = 0;
    // The quad is added anew in each frame, even with the same value, so a low count of presented
    // pictures comes from comparing them and not from an empty frame.
    void OnFrame(Engine& engine, float) override {
        DrawQuad q;
        q.color = {value, value, value, 1};
        engine.Frame().quads.push_back(q);
    }
};

Task<void> WaitHalfASecond(bool* done) {
    // Delay counts in milliseconds.
    co_await Delay(500);
    *done = true;
}

TEST(Frame, OnlyAChangedPictureIsPresentedAndTheEngineSaysWhenTheNextFrameIsDue) {
    HeadlessApp app;
    Engine& engine = app.GetEngine();
    Shade& shade = engine.System<Shade>(EnginePhase::Render);
    // Three frames with the same quad count as one presented picture.
    app.StepFrames(3);
    EXPECT_EQ(app.Backend().PresentedCount(), 1);
    EXPECT_EQ(engine.SecondsUntilDue(), NeverDue);

    // A tween: a frame is due at once, every changed picture is shown, then nothing is due again.
    engine.Tweens().Play(
        TweenSpec::To<float>([] { return 0.0f; }, [&shade](const float& v) { shade.value = v; }, 1.0f, 0.1f));
    EXPECT_EQ(engine.SecondsUntilDue(), 0);
    // Enough steps to outlast the tween of 0.1 seconds; the last of them change nothing and let
    // the engine come to rest.
    app.StepFrames(12);
    EXPECT_EQ(shade.value, 1.0f);
    const int afterTween = app.Backend().PresentedCount();
    EXPECT_GE(afterTween, 6);
    app.StepFrames(2);
    EXPECT_EQ(engine.SecondsUntilDue(), NeverDue);
    EXPECT_EQ(app.Backend().PresentedCount(), afterTween);

    // Input gets the frame after it too, for what reacts to it a frame later; nothing is drawn anew.
    app.Backend().ReleaseKey(Key::Z);
    app.Step();
    EXPECT_EQ(engine.SecondsUntilDue(), 0);
    app.Step();
    EXPECT_EQ(engine.SecondsUntilDue(), NeverDue);
    EXPECT_EQ(app.Backend().PresentedCount(), afterTween);

    // A timer: due at its end, counted in frame time.
    bool done = false;
    engine.Tasks().Start(WaitHalfASecond(&done));
    app.StepFrames(2, 0.1f);
    // Two steps of 0.1 have used 0.2 of the 0.5 seconds, which leaves 0.3 for the last step.
    EXPECT_NEAR(engine.SecondsUntilDue(), 0.3, 1e-3);
    app.Step(0.3f);
    EXPECT_TRUE(done);
}

// A quad that changes by itself on a beat of its own, as a breathing button does.
struct Breathing : EngineSystem {
    explicit Breathing(Engine&) {}
    float value = 0;
    void OnFrame(Engine& engine, float dt) override {
        value += dt;
        DrawQuad q;
        q.color = {value, value, value, 1};
        engine.Frame().quads.push_back(q);
    }
    double SecondsUntilDue() const override { return 1.0 / 30.0; }
};

TEST(Frame, AfterInputAPictureThatAnimatesByItselfIsDrawnAtItsOwnPaceAgain) {
    HeadlessApp app;
    Engine& engine = app.GetEngine();
    engine.System<Breathing>(EnginePhase::Render);
    app.StepFrames(3);
    EXPECT_NEAR(engine.SecondsUntilDue(), 1.0 / 30.0, 1e-9);
    // A tap: the frame after it too, then back to the animation's beat although every frame changed.
    app.Backend().ReleaseKey(Key::Z);
    app.Step();
    EXPECT_EQ(engine.SecondsUntilDue(), 0);
    app.StepFrames(2);
    EXPECT_NEAR(engine.SecondsUntilDue(), 1.0 / 30.0, 1e-9);
}

TEST(Frame, DeltaTimeIsCappedSoAStallDoesNotTeleport) {
    HeadlessApp app;
    // A step of 5 seconds stands for the stall; the clock passes on no more than MaxDelta of it.
    app.Step(5.0f);
    EXPECT_NEAR(app.GetEngine().GetClock().DeltaTime(), Clock::MaxDelta, 1e-6f);
}

TEST(SharedVariables, NotifyOnChangeOnlyAndStopWithTheSubscription) {
    SharedVec2 mapSize;
    std::vector<Vec2> seen;
    {
        // The subscription ends with this block, so the later value {9, 9} is not seen. The second
        // {5, 7} is not seen either, because it changes nothing.
        Subscription sub = mapSize.OnChanged([&](const Vec2& v) { seen.push_back(v); });
        mapSize.SetValue({5, 7});
        mapSize.SetValue({5, 7});
        mapSize.SetValue({3, 3});
    }
    mapSize.SetValue({9, 9});
    EXPECT_EQ(seen, (std::vector<Vec2>{{5, 7}, {3, 3}}));

    IntEventChannel channel;
    int total = 0;
    Subscription a = channel.Subscribe([&](int v) { total += v; });
    Subscription b;
    // The listener captures a by reference and resets it during the first Raise, after a has had
    // its turn. That call adds 1 + 10, the second only 10, so the total is 21.
    b = channel.Subscribe([&](int v) {
        total += 10 * v;
        a.Reset();  // a listener may unsubscribe another mid-call
    });
    channel.Raise(1);
    channel.Raise(1);
    EXPECT_EQ(total, 1 + 10 + 10);
}

}  // namespace
}  // namespace Fennick::Platform
