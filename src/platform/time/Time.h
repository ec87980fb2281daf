// Game time counts in whole ticks of 1/600 s, so that the 60 Hz frame (10 ticks), the 0.02 s physics
// step (12 ticks) and the game's fixed durations are exact and nothing drifts through float sums.
#pragma once

#include <cmath>
#include <cstdint>

using Ticks = int64_t;

constexpr Ticks TICKS_PER_SECOND = 600;
constexpr Ticks FRAME_TICKS = 10;         // one frame at 60 frames per second
constexpr Ticks PHYSICS_STEP_TICKS = 12;  // 0.02 s

// A duration in ticks, rounded up to the next whole tick; a float that is meant to be whole (0.05 s
// is 30 ticks, not 30.0000004) stays whole. Negative durations are zero.
inline Ticks SecondsToTicks(double seconds) {
    if (!(seconds > 0)) return 0;
    double exact = seconds * TICKS_PER_SECOND;
    double nearest = std::round(exact);
    if (std::fabs(exact - nearest) < 1e-3) return static_cast<Ticks>(nearest);
    return static_cast<Ticks>(std::ceil(exact));
}

inline double TicksToSeconds(Ticks t) {
    return static_cast<double>(t) / TICKS_PER_SECOND;
}

// The clock the game's code reads. The engine sets it at the start of every frame and physics step.
struct Time {
    static inline Ticks now = 0;        // game time of the current frame
    static inline long frame = 0;       // frames run since the engine started
    static inline float deltaTime = 0;  // seconds since the previous frame
    static inline float fixedDeltaTime = 0.02f;
    static float Seconds() { return static_cast<float>(TicksToSeconds(now)); }
};
