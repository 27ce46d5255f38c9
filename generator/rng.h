// A small random source whose draws are the same on every platform and standard library, so a
// seed (a date for the daily puzzle) gives every player the same levels.
#pragma once

#include <cstdint>

namespace Fennick::Generator {

class Rng {
public:
    explicit Rng(std::uint64_t seed) : _state(seed) {}

    std::uint64_t Next() {
        // SplitMix64.
        std::uint64_t z = (_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    // From 0 to n - 1; 0 when n is 0 or below.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // From lo to hi inclusive.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    // True with the chance percent / 100.
    bool Percent(int percent) { return Below(100) < percent; }

private:
    std::uint64_t _state;
};

}  // namespace Fennick::Generator
