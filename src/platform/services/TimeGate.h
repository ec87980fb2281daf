// A named, rate-limited action, such as an advertisement or a prompt; it rests on the store and the
// wall clock alone. The gate is open when the action was never recorded, or when at least `period` whole
// seconds have passed on the device's wall clock since it was last recorded. The gate only answers: callers
// record the action once it has really happened.
//
// The time stamp lives in the store under action + "_time", as the decimal text of the local epoch
// seconds. Installations that ran in a comma locale wrote a comma for the decimal point; that text
// still reads.
#pragma once

#include <cstdint>
#include <string>

class TimeGate {
public:
    static void Record(const std::string& action);
    static bool Available(const std::string& action, int32_t period);

    // The stored text for a moment, and back (0 for an empty or unreadable text, logged when unreadable).
    static std::string FormatTime(double epochSeconds);
    static double ParseTime(const std::string& text);
};
