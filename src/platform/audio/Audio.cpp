#include "platform/audio/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/audio/SoundClips.h"
#include "platform/audio/WavFile.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/time/Time.h"

namespace {

constexpr int MUSIC_CHANNEL = 0;  // reserved, so an effect never takes the music's channel
constexpr int EFFECT_CHANNELS = 16;
constexpr int EFFECT_GROUP = 1;
constexpr int DEVICE_BUFFER_FRAMES = 1024;  // about 23 ms: a tap is heard within two frames
constexpr int MUSIC_FADE_IN_MS = 400;
constexpr int MUSIC_FADE_OUT_MS = 250;

struct State {
    bool initialised = false;
    bool device = false;
    bool startedSdlAudio = false;
    bool deviceTakesOurSamples = false;  // the device plays 44100 Hz 16-bit stereo as it is
    AudioSwitchKeeper keeper;
    SoundClips clips;
    std::map<std::string, Mix_Chunk*> effectChunks, musicChunks;
    Mix_Music* stream = nullptr;  // the track streamed from its kept file
    std::string streamName;
    std::string musicName;
    bool musicPlaying = false;
    bool musicWaiting = false;  // started, but its samples are still being made
    bool musicEnabled = true;
    bool soundEnabled = true;
    std::vector<SoundPlay> plays;
    std::set<std::string> warned;
};

State& S() {
    static State state;
    return state;
}

void WarnOnce(const std::string& what, const std::string& name) {
    if (S().warned.insert(what + name).second) Log::Warn("audio: no ", what, " named '", name, "'");
}

// The worker's messages, in the main thread's log.
void PassOnMessages() {
    for (SoundClips::Message& m : S().clips.TakeMessages()) Log::Write(m.level, m.text);
}

// SDL_mixer plays our samples in place when the device took our format; otherwise it converts a
// WAVE copy to whatever the device settled on, so we never depend on getting exactly that.
Mix_Chunk* MakeChunk(const std::string& name, const Synth::Pcm& pcm) {
    Mix_Chunk* chunk = nullptr;
    if (S().deviceTakesOurSamples) {
        chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<int16_t*>(pcm.samples.data())),
                                  static_cast<Uint32>(pcm.samples.size() * sizeof(int16_t)));
    } else {
        std::vector<uint8_t> wav = WavFile::Encode(pcm);
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    }
    if (!chunk) Log::Warn("audio: the device cannot take '", name, "': ", Mix_GetError());
    return chunk;
}

// The device's chunk of a sound, made now from its samples (which are made now if need be); null
// when silent, or when `wait` is false and the samples are not made yet.
Mix_Chunk* ChunkOf(const std::string& name, bool music, bool wait) {
    State& s = S();
    auto& chunks = music ? s.musicChunks : s.effectChunks;
    if (auto it = chunks.find(name); it != chunks.end()) return it->second;
    if (!wait && !s.clips.IsReady(name, music)) return nullptr;
    const Synth::Pcm* pcm = s.clips.Get(name, music);
    PassOnMessages();
    Mix_Chunk* chunk = pcm && !pcm->Empty() ? MakeChunk(name, *pcm) : nullptr;
    chunks[name] = chunk;
    return chunk;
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
        // SDL's audio part stays up until the shutdown: stopping it now waits for its search for
        // devices to end, a stall in front of the window's first frame.
        Log::Warn("audio: no audio device (", Mix_GetError(), "); the game plays silent");
        return false;
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    s.deviceTakesOurSamples = Mix_QuerySpec(&frequency, &format, &channels) != 0 &&
                              frequency == Synth::SAMPLE_RATE && format == AUDIO_S16SYS &&
                              channels == Synth::CHANNELS;
    Mix_AllocateChannels(EFFECT_CHANNELS + 1);
    Mix_ReserveChannels(1);
    Mix_GroupChannels(MUSIC_CHANNEL + 1, EFFECT_CHANNELS, EFFECT_GROUP);
    return true;
}

void CloseMixer() {
    State& s = S();
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (s.stream) Mix_FreeMusic(s.stream);
    s.stream = nullptr;
    s.streamName.clear();
    for (auto* chunks : {&s.effectChunks, &s.musicChunks}) {
        for (auto& [name, chunk] : *chunks)
            if (chunk) Mix_FreeChunk(chunk);
        chunks->clear();
    }
    Mix_CloseAudio();
    s.device = false;
}

void CloseDevice() {
    State& s = S();
    if (s.device) CloseMixer();
    if (s.startedSdlAudio) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.startedSdlAudio = false;
}

void Record(const std::string& name, float volume, const std::string& source) {
    S().plays.push_back({Time::frame, name, volume, source});
}

// The stream of a track kept on disk, opened once; null when it plays from memory instead.
Mix_Music* StreamOf(const std::string& name) {
    State& s = S();
    if (s.stream && s.streamName == name) return s.stream;
    std::string file = s.clips.StreamFile(name);
    if (file.empty()) return nullptr;
    if (s.stream) {
        Mix_HaltMusic();
        Mix_FreeMusic(s.stream);
    }
    s.stream = Mix_LoadMUS(file.c_str());
    s.streamName = name;
    if (!s.stream)
        Log::Warn("audio: the device cannot stream '", name, "' from ", file, ": ", Mix_GetError());
    return s.stream;
}

// Starts the track once its samples are made; until then the track waits. A kept track streams
// from its file, so the long tune is never held in memory.
void SoundMusic() {
    State& s = S();
    s.musicWaiting = !s.clips.IsReady(s.musicName, true);
    if (s.musicWaiting) return;
    if (Mix_Music* stream = StreamOf(s.musicName)) {
        // Starting while the last start still fades out would wait for that fade: cut it short.
        if (Mix_FadingMusic() == MIX_FADING_OUT) Mix_HaltMusic();
        Mix_FadeInMusic(stream, -1, MUSIC_FADE_IN_MS);
        return;
    }
    if (Mix_Chunk* chunk = ChunkOf(s.musicName, true, false))
        Mix_FadeInChannel(MUSIC_CHANNEL, chunk, -1, MUSIC_FADE_IN_MS);
}

// Starts the track asked for; a broken or unknown one stays silent.
void StartMusic() {
    State& s = S();
    if (s.clips.IsSilent(s.musicName, true)) return;
    s.musicPlaying = true;
    if (s.device) SoundMusic();
    Record(s.musicName, 1, Audio::MUSIC_SOURCE);
}

void HaltMusic() {
    State& s = S();
    if (s.device) {
        Mix_FadeOutChannel(MUSIC_CHANNEL, MUSIC_FADE_OUT_MS);
        if (Mix_PlayingMusic()) Mix_FadeOutMusic(MUSIC_FADE_OUT_MS);
    }
    s.musicPlaying = false;
    s.musicWaiting = false;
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

bool LoadSwitch(bool (*load)()) {
    return load ? load() : true;
}

class AudioModule : public EngineModule {
public:
    void OnEndOfFrame() override { Audio::Update(); }
};

AudioModule& AudioModuleInstance() {
    static AudioModule module;
    return module;
}

}  // namespace

void Audio::KeepSwitchesWith(AudioSwitchKeeper keeper) {
    S().keeper = keeper;
}

bool Audio::Init(const std::string& contentDir, bool headless, const std::string& cacheDir) {
    if (S().initialised) Shutdown();
    State& s = S();
    s.plays.clear();
    s.warned.clear();
    s.musicName.clear();
    s.musicPlaying = false;
    s.musicWaiting = false;
    s.musicEnabled = LoadSwitch(s.keeper.loadMusic);
    s.soundEnabled = LoadSwitch(s.keeper.loadSound);
    const std::string path = contentDir + "/audio/sounds.json";
    SoundLibrary library = SoundLibrary::Load(path);
    for (const std::string& problem : library.problems) Log::Error("audio: ", path, ": ", problem);
    Log::Info("audio: ", library.effects.size(), " effects and ", library.music.size(), " music tracks");
    s.device = !headless && OpenDevice();
    s.clips.Load(std::move(library), cacheDir, s.device);
    if (s.device) s.clips.PrepareAllInBackground();  // headless: only what is asked for, when asked
    s.initialised = true;
    return s.device;
}

void Audio::Shutdown() {
    State& s = S();
    s.clips.StopWorker();
    CloseDevice();  // before the samples the chunks may play in place
    PassOnMessages();
    s.clips.Clear();
    s.musicName.clear();
    s.musicPlaying = false;
    s.musicWaiting = false;
    s.initialised = false;
}

bool Audio::IsInitialised() {
    return S().initialised;
}
bool Audio::HasDevice() {
    return S().device;
}

void Audio::Attach(Engine& engine) {
    engine.AddModule(&AudioModuleInstance());
}
void Audio::Detach(Engine& engine) {
    engine.RemoveModule(&AudioModuleInstance());
}

void Audio::Update() {
    State& s = S();
    if (!s.initialised) return;
    s.clips.MakeNextOnThisThread();  // only where no worker thread makes the sounds ahead
    PassOnMessages();
    if (s.musicWaiting && s.clips.IsReady(s.musicName, true)) SoundMusic();
}

void Audio::PlayEffect(const std::string& name, float volume, const std::string& source) {
    State& s = S();
    if (!s.initialised || !s.soundEnabled) return;
    if (!s.clips.Has(name, false)) return WarnOnce("sound", name);
    if (s.clips.IsSilent(name, false)) return;
    volume = std::isnan(volume) ? 0 : std::clamp(volume, 0.0f, 1.0f);
    if (s.device) {
        // An effect is short: one the worker has not got to yet is made here and now.
        if (Mix_Chunk* chunk = ChunkOf(name, false, true)) {
            int channel = EffectChannel();
            if (channel >= 0) {
                Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
                Mix_PlayChannel(channel, chunk, 0);
            }
        }
    }
    Record(name, volume, source);
}

void Audio::PlayMusic(const std::string& name) {
    State& s = S();
    if (!s.initialised) return;
    if (name == s.musicName && s.musicPlaying) return;
    if (!s.clips.Has(name, true)) WarnOnce("music", name);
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
    if (s.keeper.storeMusic) s.keeper.storeMusic(enabled);
    if (enabled == s.musicEnabled) return;
    s.musicEnabled = enabled;
    if (!s.initialised) return;
    if (!enabled)
        HaltMusic();
    else if (!s.musicName.empty())
        StartMusic();
}

bool Audio::IsMusicEnabled() {
    return S().initialised ? S().musicEnabled : LoadSwitch(S().keeper.loadMusic);
}

void Audio::SetSoundEnabled(bool enabled) {
    State& s = S();
    if (s.keeper.storeSound) s.keeper.storeSound(enabled);
    s.soundEnabled = enabled;
    if (!enabled && s.device) Mix_HaltGroup(EFFECT_GROUP);
}

bool Audio::IsSoundEnabled() {
    return S().initialised ? S().soundEnabled : LoadSwitch(S().keeper.loadSound);
}

void Audio::SetPaused(bool paused) {
    if (!S().device) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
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
    return S().clips.Library();
}

const Synth::Pcm* Audio::Rendered(const std::string& name, bool music) {
    const Synth::Pcm* pcm = S().clips.Get(name, music);
    PassOnMessages();
    return pcm;
}

int Audio::SynthesisedCount() {
    return S().clips.SynthesisedCount();
}
int Audio::ReadFromCacheCount() {
    return S().clips.ReadFromCacheCount();
}
double Audio::RenderSeconds() {
    return S().clips.SecondsSynthesising();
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
