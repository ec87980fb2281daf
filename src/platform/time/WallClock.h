// The device's wall clock as the game reads it: seconds since 1970-01-01 00:00:00 in LOCAL time (the
// UTC epoch seconds plus the local UTC offset), with fractions. Time gates and the time of day read it.
//
// Two modes. Real (the default): the system clock, shifted by whatever Advance added. Fixed (after
// Set): the clock stands at the set value and moves only by Advance and by game time, which the
// engine feeds in every frame; a scripted run with a given start time thus sees the same clock on
// every run.
#pragma once

class WallClock {
public:
    static double Now();
    // Back to the system clock, with no shift.
    static void UseRealClock();
    // Fixes the clock at `epochSeconds`; from then on it moves only by Advance and AdvanceGameTime.
    static void Set(double epochSeconds);
    // Moves the clock by `seconds` (negative: back) in either mode, without game time passing.
    static void Advance(double seconds);
    // Called by the engine every frame with the frame time; moves a fixed clock, ignored otherwise.
    static void AdvanceGameTime(double seconds);
};
