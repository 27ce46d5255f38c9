// Tasks on the frame loop: delays, next frame, wait-until, when-all, cancellation, scene binding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_app.h"
#include "platform/log.h"
#include "platform/task.h"

namespace Fennick::Platform {
namespace {

// The coroutines here write to the tests' local variables through pointers, so a test can see how
// far each one has got. Start runs a task up to its first wait, and stepping the headless app then
// moves the clock and resumes the tasks that are due. The tests cover delays, frame waits,
// conditions, combined tasks, results, errors, cancellation and scenes that are unloaded. The
// locals pointed to must stay alive for as long as a task may still resume.
Task<void> DelayThenMark(int ms, bool* done, double* at, const Clock* clock) {
    co_await Delay(ms);
    *done = true;
    *at = clock->Time();
}

TEST(Task, DelayResumesOnFirstFrameAtOrAfterItsTime) {
    struct Case {
        float dt;
        int ms;
        double resumesAt;
    };
    const Case cases[] = {
        {0.1f, 333, 0.4},           // 0.3 is short of 0.333
        {0.111f, 333, 0.333},       // exactly reached after three frames
        {1.0f / 60.0f, 1000, 1.0},  // whole milliseconds, not a frame late
        {0.05f, 0, 0.05},           // a zero delay still waits for the next frame
    };
    // A new app for each case starts the clock at zero, so the recorded time is the delay alone.
    for (const auto& c : cases) {
        HeadlessApp app;
        bool done = false;
        double at = -1;
        app.GetEngine().Tasks().Start(DelayThenMark(c.ms, &done, &at, &app.GetEngine().GetClock()));
        EXPECT_FALSE(done);
        ASSERT_TRUE(app.StepUntil([&] { return done; }, 1000, c.dt)) << c.ms;
        // Frame times are floats added up one by one, hence a tolerance and not an exact
        // comparison.
        EXPECT_NEAR(at, c.resumesAt, 1e-4) << "dt " << c.dt << " ms " << c.ms;
    }
}

TEST(Task, DurationsInSecondsAreCutToWholeMilliseconds) {
    EXPECT_EQ(ToMilliseconds(0.1f), 100);
    EXPECT_EQ(ToMilliseconds(0.5f), 500);
    // 0.0015 seconds is 1.5 milliseconds and becomes 1: the fraction is dropped, not rounded.
    EXPECT_EQ(ToMilliseconds(0.0015f), 1);
    EXPECT_EQ(ToMilliseconds(0.0f), 0);
}

Task<void> CountFrames(int* counter, int frames) {
    for (int i = 0; i < frames; ++i) {
        co_await NextFrame();
        ++*counter;
    }
}

TEST(Task, NextFrameResumesOncePerFrame) {
    HeadlessApp app;
    int counter = 0;
    app.GetEngine().Tasks().Start(CountFrames(&counter, 3));
    EXPECT_EQ(counter, 0);
    app.Step();
    EXPECT_EQ(counter, 1);
    // Four steps in all for a task of three frames. The last one shows that a finished task is not
    // resumed and has left the running count.
    app.Step();
    app.Step();
    app.Step();
    EXPECT_EQ(counter, 3);
    EXPECT_EQ(app.GetEngine().Tasks().RunningCount(), 0u);
}

// The token is taken by value and so lives in the coroutine's own frame. The flag is read through
// a pointer, so each check sees what the test has set since.
Task<void> WaitForFlag(const bool* flag, int* checksAfter, std::string* outcome, CancellationToken token) {
    try {
        co_await WaitUntil([flag] { return *flag; }, token);
        *outcome = "done";
    } catch (const TaskCanceled&) {
        *outcome = "cancelled";
        // Passing the exception on skips the counter below and ends the task as cancelled, which
        // the runner does not log as an error.
        throw;
    }
    ++*checksAfter;
}

TEST(Task, WaitUntilTestsOncePerFrameFromTheNextFrame) {
    HeadlessApp app;
    bool flag = true;  // already true: still waits for the next frame
    int after = 0;
    std::string outcome;
    app.GetEngine().Tasks().Start(WaitForFlag(&flag, &after, &outcome, {}));
    EXPECT_EQ(outcome, "");
    app.Step();
    EXPECT_EQ(outcome, "done");
    EXPECT_EQ(after, 1);
}

TEST(Task, ACancelledWaitEndsAtOnceAndQuietly) {
    HeadlessApp app;
    LogCapture log;
    bool flag = false;
    int after = 0;
    std::string outcome;
    CancellationSource cts;
    app.GetEngine().Tasks().Start(WaitForFlag(&flag, &after, &outcome, cts.Token()));
    app.StepFrames(3);
    EXPECT_EQ(outcome, "");
    // The waiting coroutine runs its catch block inside this call, so code that cancels must
    // expect the task's handlers to run before Cancel returns.
    cts.Cancel();
    EXPECT_EQ(outcome, "cancelled");  // at once, not on the next frame
    // The condition becomes true after the cancellation, and the steps below show that the wait is
    // no longer tested.
    flag = true;
    app.StepFrames(2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(app.GetEngine().Tasks().RunningCount(), 0u);
    EXPECT_TRUE(log.Errors().empty());

    // A token cancelled before the wait ends it without waiting at all.
    std::string second;
    // The flag is true by now, yet the cancelled token decides the outcome.
    app.GetEngine().Tasks().Start(WaitForFlag(&flag, &after, &second, cts.Token()));
    EXPECT_EQ(second, "cancelled");
}

Task<void> Wait(int ms, std::vector<int>* order) {
    co_await Delay(ms);
    // Each task records its own delay, so the list shows the order of finishing.
    order->push_back(ms);
}

Task<void> AllThree(std::vector<int>* order, double* endedAt, const Clock* clock) {
    std::vector<Task<void>> tasks;
    // Added in the order 300, 100, 200, so that the order of finishing cannot be mistaken for the
    // order of adding.
    tasks.push_back(Wait(300, order));
    tasks.push_back(Wait(100, order));
    tasks.push_back(Wait(200, order));
    co_await WhenAll(std::move(tasks));
    *endedAt = clock->Time();
}

TEST(Task, WhenAllWaitsForTheLast) {
    HeadlessApp app;
    std::vector<int> order;
    double endedAt = -1;
    app.GetEngine().Tasks().Start(AllThree(&order, &endedAt, &app.GetEngine().GetClock()));
    app.StepUntil([&] { return endedAt >= 0; }, 100, 0.05f);
    EXPECT_EQ(order, (std::vector<int>{100, 200, 300}));
    // The delays run side by side: the end comes at the longest, 0.3 s, and not at their sum of
    // 0.6 s.
    EXPECT_NEAR(endedAt, 0.3, 1e-6);
}

Task<void> Immediate(int* n) {
    ++*n;
    co_return;
}

Task<void> AllImmediate(int* n, bool* done) {
    std::vector<Task<void>> tasks;
    tasks.push_back(Immediate(n));
    tasks.push_back(Immediate(n));
    co_await WhenAll(std::move(tasks));
    *done = true;
}

TEST(Task, WhenAllOfFinishedTasksGoesOnAtOnce) {
    HeadlessApp app;
    int n = 0;
    bool done = false;
    app.GetEngine().Tasks().Start(AllImmediate(&n, &done));
    // No frame has been stepped: all of it ran inside Start, because neither task ever waits.
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(done);
}

Task<int> Answer() {
    co_await NextFrame();
    co_return 42;
}

Task<void> Fails() {
    co_await NextFrame();
    throw std::runtime_error("the river ran dry");
}

// Answer waits one frame, and its return value resumes this task within the same frame, so a
// single step is enough.
Task<void> UseAnswer(int* out) { *out = co_await Answer(); }

TEST(Task, ValuesComeBackAndErrorsGoToTheOneHandler) {
    HeadlessApp app;
    int out = 0;
    app.GetEngine().Tasks().Start(UseAnswer(&out));
    app.Step();
    EXPECT_EQ(out, 42);

    LogCapture log;
    app.GetEngine().Tasks().Start(Fails());
    app.Step();
    // The exception does not escape from Step. Its text is logged with the prefix "task: ".
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"task: the river ran dry"}));
}

// A task of a scene that is unloaded is never resumed and touches nothing.
Task<void> TouchLater(int* touched) {
    co_await Delay(100);
    ++*touched;
}

TEST(Task, ATaskOfAnUnloadedSceneNeverResumes) {
    HeadlessApp app;
    Engine& engine = app.GetEngine();
    engine.Scenes().Register("Level", [](Scene& s) { s.CreateRoot("Root"); });
    Scene& scene = engine.Scenes().LoadNow("Level");
    int touched = 0;
    engine.Tasks().Start(TouchLater(&touched), &scene);
    engine.Tasks().Start(TouchLater(&touched));  // not bound: goes on
    // Both tasks must already be waiting on their delay when the scene goes, so one frame runs
    // first.
    app.Step();
    engine.Scenes().UnloadNow(scene);
    // Twenty frames of 0.05 s make one second, well past the 100 ms delay. Only the unbound task
    // adds to the counter.
    app.StepFrames(20, 0.05f);
    EXPECT_EQ(touched, 1);
    // The scene's task has been dropped from the runner and is not merely left waiting.
    EXPECT_EQ(engine.Tasks().RunningCount(), 0u);
}

}  // namespace
}  // namespace Fennick::Platform
