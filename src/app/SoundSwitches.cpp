// The menu switches of music and sound effects.
#include "app/ButtonMusic.h"
#include "app/ButtonSound.h"
#include "platform/audio/Audio.h"
#include "platform/core/Registry.h"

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

bool ButtonMusic::IsOn() const { return Audio::IsMusicEnabled(); }
void ButtonMusic::Switch(bool turnOn) { Audio::SetMusicEnabled(turnOn); }

bool ButtonSound::IsOn() const { return Audio::IsSoundEnabled(); }
void ButtonSound::Switch(bool turnOn) { Audio::SetSoundEnabled(turnOn); }

DECLARE_COMPONENT(SwitchButton) {
    t.Base<Component>();
    t.Field("on", &SwitchButton::on);
    t.Field("off", &SwitchButton::off);
    t.Method("UpdateUI", &SwitchButton::UpdateUI);
    t.Method("OnClick", &SwitchButton::OnClick);
}

DECLARE_COMPONENT(ButtonMusic) { t.Base<SwitchButton>(); }
DECLARE_COMPONENT(ButtonSound) { t.Base<SwitchButton>(); }
