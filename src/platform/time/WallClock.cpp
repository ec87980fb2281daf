#include "platform/time/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace {

bool fixedMode = false;
// Real mode: Now() = system local time + shift. Fixed mode: Now() = base + gameSeconds.
double shift = 0;
double base = 0;
// Game time is summed apart from the base: frame times added one by one onto a value near 1.7e9
// would each be rounded to its coarse step and drift, so 60 s of frames would not make 60 s.
double gameSeconds = 0;

double SystemLocalSeconds() {
    auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    double utc = std::chrono::duration<double>(sinceEpoch).count();
    std::time_t whole = static_cast<std::time_t>(std::floor(utc));
    std::tm local{};
    if (!localtime_r(&whole, &local)) return utc;
    return utc + static_cast<double>(local.tm_gmtoff);
}

}  // namespace

double WallClock::Now() {
    return fixedMode ? base + gameSeconds : SystemLocalSeconds() + shift;
}

void WallClock::UseRealClock() {
    fixedMode = false;
    shift = 0;
}

void WallClock::Set(double epochSeconds) {
    fixedMode = true;
    base = epochSeconds;
    gameSeconds = 0;
}

void WallClock::Advance(double seconds) {
    if (fixedMode)
        base += seconds;
    else
        shift += seconds;
}

void WallClock::AdvanceGameTime(double seconds) {
    if (fixedMode) gameSeconds += seconds;
}
