// The game's music and sound-effect players: one app-wide service with static calls.
//
// Init renders every sound of `content/audio/sounds.json` with the synthesiser and, unless headless,
// opens the audio device through SDL_mixer; without a device the game runs silent and behaves the
// same otherwise. Every play that the player would hear is logged in memory (headless too), which
// the automation driver's `sounds` command answers with.
//
// Switches: music and sound effects are switched on and off here, and each switch is stored in the
// settings store at once (Prefs) and read back from it at Init.
// - Music off stops the track; on starts the track last asked for again (a new, logged start).
// - Sound effects off silences what is playing and drops new effects: nothing is played or logged.
// - Asking for the track that is already playing lets it play on: a scene that starts the music on
//   every load does not restart it, and that is not logged as a new start.
// Before Init (and after Shutdown) nothing plays and nothing is logged.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/SoundLibrary.h"
#include "platform/core/Registry.h"

struct SoundPlay {
    long frame = 0;
    std::string name;
    float volume = 1;
    std::string source;  // the playing object's path, "effects" for the service's own, "music"
};

class Audio {
public:
    Audio() = delete;

    static constexpr const char* EFFECTS_SOURCE = "effects";
    static constexpr const char* MUSIC_SOURCE = "music";

    // True when a device plays the sound; false when silent (headless, or no device could be opened).
    static bool Init(const std::string& contentDir, bool headless);
    // Call before SDL itself is shut down. The log of plays is kept for a last look.
    static void Shutdown();
    static bool IsInitialised();
    static bool HasDevice();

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
    // The rendered sound of an effect (or, with music = true, a track); null when there is none.
    static const Synth::Pcm* Rendered(const std::string& name, bool music = false);
    // Wall-clock seconds that Init spent rendering.
    static double RenderSeconds();
};
