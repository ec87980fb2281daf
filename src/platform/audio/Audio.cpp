#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <map>
#include <set>

#include "app/Prefs.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace {

constexpr int MUSIC_CHANNEL = 0;  // reserved, so an effect never takes the music's channel
constexpr int EFFECT_CHANNELS = 16;
constexpr int EFFECT_GROUP = 1;
constexpr int DEVICE_BUFFER_FRAMES = 1024;  // about 23 ms: a tap is heard within two frames
constexpr int MUSIC_FADE_IN_MS = 400;
constexpr int MUSIC_FADE_OUT_MS = 250;

struct Clip {
    Synth::Pcm pcm;
    Mix_Chunk* chunk = nullptr;
};

struct State {
    bool initialised = false;
    bool device = false;
    bool startedSdlAudio = false;
    SoundLibrary library;
    std::map<std::string, Clip> effects, music;
    std::string musicName;
    bool musicPlaying = false;
    bool musicEnabled = true;
    bool soundEnabled = true;
    std::vector<SoundPlay> plays;
    std::set<std::string> warned;
    double renderSeconds = 0;
};

State& S() {
    static State state;
    return state;
}

void WarnOnce(const std::string& what, const std::string& name) {
    if (S().warned.insert(what + name).second) Log::Warn("audio: no ", what, " named '", name, "'");
}

void RenderAll(const std::string& path) {
    State& s = S();
    auto started = std::chrono::steady_clock::now();
    s.library = SoundLibrary::Load(path);
    for (const std::string& problem : s.library.problems) Log::Error("audio: ", path, ": ", problem);
    for (const SoundEntry& e : s.library.effects) s.effects[e.name].pcm = s.library.Render(e);
    for (const SoundEntry& e : s.library.music) s.music[e.name].pcm = s.library.Render(e);
    s.renderSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    Log::Info("audio: ", s.effects.size(), " effects and ", s.music.size(), " music tracks rendered in ",
              std::lround(s.renderSeconds * 1000), " ms");
}

// SDL_mixer converts a WAVE to whatever format the device settled on, so we never depend on getting
// exactly 44100 Hz stereo.
void LoadChunks(std::map<std::string, Clip>& clips) {
    for (auto& [name, clip] : clips) {
        if (clip.pcm.Empty()) continue;
        std::vector<uint8_t> wav = WavFile::Encode(clip.pcm);
        clip.chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!clip.chunk) Log::Warn("audio: the device cannot take '", name, "': ", Mix_GetError());
    }
}

bool OpenDevice() {
    State& s = S();
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warn("audio: no audio system (", SDL_GetError(), "); the game plays silent");
            return false;
        }
        s.startedSdlAudio = true;
    }
    if (Mix_OpenAudio(Synth::SAMPLE_RATE, AUDIO_S16SYS, Synth::CHANNELS, DEVICE_BUFFER_FRAMES) != 0) {
        Log::Warn("audio: no audio device (", Mix_GetError(), "); the game plays silent");
        if (s.startedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s.startedSdlAudio = false;
        return false;
    }
    Mix_AllocateChannels(EFFECT_CHANNELS + 1);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(MUSIC_CHANNEL + 1, EFFECT_CHANNELS, EFFECT_GROUP);
    LoadChunks(s.effects);
    LoadChunks(s.music);
    return true;
}

void CloseDevice() {
    State& s = S();
    if (!s.device) return;
    Mix_HaltChannel(-1);
    for (auto* clips : {&s.effects, &s.music})
        for (auto& [name, clip] : *clips)
            if (clip.chunk) Mix_FreeChunk(clip.chunk);
    Mix_CloseAudio();
    if (s.startedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.startedSdlAudio = false;
    s.device = false;
}

void Record(const std::string& name, float volume, const std::string& source) {
    S().plays.push_back({Time::frame, name, volume, source});
}

// Starts the track asked for; a broken or unknown one stays silent.
void StartMusic() {
    State& s = S();
    auto it = s.music.find(s.musicName);
    if (it == s.music.end() || it->second.pcm.Empty()) return;
    if (s.device && it->second.chunk)
        Mix_FadeInChannel(MUSIC_CHANNEL, it->second.chunk, -1, MUSIC_FADE_IN_MS);
    s.musicPlaying = true;
    Record(s.musicName, 1, Audio::MUSIC_SOURCE);
}

void HaltMusic() {
    State& s = S();
    if (s.device) Mix_FadeOutChannel(MUSIC_CHANNEL, MUSIC_FADE_OUT_MS);
    s.musicPlaying = false;
}

// An idle effect channel, or else the one that has played longest: a new sound matters more.
int EffectChannel() {
    int channel = Mix_GroupAvailable(EFFECT_GROUP);
    if (channel < 0) {
        channel = Mix_GroupOldest(EFFECT_GROUP);
        if (channel >= 0) Mix_HaltChannel(channel);
    }
    return channel;
}

}  // namespace

bool Audio::Init(const std::string& contentDir, bool headless) {
    if (S().initialised) Shutdown();
    State& s = S();
    s.plays.clear();
    s.warned.clear();
    s.musicName.clear();
    s.musicPlaying = false;
    s.musicEnabled = Prefs::GetMusicEnabled();
    s.soundEnabled = Prefs::GetSoundEnabled();
    RenderAll(contentDir + "/audio/sounds.json");
    s.device = !headless && OpenDevice();
    s.initialised = true;
    return s.device;
}

void Audio::Shutdown() {
    State& s = S();
    CloseDevice();
    s.effects.clear();
    s.music.clear();
    s.library = SoundLibrary();
    s.musicName.clear();
    s.musicPlaying = false;
    s.initialised = false;
}

bool Audio::IsInitialised() {
    return S().initialised;
}
bool Audio::HasDevice() {
    return S().device;
}

void Audio::PlayEffect(const std::string& name, float volume, const std::string& source) {
    State& s = S();
    if (!s.initialised || !s.soundEnabled) return;
    auto it = s.effects.find(name);
    if (it == s.effects.end()) return WarnOnce("sound", name);
    if (it->second.pcm.Empty()) return;
    volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
    if (s.device && it->second.chunk) {
        int channel = EffectChannel();
        if (channel >= 0) {
            Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
            Mix_PlayChannel(channel, it->second.chunk, 0);
        }
    }
    Record(name, volume, source);
}

void Audio::PlayMusic(const std::string& name) {
    State& s = S();
    if (!s.initialised) return;
    if (name == s.musicName && s.musicPlaying) return;
    if (!s.music.count(name)) WarnOnce("music", name);
    if (s.musicPlaying) HaltMusic();
    s.musicName = name;
    if (s.musicEnabled) StartMusic();
}

void Audio::StopMusic() {
    HaltMusic();
    S().musicName.clear();
}

std::string Audio::CurrentMusic() {
    return S().musicName;
}
bool Audio::IsMusicPlaying() {
    return S().musicPlaying;
}

void Audio::SetMusicEnabled(bool enabled) {
    State& s = S();
    Prefs::SetMusicEnabled(enabled);
    if (enabled == s.musicEnabled) return;
    s.musicEnabled = enabled;
    if (!s.initialised) return;
    if (!enabled)
        HaltMusic();
    else if (!s.musicName.empty())
        StartMusic();
}

bool Audio::IsMusicEnabled() {
    return S().initialised ? S().musicEnabled : Prefs::GetMusicEnabled();
}

void Audio::SetSoundEnabled(bool enabled) {
    State& s = S();
    Prefs::SetSoundEnabled(enabled);
    s.soundEnabled = enabled;
    if (!enabled && s.device) Mix_HaltGroup(EFFECT_GROUP);
}

bool Audio::IsSoundEnabled() {
    return S().initialised ? S().soundEnabled : Prefs::GetSoundEnabled();
}

void Audio::SetPaused(bool paused) {
    if (!S().device) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

const std::vector<SoundPlay>& Audio::Plays() {
    return S().plays;
}

Json Audio::PlaysAsJson() {
    Json out = Json::array();
    for (const SoundPlay& p : S().plays)
        out.push_back({{"frame", p.frame},
                       {"name", p.name},
                       {"volume", registry_detail::WriteFloat(p.volume)},
                       {"source", p.source}});
    return out;
}

const SoundLibrary& Audio::Library() {
    return S().library;
}

const Synth::Pcm* Audio::Rendered(const std::string& name, bool music) {
    const auto& clips = music ? S().music : S().effects;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : &it->second.pcm;
}

double Audio::RenderSeconds() {
    return S().renderSeconds;
}

DECLARE_STATICS(Audio) {
    t.StaticProperty("musicEnabled", &Audio::IsMusicEnabled, &Audio::SetMusicEnabled);
    t.StaticProperty("soundEnabled", &Audio::IsSoundEnabled, &Audio::SetSoundEnabled);
    t.StaticProperty("music", &Audio::CurrentMusic);
    t.StaticProperty("musicPlaying", &Audio::IsMusicPlaying);
    t.StaticMethod(
        "PlayEffect", +[](const std::string& name) { Audio::PlayEffect(name); });
    t.StaticMethod(
        "PlayEffect", +[](const std::string& name, float volume) { Audio::PlayEffect(name, volume); });
    t.StaticMethod("PlayMusic", &Audio::PlayMusic);
    t.StaticMethod("StopMusic", &Audio::StopMusic);
}
