// The game's music and sound-effect players: one app-wide service with static calls.
//
// Init reads `content/audio/sounds.json` and, unless headless, opens the audio device through
// SDL_mixer and has a worker thread make every sound (from the disk cache, or with the synthesiser)
// while the game starts; the first frame never waits for it. Headless, nothing is made that is not
// asked for. Without a device the game runs silent and behaves the same otherwise. Every play that
// the player would hear is logged in memory (headless too), which the automation driver's `sounds`
// command answers with; whether a sound is heard is told from its description, so the log does not
// depend on when a sound is ready.
//
// Switches: music and sound effects are switched on and off here. The service keeps no settings of
// its own: the game hands it a keeper (KeepSwitchesWith) that reads the stored states at Init and
// stores each change at once.
// - Music off stops the track; on starts the track last asked for again (a new, logged start).
// - Sound effects off silences what is playing and drops new effects: nothing is played or logged.
// - Asking for the track that is already playing lets it play on: a scene that starts the music on
//   every load does not restart it, and that is not logged as a new start.
// - A track started before the worker has made it is logged at once and heard once it is made.
// Before Init (and after Shutdown) nothing plays and nothing is logged.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/SoundLibrary.h"
#include "platform/core/Registry.h"

class Engine;

struct SoundPlay {
    long frame = 0;
    std::string name;
    float volume = 1;
    std::string source;  // the playing object's path, "effects" for the service's own, "music"
};

// Where the game keeps the two switches between runs. Any part left null: the switch starts on and
// its changes are not kept.
struct AudioSwitchKeeper {
    bool (*loadMusic)() = nullptr;
    void (*storeMusic)(bool) = nullptr;
    bool (*loadSound)() = nullptr;
    void (*storeSound)(bool) = nullptr;
};

class Audio {
public:
    Audio() = delete;

    static constexpr const char* EFFECTS_SOURCE = "effects";
    static constexpr const char* MUSIC_SOURCE = "music";

    static void KeepSwitchesWith(AudioSwitchKeeper keeper);

    // True when a device plays the sound; false when silent (headless, or no device could be opened).
    // Rendered sounds are kept in `cacheDir` across runs; an empty one keeps nothing on disk.
    static bool Init(const std::string& contentDir, bool headless, const std::string& cacheDir = "");
    // Call before SDL itself is shut down. The log of plays is kept for a last look.
    static void Shutdown();
    static bool IsInitialised();
    static bool HasDevice();
    // Plugs the service's end-of-frame work (starting music that has become ready, passing on the
    // worker's messages) into an engine.
    static void Attach(Engine& engine);
    static void Detach(Engine& engine);
    static void Update();

    // Volume 0..1 (clamped). An unknown name is warned about once; a sound whose description is
    // broken is silent (its fault was logged at Init).
    static void PlayEffect(const std::string& name, float volume = 1,
                           const std::string& source = EFFECTS_SOURCE);
    static void PlayMusic(const std::string& name);  // loops until stopped
    static void StopMusic();
    static std::string CurrentMusic();  // the track asked for, playing or switched off; "" when stopped
    static bool IsMusicPlaying();

    static void SetMusicEnabled(bool enabled);
    static bool IsMusicEnabled();
    static void SetSoundEnabled(bool enabled);
    static bool IsSoundEnabled();

    // The application went to the background (or came back): the device pauses, nothing is lost.
    static void SetPaused(bool paused);

    static const std::vector<SoundPlay>& Plays();
    // [{"frame","name","volume","source"}, ...] in the order played.
    static Json PlaysAsJson();

    static const SoundLibrary& Library();
    // The rendered sound of an effect (or, with music = true, a track), made now if it is not yet;
    // null when there is none.
    static const Synth::Pcm* Rendered(const std::string& name, bool music = false);
    // Sounds synthesised and sounds read from the disk cache since Init, and the seconds spent
    // synthesising.
    static int SynthesisedCount();
    static int ReadFromCacheCount();
    static double RenderSeconds();
};
