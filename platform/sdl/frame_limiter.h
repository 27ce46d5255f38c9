// Paces the frame loop: at most 60 frames a second (vsync does nothing offscreen or under some
// drivers), and between frames it sleeps until the engine has something due or input arrives.
// A picture due by itself (an animation's next one) is drawn on the next beat of a 30 Hz clock, so
// animations whose pictures fall close together share one frame instead of waking the loop each.
#pragma once

namespace Fennick::Platform {

// The operating system's time, behind an interface so a test can run the limiter on a fake clock.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    virtual double Now() = 0;  // seconds, monotonic
    virtual void Sleep(double seconds) = 0;
    // Returns true as soon as input arrives, false after maxSeconds without any.
    virtual bool WaitForInput(double maxSeconds) = 0;
};

class FrameLimiter {
public:
    static constexpr double DefaultMaxFps = 60.0;
    // Even with nothing due, the loop looks again this often, so nothing it cannot see stays stale.
    static constexpr double IdleWakeSeconds = 1.0;
    static constexpr double BeatSeconds = 1.0 / 30.0;

    explicit FrameLimiter(FrameClock& clock, double maxFps = DefaultMaxFps);

    // Called after a frame. dueSeconds: frame time from the frame's start until something changes
    // by itself (the engine's SecondsUntilDue; 0 for the next frame). Frames are at least one
    // nominal frame apart; a longer pause lasts to the first beat not before what is due, and
    // waits for input, which ends it at once. canIdle false
    // keeps frames coming at the nominal rate (offscreen runs, where no input ever arrives).
    void EndFrame(double dueSeconds, bool canIdle = true);
    // Seconds since the previous frame started.
    float NextDelta();
    // The last pause was cut short by input. The time that passed belongs to what was already
    // running, so the loop runs one frame without the input before the frame that takes it: what
    // the input starts begins at the moment it arrived instead of jumping by the whole pause.
    bool WokeByInput() const { return _wokeByInput; }

    int IdleWaits() const { return _idleWaits; }

private:
    FrameClock& _clock;
    double _minFrame;
    double _frameStart = 0;
    bool _started = false;
    bool _wokeByInput = false;
    int _idleWaits = 0;
};

}  // namespace Fennick::Platform
