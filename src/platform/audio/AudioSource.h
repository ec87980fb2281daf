// A sound source on an object: plays effects by name through the audio service, so the log of
// plays names the object (its path) that made each sound. Muted, like every effect, while sound
// effects are switched off.
//
//   {"type": "AudioSource", "clip": "vent", "volume": 0.8}
//
// `volume` is the source's own level; a one-shot's volume scales it (0.5 on a 0.8 source is 0.4).
#pragma once

#include <string>

#include "platform/core/Component.h"

class AudioSource : public Component {
public:
    std::string clip;  // effect name in content/audio/sounds.json
    float volume = 1;
    bool playOnStart = false;

    void OnStart() override;

    void Play();
    void PlayOneShot(const std::string& clipName);
    void PlayOneShot(const std::string& clipName, float volumeScale);
};
