// The frame-update clock: time of the current frame and its delta, in whole microseconds.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Fennick::Platform {

// Seconds until something is due when only input can change anything.
inline constexpr double NeverDue = std::numeric_limits<double>::infinity();

class Clock {
public:
    // Longest step a frame may take, so a stall does not teleport what moves.
    static constexpr float MaxDelta = 1.0f / 3.0f;

    void Advance(float dtSeconds) {
        const float dt = std::clamp(dtSeconds, 0.0f, MaxDelta);
        _deltaUs = static_cast<std::int64_t>(std::llround(static_cast<double>(dt) * 1e6));
        _timeUs += _deltaUs;
        ++_frame;
    }

    float DeltaTime() const { return static_cast<float>(static_cast<double>(_deltaUs) / 1e6); }
    double Time() const { return static_cast<double>(_timeUs) / 1e6; }
    std::int64_t TimeUs() const { return _timeUs; }
    std::uint64_t FrameCount() const { return _frame; }

private:
    std::int64_t _timeUs = 0;
    std::int64_t _deltaUs = 0;
    std::uint64_t _frame = 0;
};

}  // namespace Fennick::Platform
