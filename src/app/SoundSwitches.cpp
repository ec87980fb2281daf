// The menu switches of music and sound effects, and where their states are kept between runs.
#include "app/ButtonMusic.h"
#include "app/ButtonSound.h"
#include "app/Prefs.h"
#include "platform/audio/Audio.h"
#include "platform/core/Registry.h"

namespace {
// The audio service applies the switches; the player's settings keep them. Handed over before
// main runs, so the service reads the stored states whenever it starts, in the game and in tests.
const bool SWITCHES_KEPT = [] {
    Audio::KeepSwitchesWith(
        {&Prefs::GetMusicEnabled, &Prefs::SetMusicEnabled, &Prefs::GetSoundEnabled, &Prefs::SetSoundEnabled});
    return true;
}();
}  // namespace

void SwitchButton::UpdateUI() {
    bool isOn = IsOn();
    if (on) on->SetActive(isOn);
    if (off) off->SetActive(!isOn);
}

void SwitchButton::OnClick() {
    Switch(!IsOn());
    UpdateUI();
    Audio::PlayEffect("button");
}

bool ButtonMusic::IsOn() const {
    return Audio::IsMusicEnabled();
}
void ButtonMusic::Switch(bool turnOn) {
    Audio::SetMusicEnabled(turnOn);
}

bool ButtonSound::IsOn() const {
    return Audio::IsSoundEnabled();
}
void ButtonSound::Switch(bool turnOn) {
    Audio::SetSoundEnabled(turnOn);
}

DECLARE_COMPONENT(SwitchButton) {
    t.Base<Component>();
    t.Field("on", &SwitchButton::on);
    t.Field("off", &SwitchButton::off);
    t.Method("UpdateUI", &SwitchButton::UpdateUI);
    t.Method("OnClick", &SwitchButton::OnClick);
}

DECLARE_COMPONENT(ButtonMusic) {
    t.Base<SwitchButton>();
}
DECLARE_COMPONENT(ButtonSound) {
    t.Base<SwitchButton>();
}
