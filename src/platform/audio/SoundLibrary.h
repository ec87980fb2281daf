// The game's sounds as data: `content/audio/sounds.json` describes every effect and music track for
// the synthesiser (the format is documented in docs/audio.md). Reading is strict — an unknown field,
// a value out of range or a malformed note is a fault named with its sound and field — and a fault
// only silences its own sound: the rest of the library loads and the game goes on.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/core/Registry.h"

struct SoundEntry {
    std::string name;
    bool isMusic = false;
    Synth::Sound sound;
    std::string error;  // why the description was rejected; empty when it is sound
    bool Broken() const { return !error.empty(); }
};

class SoundLibrary {
public:
    Synth::Mastering mastering;
    std::vector<SoundEntry> effects;  // in name order
    std::vector<SoundEntry> music;
    // Every fault found, each a complete sentence naming the sound and the field.
    std::vector<std::string> problems;

    static SoundLibrary Parse(const Json& root);
    // Reads and parses a file through the strict JSON reader; a missing or unreadable file is one problem.
    static SoundLibrary Load(const std::string& path);

    const SoundEntry* FindEffect(const std::string& name) const;
    const SoundEntry* FindMusic(const std::string& name) const;
    // Renders at the library's mastering targets; a broken entry renders empty (silent).
    Synth::Pcm Render(const SoundEntry& entry) const;
    // Equal for two entries that render the same samples (see Synth::Fingerprint).
    uint64_t Fingerprint(const SoundEntry& entry) const;

private:
    float LoudnessTarget(const SoundEntry& entry) const;
};
