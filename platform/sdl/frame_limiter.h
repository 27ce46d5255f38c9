// Paces the frame loop: at most 60 frames a second (vsync does nothing offscreen or under some
// drivers), and while nothing moves, plays or animates, it waits for input instead of spinning.
#pragma once

namespace Fennick::Platform {

// The operating system's time, behind an interface so a test can run the limiter on a fake clock.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double Now() = 0;  // seconds, monotonic
    virtual void Sleep(double seconds) = 0;
    // Returns when input arrives or after at most maxSeconds.
    virtual void WaitForInput(double maxSeconds) = 0;
};

class FrameLimiter {
public:
    static constexpr double DefaultMaxFps = 60.0;
    // A still screen still draws now and then, so nothing the limiter cannot see stays stale.
    static constexpr double IdleWakeSeconds = 1.0;

    explicit FrameLimiter(FrameClock& clock, double maxFps = DefaultMaxFps);

    // Called after a frame was presented. busy: something needs the next frame (a tween, a task,
    // a video); otherwise the wait lasts until input arrives. canIdle false keeps frames coming
    // (offscreen runs, where no input ever arrives).
    void EndFrame(bool busy, bool canIdle = true);
    // Seconds since the previous frame started. After an idle wait the frame counts as one
    // nominal frame: nothing moved meanwhile, so the first frame of an animation does not jump.
    float NextDelta();

    int IdleWaits() const { return _idleWaits; }

private:
    FrameClock& _clock;
    double _minFrame;
    double _frameStart = 0;
    bool _started = false;
    bool _waitedIdle = false;
    int _idleWaits = 0;
};

}  // namespace Fennick::Platform
