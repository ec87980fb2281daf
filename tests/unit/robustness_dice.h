// What the robustness tests share besides the game process: their seeded generator and the
// environment knobs that turn a short CI run into a long one.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

// A positive number from the environment, or the fallback.
inline int EnvNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

// The tests' own generator (splitmix64), so a seed names the same run on every machine.
class Dice {
public:
    // The seed is mixed first: splitmix64 streams of nearby raw seeds are the same stream shifted.
    explicit Dice(uint64_t seed) : state(seed) { state = Next(); }
    uint64_t Next() {
        uint64_t z = (state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    long Below(long n) { return static_cast<long>(Next() % static_cast<uint64_t>(n)); }
    int Between(int low, int high) { return low + static_cast<int>(Below(high - low + 1)); }
    template <class T>
    const T& Pick(const std::vector<T>& from) {
        return from[Below(static_cast<long>(from.size()))];
    }

private:
    uint64_t state;
};
