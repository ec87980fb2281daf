// The game's synthesiser: every sound of the game is made here from a small description (voices,
// envelopes, glides, filters), so nothing has to be recorded or shipped as audio.
//
// Output is 16-bit stereo PCM at 44100 Hz. Rendering masters each sound the same way:
//   1. the notes are mixed in floating point;
//   2. the mix is scaled so that its loudness (the RMS of its loudest 100 ms, see LoudnessDb)
//      meets the target, which gives every effect a similar loudness;
//   3. a soft limiter (a smoothed gain, never a hard clip) keeps peaks under the ceiling, and the
//      loudness is topped up again if the limiter took some away.
// A loop (loopLength > 0) is rendered as one period of its endless repetition: tails that run past
// the end are folded back onto the start, so the last sample flows into the first without a click.
// A loop is only ever scaled as a whole, so the fold stays seamless.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Synth {

constexpr int SAMPLE_RATE = 44100;
constexpr int CHANNELS = 2;
constexpr float SILENCE_DB = -200;  // what the measurements answer for digital silence
// Raise it with every change to what Render makes of a description: rendered sounds kept on disk
// carry it in their fingerprint, so a changed synthesiser never plays an old rendering.
constexpr uint32_t VERSION = 1;

enum class Wave { Sine, Triangle, Square, Noise };

struct Envelope {
    float attack = 0.005f;  // seconds from silence to full level
    float decay = 0.08f;    // seconds from full level down to the sustain level
    float sustain = 0.6f;   // level held until the gate ends (0..1)
    float release = 0.08f;  // seconds from the level at the gate's end to silence
};

// How a note sounds; the music's instruments are voices too.
struct Voice {
    Wave wave = Wave::Sine;
    Envelope envelope;
    float gain = 1;
    float pan = 0;         // -1 left .. 1 right, equal power
    float lowpass = 0;     // Hz at the note's start; 0: no low-pass
    float lowpassEnd = 0;  // Hz at the gate's end (an exponential sweep); 0: as lowpass
    int poles = 1;         // 1 or 2 one-pole sections: 2 muffles harder
    float highpass = 0;    // Hz; 0: none
    float hardness = 4;    // square only: 1 is nearly a sine, 20 nearly a hard square
};

struct Note {
    Voice voice;
    float pitch = 440;      // Hz; ignored by noise
    float pitchEnd = 0;     // Hz reached by an exponential glide; 0: steady pitch
    float glide = 0;        // seconds the glide takes; 0: the whole gate
    float start = 0;        // seconds from the start of the sound
    float duration = 0.1f;  // the gate: attack, decay and sustain; the release follows it
    uint32_t seed = 1;      // noise sequence, so a sound renders the same every time
};

struct Sound {
    std::vector<Note> notes;
    float level = 0;       // dB added to the loudness target
    float loopLength = 0;  // seconds; > 0 renders a seamless loop of exactly this length
};

// Targets shared by every sound, so that the effects match each other and the music sits below them.
struct Mastering {
    float effectLoudness = -20;  // dBFS
    float musicLoudness = -32;   // dBFS
    float peakLimit = -4;        // dBFS ceiling of every sound
};

struct Pcm {
    std::vector<int16_t> samples;  // interleaved left, right
    size_t Frames() const { return samples.size() / CHANNELS; }
    double Seconds() const { return static_cast<double>(Frames()) / SAMPLE_RATE; }
    bool Empty() const { return samples.empty(); }
};

// Mixes and masters a sound at a loudness target (dBFS) under a peak ceiling (dBFS). A sound with no
// notes, or one whose notes are all silent, renders empty.
Pcm Render(const Sound& sound, float loudnessDb, float peakLimitDb);

// Seconds from the sound's start to the end of its last release (its loop length for a loop).
float Length(const Sound& sound);
// The stereo frames Render gives a sound that is not silent.
size_t Frames(const Sound& sound);
// True when Render would give nothing, told from the description alone: there is no note, or no note
// has any gain (a voice with gain renders above the silence threshold however it is filtered).
bool IsSilent(const Sound& sound);
// A 64-bit hash of everything Render reads (the description, the targets and VERSION): equal
// fingerprints render equal samples.
uint64_t Fingerprint(const Sound& sound, float loudnessDb, float peakLimitDb);

// Highest sample of either channel, in dBFS.
float PeakDb(const Pcm& pcm);
// RMS over the loudest 100 ms window (the whole sound when shorter), both channels, in dBFS. A short
// window follows what the ear hears of a short effect better than an average over its silent tail.
float LoudnessDb(const Pcm& pcm);

// "A4" is 440 Hz; sharps "C#5" and flats "Eb3", octaves 0..9. False for anything else.
bool NoteFrequency(const std::string& name, float& hz);

}  // namespace Synth
