/*
 * Draws come from one 64-bit state shared by all callers, so a repeatable run needs the same seed
 * and the same order of calls.
 */
#include "platform/time/Random.h"

#include <algorithm>

namespace {
uint64_t state = 0;
constexpr uint64_t MULTIPLIER = 6364136223846793005ULL;
constexpr uint64_t INCREMENT = 1442695040888963407ULL;
}  // namespace

void Random::Seed(uint64_t seed) {
    state = 0;
    Next();
    state += seed;
    Next();
}

uint32_t Random::Next() {
    uint64_t old = state;
    state = old * MULTIPLIER + INCREMENT;
    uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // The top five bits of the old state give a rotation of 0 to 31; the mask turns the shift by
    // 32 at rot 0 into 0, as shifting by the full width is undefined.
    return (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
}

float Random::Value() {
    return static_cast<float>(Next() / 4294967295.0);
}

float Random::Range(float a, float b) {
    double v = a + (static_cast<double>(b) - a) * (Next() / 4294967295.0);
    return std::clamp(static_cast<float>(v), std::min(a, b), std::max(a, b));
}

uint32_t Random::Below(uint32_t bound) {
    if (bound <= 1) return 0;
    // For bound 6 this is 4, leaving 4294967292 values, a multiple of 6.
    uint32_t threshold = (0u - bound) % bound;  // rejects the few values that would bias the result
    while (true) {
        uint32_t r = Next();
        if (r >= threshold) return r % bound;
    }
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    return a + static_cast<int>(Below(static_cast<uint32_t>(static_cast<int64_t>(b) - a)));
}
