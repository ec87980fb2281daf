// The game's one random generator: a seeded PCG32, so that a headless run with the same seed plays
// the same way on every machine. Floats are uniform in the closed range [a, b], integers in the
// half-open range [a, b), shuffles are uniform permutations.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class Random {
public:
    static void Seed(uint64_t seed);
    static uint32_t Next();
    static float Value();                   // [0, 1]
    static float Range(float a, float b);   // [a, b]
    static int Range(int a, int b);         // [a, b); a when the range is empty
    static uint32_t Below(uint32_t bound);  // [0, bound), without modulo bias

    template <class T>
    static void Shuffle(std::vector<T>& items) {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[Below(static_cast<uint32_t>(i))]);
    }
};
