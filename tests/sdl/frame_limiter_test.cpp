// The loop draws at most 60 frames a second and, while nothing moves, waits for input.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/frame_limiter.h"

namespace Fennick::Platform {
namespace {

// The operating system's clock, replaced: time passes only when the limiter sleeps or waits,
// or when the test says a frame took its time.
struct FakeClock : FrameClock {
    double now = 100.0;
    std::vector<double> sleeps;
    std::vector<double> waits;
    double inputArrivesAfter = 0.25;
    double Now() override { return now; }
    void Sleep(double s) override {
        sleeps.push_back(s);
        now += s;
    }
    void WaitForInput(double maxSeconds) override {
        waits.push_back(maxSeconds);
        now += std::min(maxSeconds, inputArrivesAfter);
    }
};

TEST(FrameLimiter, BusyFramesArePacedToSixtyASecond) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.NextDelta();
    for (int i = 0; i < 10; ++i) {
        clock.now += 0.004;  // the frame's own work
        limiter.EndFrame(true);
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
    limiter.EndFrame(true);
    EXPECT_TRUE(clock.sleeps.empty());
    EXPECT_NEAR(limiter.NextDelta(), 0.05, 1e-6);
}

TEST(FrameLimiter, AStillScreenWaitsForInputAndTheNextFrameDoesNotJump) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.NextDelta();
    limiter.EndFrame(false);
    ASSERT_EQ(clock.waits.size(), 1u);
    EXPECT_EQ(clock.waits.front(), FrameLimiter::IdleWakeSeconds);
    EXPECT_EQ(limiter.IdleWaits(), 1);
    // A quarter second passed waiting; the frame that follows moves by one nominal frame.
    EXPECT_NEAR(limiter.NextDelta(), 1.0 / 60.0, 1e-6);
    clock.now += 0.002;
    limiter.EndFrame(true);
    EXPECT_NEAR(limiter.NextDelta(), 1.0 / 60.0, 1e-6);
}

TEST(FrameLimiter, OffscreenFramesKeepComingWhenIdle) {
    FakeClock clock;
    FrameLimiter limiter(clock);
    limiter.NextDelta();
    limiter.EndFrame(false, false);
    EXPECT_TRUE(clock.waits.empty());
    EXPECT_EQ(clock.sleeps.size(), 1u);
}

}  // namespace
}  // namespace Fennick::Platform
