/*
 * Keeps the typed digits in the labels themselves, with an index marking the next place. OK joins
 * the label texts and compares them with both spellings of the current time. After a wrong answer
 * input is locked until a delayed callback unlocks it and empties the places.
 */
#include "levels/Level98.h"

#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/WallClock.h"
#include "platform/ui/Label.h"
#include "puzzle/RightAnswer.h"
#include "puzzle/WrongAnswer.h"

namespace {

constexpr long SECONDS_PER_DAY = 86400;

// Hours (0 to 23) and minutes of the day at these local seconds, before 1970 too.
void TimeOfDay(double localSeconds, int& hours, int& minutes) {
    // Rounding down matters before 1970: -0.5 becomes -1 and so 23:59, where plain truncation
    // would give 0 and 00:00.
    long whole = static_cast<long>(std::floor(localSeconds));
    // The remainder of a negative number is negative in C++, so a day is added and the remainder
    // taken again: -60 becomes 86340, which is 23:59.
    long ofDay = ((whole % SECONDS_PER_DAY) + SECONDS_PER_DAY) % SECONDS_PER_DAY;
    hours = static_cast<int>(ofDay / 3600);
    minutes = static_cast<int>(ofDay / 60 % 60);
}

std::string FourDigits(int hours, int minutes) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d%02d", hours, minutes);
    return text;
}

}  // namespace

std::string Level98::TwentyFourHour(double localSeconds) {
    int hours, minutes;
    TimeOfDay(localSeconds, hours, minutes);
    return FourDigits(hours, minutes);
}

std::string Level98::TwelveHour(double localSeconds) {
    int hours, minutes;
    TimeOfDay(localSeconds, hours, minutes);
    // Midnight and noon both leave 0 and are written as 12, so 00:05 becomes 1205.
    int twelve = hours % 12;
    return FourDigits(twelve == 0 ? 12 : twelve, minutes);
}

void Level98::OnClick(int32_t number) {
    if (!interactable || index >= static_cast<int32_t>(texts.size())) return;  // later digits are ignored
    // A missing label still uses up its digit, because the index moves on either way.
    if (texts[index]) texts[index]->SetText(std::to_string(number));
    index += 1;
}

void Level98::Clear() {
    index = 0;
    for (const Handle<Label>& text : texts)
        if (text) text->SetText("");
}

std::string Level98::Entered() const {
    std::string entered;
    for (const Handle<Label>& text : texts)
        if (text) entered += text->GetText();
    // Places emptied by Clear add nothing, so a partly typed time is shorter than four characters
    // and matches neither spelling.
    return entered;
}

void Level98::OK() {
    if (!interactable) return;
    double now = WallClock::Now();  // the time when the player confirms, not when they typed
    std::string entered = Entered();
    if (entered == TwentyFourHour(now) || entered == TwelveHour(now)) {
        RightAnswer::ShowOn(this);
        return;
    }
    WrongAnswer::ShowOn(this);
    // Locked before the delay starts, so that digits and a second OK are ignored while the wrong
    // time is still showing.
    interactable = false;
    Invoke(
        [this] {
            interactable = true;
            Clear();
        },
        RESTORE_SECONDS);
}

DECLARE_COMPONENT(Level98) {
    t.Base<Component>();
    t.Field("texts", &Level98::texts);
    t.Field("index", &Level98::index);
    t.Field("interactable", &Level98::interactable);
    t.Method("OnClick", &Level98::OnClick);
    t.Method("Clear", &Level98::Clear);
    t.Method("OK", &Level98::OK);
}
