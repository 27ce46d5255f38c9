#include "platform/sdl/frame_limiter.h"

namespace Fennick::Platform {

FrameLimiter::FrameLimiter(FrameClock& clock, double maxFps) : _clock(clock), _minFrame(1.0 / maxFps) {}

void FrameLimiter::EndFrame(bool busy, bool canIdle) {
    if (!_started) {
        _frameStart = _clock.Now();
        _started = true;
    }
    const double spent = _clock.Now() - _frameStart;
    if (spent < _minFrame) _clock.Sleep(_minFrame - spent);
    if (!busy && canIdle) {
        _clock.WaitForInput(IdleWakeSeconds);
        _waitedIdle = true;
        ++_idleWaits;
    }
}

float FrameLimiter::NextDelta() {
    const double now = _clock.Now();
    if (!_started) {
        _started = true;
        _frameStart = now;
        return static_cast<float>(_minFrame);
    }
    double delta = now - _frameStart;
    _frameStart = now;
    if (_waitedIdle) {
        _waitedIdle = false;
        delta = _minFrame;
    }
    return static_cast<float>(delta);
}

}  // namespace Fennick::Platform
