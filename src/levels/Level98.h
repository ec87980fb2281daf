// Level 98: type the time. The keypad fills the digit places left to right; OK reads the device's
// clock at that moment and takes the four digits as the hours and minutes on either a 24-hour or a
// 12-hour clock (13:05 is 1305 or 0105). A wrong time is shown for a second, then the places clear.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"

class Label;

class Level98 : public Component {
public:
    static constexpr float RESTORE_SECONDS = 1;

    // --- set in the level ---
    std::vector<Handle<Label>> texts;  // the digit places, in order

    // --- run-time state ---
    int32_t index = 0;
    bool interactable = true;

    void OnClick(int32_t number);
    void Clear();
    void OK();

    // The two ways of writing the time of day at `localSeconds` (seconds since 1970 in local time):
    // "HHmm" on a 24-hour clock and "hhmm" on a 12-hour clock (hours 01 to 12).
    static std::string TwentyFourHour(double localSeconds);
    static std::string TwelveHour(double localSeconds);

private:
    std::string Entered() const;
};
