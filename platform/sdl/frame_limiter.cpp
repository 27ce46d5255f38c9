/*
 * Holds each frame to a minimum length measured from its start, which NextDelta records, then lets
 * an idle loop wait for input until the next change is due.
 */
#include "platform/sdl/frame_limiter.h"

#include <algorithm>
#include <cmath>

namespace Fennick::Platform {

namespace {
// Waits end on whole milliseconds: wake a little late rather than before what is due.
constexpr double WakeMargin = 0.001;
}  // namespace

FrameLimiter::FrameLimiter(FrameClock& clock, double maxFps) : _clock(clock), _minFrame(1.0 / maxFps) {}

void FrameLimiter::EndFrame(double dueSeconds, bool canIdle) {
    _wokeByInput = false;
    if (!_started) {
        _frameStart = _clock.Now();
        _started = true;
    }
    const double spent = _clock.Now() - _frameStart;
    if (spent < _minFrame) _clock.Sleep(_minFrame - spent);
    if (!canIdle) return;
    double wake = _frameStart + std::min(std::max(dueSeconds, 0.0) + WakeMargin, IdleWakeSeconds);
    // With a frame started at 10.0 and 0.05 due, 10.051 rounds up to beat 302, about 10.067. A
    // wait of IdleWakeSeconds or more has no picture to align, so it skips the beat.
    if (dueSeconds < IdleWakeSeconds) wake = std::ceil(wake / BeatSeconds) * BeatSeconds;
    const double wait = wake - _clock.Now();
    if (dueSeconds <= 0 || wait <= 0) return;
    ++_idleWaits;
    _wokeByInput = _clock.WaitForInput(wait);
}

float FrameLimiter::NextDelta() {
    const double now = _clock.Now();
    if (!_started) {
        _started = true;
        _frameStart = now;
        return static_cast<float>(_minFrame);
    }
    const double delta = now - _frameStart;
    _frameStart = now;
    return static_cast<float>(delta);
}

}  // namespace Fennick::Platform
