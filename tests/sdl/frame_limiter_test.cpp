// The loop draws at most 60 frames a second and sleeps until something is due or input arrives.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/clock.h"
#include "platform/sdl/frame_limiter.h"

namespace Fennick::Platform {
namespace {

// The operating system's clock, replaced: time passes only when the limiter sleeps or waits,
// or when the test says a frame took its time.
struct FakeClock : FrameClock {
    double now = 100.0;
    std::vector<double> sleeps;
    std::vector<double> waits;
    double inputArrivesAfter = NeverDue;
    double Now() override { return now; }
    void Sleep(double s) override {
        sleeps.push_back(s);
        now += s;
    }
    bool WaitForInput(double maxSeconds) override {
        waits.push_back(maxSeconds);
        const bool input = inputArrivesAfter < maxSeconds;
        now += input ? inputArrivesAfter : maxSeconds;
        return input;
    }
};

TEST(FrameLimiter, BusyFramesArePacedToSixtyASecond) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.NextDelta();
    for (int i = 0; i < 10; ++i) {
        clock.now += 0.004;  // the frame's own work
        limiter.EndFrame(0);
        EXPECT_NEAR(limiter.NextDelta(), 1.0 / 60.0, 1e-6);
    }
    ASSERT_EQ(clock.sleeps.size(), 10u);
    EXPECT_NEAR(clock.sleeps.front(), 1.0 / 60.0 - 0.004, 1e-9);
    EXPECT_TRUE(clock.waits.empty());
}

TEST(FrameLimiter, ASlowFrameIsNotDelayedFurther) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.NextDelta();
    clock.now += 0.05;
    limiter.EndFrame(0);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_NEAR(limiter.NextDelta(), 0.05, 1e-6);
}

TEST(FrameLimiter, SleepsUntilTheNextPictureIsDueAndTheFrameMovesByThatTime) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.NextDelta();
    limiter.EndFrame(0.125);  // an animation at 8 pictures a second
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_FALSE(limiter.WokeByInput());
    // The wait ends on the first beat not before the due time, and the next frame moves by it.
    const double woke = clock.now;
    EXPECT_GE(woke - 100.0, 0.125);
    EXPECT_LE(woke - 100.0, 0.125 + FrameLimiter::BeatSeconds);
    EXPECT_NEAR(std::remainder(woke, FrameLimiter::BeatSeconds), 0.0, 1e-9);
    EXPECT_NEAR(limiter.NextDelta(), woke - 100.0, 1e-6);
}

TEST(FrameLimiter, PicturesDueCloseTogetherShareOneBeat) {
    FakeClock clock;
    clock.now = 10.0;  // on a beat
    FrameLimiter limiter(clock);
    limiter.NextDelta();
    // Two animations: one due in 40 ms, the other 15 ms later; both wake on the same beat, and the
    // first frame after it draws both.
    limiter.EndFrame(0.040);
    const double first = clock.now;
    EXPECT_NEAR(first - 10.0, 2 * FrameLimiter::BeatSeconds, 1e-9);
    EXPECT_GE(first - 10.0, 0.040 + 0.015);
}

TEST(FrameLimiter, AStillScreenWaitsUntilInputEndsThePauseAtOnce) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    clock.inputArrivesAfter = 0.4;
    limiter.NextDelta();
    limiter.EndFrame(NeverDue);
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_LE(clock.waits.front(), FrameLimiter::IdleWakeSeconds);
    EXPECT_TRUE(limiter.WokeByInput());
    EXPECT_EQ(limiter.IdleWaits(), 1);
    EXPECT_NEAR(limiter.NextDelta(), 1.0 / 60.0 + 0.4, 1e-6);
    // With nothing due and no input, it still looks again now and then.
    clock.inputArrivesAfter = NeverDue;
    limiter.EndFrame(NeverDue);
    EXPECT_FALSE(limiter.WokeByInput());
    EXPECT_NEAR(limiter.NextDelta(), FrameLimiter::IdleWakeSeconds, 0.002);
}

TEST(FrameLimiter, OffscreenFramesKeepComingWhenIdle) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.NextDelta();
    limiter.EndFrame(NeverDue, false);
    EXPECT_TRUE(clock.waits.empty());
    EXPECT_EQ(clock.sleeps.size(), 1u);
}

}  // namespace
}  // namespace Fennick::Platform
