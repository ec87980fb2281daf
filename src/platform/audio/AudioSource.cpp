/*
 * Every way of playing ends in the two-argument PlayOneShot, which joins the volumes and names the
 * object for the audio service.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/Audio.h"

void AudioSource::OnStart() {
    if (playOnStart) Play();
}

void AudioSource::Play() {
    PlayOneShot(clip, 1);
}

void AudioSource::PlayOneShot(const std::string& clipName) {
    PlayOneShot(clipName, 1);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (clipName.empty()) return;  // a source whose clip the scene left unset is simply quiet
    // The product is not clamped here; PlayEffect does that. A source with no object is logged
    // under the service's own name.
    Audio::PlayEffect(clipName, volume * volumeScale, Object() ? Object()->Path() : Audio::EFFECTS_SOURCE);
}

DECLARE_COMPONENT(AudioSource) {
    t.Base<Component>();
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume);
    t.Field("playOnStart", &AudioSource::playOnStart);
    t.Method("Play", &AudioSource::Play);
    // The cast picks one overload, as the bare name would be ambiguous.
    t.Method("PlayOneShot",
             static_cast<void (AudioSource::*)(const std::string&)>(&AudioSource::PlayOneShot));
    t.Method("PlayOneShot",
             static_cast<void (AudioSource::*)(const std::string&, float)>(&AudioSource::PlayOneShot));
}
