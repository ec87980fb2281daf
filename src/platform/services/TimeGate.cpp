#include "platform/services/TimeGate.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/store/Store.h"
#include "platform/time/WallClock.h"

namespace {

std::string KeyOf(const std::string& action) {
    return action + "_time";
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::string Trimmed(const std::string& text) {
    auto first = std::find_if_not(text.begin(), text.end(), IsSpace);
    auto last = std::find_if_not(text.rbegin(), text.rend(), IsSpace).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace

std::string TimeGate::FormatTime(double epochSeconds) {
    // The shortest digits that read back to the same double, whatever the locale, in plain decimal
    // ("1700000000", not "1.7e+09") as older installations wrote them.
    char buffer[64];
    std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, epochSeconds, std::chars_format::fixed);
    if (written.ec != std::errc()) written = std::to_chars(buffer, buffer + sizeof buffer, epochSeconds);
    return written.ec == std::errc() ? std::string(buffer, written.ptr) : "0";
}

double TimeGate::ParseTime(const std::string& text) {
    std::string number = Trimmed(text);
    if (number.empty()) return 0;
    std::replace(number.begin(), number.end(), ',', '.');
    double value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Infinities and NaN would make every elapsed time meaningless: they count as unreadable too.
    if (ec != std::errc() || end != number.data() + number.size() || !std::isfinite(value)) {
        Log::Warn("time gate: unreadable time stamp \"", text, "\"; counting it as 0");
        return 0;
    }
    return value;
}

void TimeGate::Record(const std::string& action) {
    Store::SetString(KeyOf(action), FormatTime(WallClock::Now()));
}

bool TimeGate::Available(const std::string& action, int32_t period) {
    std::string key = KeyOf(action);
    if (!Store::HasKey(key)) return true;
    double elapsed = WallClock::Now() - ParseTime(Store::GetString(key, ""));
    // Whole seconds, truncated toward zero; compared as doubles so no huge value overflows an integer.
    return std::trunc(elapsed) >= static_cast<double>(period);
}
