// The music and sound switches of the menus (ButtonMusic, ButtonSound).
#include "app/ButtonMusic.h"
#include "app/ButtonSound.h"
#include "platform/audio/Audio.h"
#include "platform/core/Registry.h"

namespace {
void ShowState(const Handle<GameObject>& on, const Handle<GameObject>& off, bool enabled) {
    if (on) on->SetActive(enabled);
    if (off) off->SetActive(!enabled);
}
}  // namespace

void ButtonMusic::UpdateUI() { ShowState(on, off, Audio::IsMusicEnabled()); }

void ButtonMusic::OnClick() {
    Audio::SetMusicEnabled(!Audio::IsMusicEnabled());
    UpdateUI();
    Audio::PlayEffect("button");
}

void ButtonSound::UpdateUI() { ShowState(on, off, Audio::IsSoundEnabled()); }

void ButtonSound::OnClick() {
    Audio::SetSoundEnabled(!Audio::IsSoundEnabled());
    UpdateUI();
    Audio::PlayEffect("button");
}

DECLARE_COMPONENT(ButtonMusic) {
    t.Base<Component>();
    t.Field("on", &ButtonMusic::on);
    t.Field("off", &ButtonMusic::off);
    t.Method("UpdateUI", &ButtonMusic::UpdateUI);
    t.Method("OnClick", &ButtonMusic::OnClick);
}

DECLARE_COMPONENT(ButtonSound) {
    t.Base<Component>();
    t.Field("on", &ButtonSound::on);
    t.Field("off", &ButtonSound::off);
    t.Method("UpdateUI", &ButtonSound::UpdateUI);
    t.Method("OnClick", &ButtonSound::OnClick);
}
