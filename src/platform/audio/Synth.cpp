/*
 * Turns a sound description into 16-bit stereo samples, and also measures samples, hashes
 * descriptions and converts note names to frequencies. Render sizes a floating-point Mix with
 * Frames, lets RenderNote add the notes to it one after another, measures it with WindowRms and
 * hands it to Master and then Quantise. Each note has its own Oscillator, Sweep, Filter and
 * EnvelopeShape, advanced sample by sample, so notes share nothing but the Mix. Fingerprint walks
 * the same description without rendering it, so it has to cover whatever affects the samples.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <type_traits>

namespace Synth {
namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
constexpr size_t WINDOW_FRAMES = SAMPLE_RATE / 10;  // the 100 ms of LoudnessDb
constexpr float MIN_EDGE = 0.001f;                  // shortest attack or release: anything sharper clicks
constexpr double LIMITER_ATTACK = 0.002;            // seconds the gain needs to dip ahead of a peak
constexpr double LIMITER_RELEASE = 0.06;            // seconds it needs to recover after one
constexpr float CEILING_MARGIN_DB = 0.2f;           // room for rounding to 16 bits
constexpr double TOP_UP_TOLERANCE = 0.97;           // loudness the limiter may take before a top-up
constexpr int MAX_TOP_UPS = 3;
constexpr double FULL_SCALE = 32767.0;

float DbToGain(float db) {
    return std::pow(10.0f, db / 20.0f);
}
// Zero has no logarithm, so it answers the fixed silence value instead of minus infinity.
float GainToDb(double gain) {
    return gain > 0 ? static_cast<float>(20 * std::log10(gain)) : SILENCE_DB;
}

// Rounds to the nearest frame, so 0.08 s gives 3528; zero and negative times give 0, which keeps
// the conversion to an unsigned count valid.
size_t ToFrames(double seconds) {
    return seconds > 0 ? static_cast<size_t>(std::llround(seconds * SAMPLE_RATE)) : 0;
}

// Both channels must have the same length, because Frames looks at the left one only.
struct Mix {
    std::vector<float> left, right;
    bool loop = false;
    size_t Frames() const { return left.size(); }
};

// A value that moves exponentially from `from` to `to` over `frames` samples, then stays.
class Sweep {
public:
    Sweep(double from, double to, size_t frames) : value(from), target(to), left(frames) {
        // The logarithm needs two positive ends. With no frames, or an end at or below zero, step
        // stays 1 and the value sits at the target from the first call.
        step = (frames > 0 && from > 0 && to > 0 && from != to) ? std::exp(std::log(to / from) / frames) : 1;
        if (step == 1) value = to;
    }
    bool Moving() const { return left > 0 && step != 1; }
    double Next() {
        double now = value;
        if (left > 0 && step != 1) {
            value *= step;
            // Landing exactly on the target removes the rounding error gathered by the repeated
            // multiplication.
            if (--left == 0) value = target;
        }
        return now;
    }

private:
    double value, target, step = 1;
    size_t left;
};

class Oscillator {
public:
    explicit Oscillator(const Note& note)
        : wave(note.voice.wave),
          hardness(std::max(0.5f, note.voice.hardness)),
          noiseState(note.seed * 2 + 1) {
        // Divides out the value tanh reaches at the sine's crest, so the square peaks at 1
        // whatever its hardness. The floor of 0.5 on hardness keeps this from dividing by zero.
        hardnessNorm = 1 / std::tanh(hardness);
        // The triangle starts a quarter in, where it crosses zero, like the sine and the square.
        if (wave == Wave::Triangle) phase = 0.25;
    }
    float Next(double hz) {
        float out = Shape();
        phase += hz * (1.0 / SAMPLE_RATE);
        if (phase >= 1) phase -= 1;  // pitches stay far below the sample rate
        return out;
    }

private:
    float Shape() {
        switch (wave) {
            case Wave::Sine:
                return static_cast<float>(std::sin(TWO_PI * phase));
            case Wave::Triangle:
                return static_cast<float>(1 - 4 * std::fabs(phase - 0.5));
            // A saturated sine: square enough to buzz, round enough at the edges not to rasp.
            case Wave::Square:
                return std::tanh(hardness * static_cast<float>(std::sin(TWO_PI * phase))) * hardnessNorm;
            case Wave::Noise:
                return NextNoise();
        }
        return 0;
    }
    // PCG32 output step: the same noise for the same seed on every machine.
    float NextNoise() {
        uint64_t old = noiseState;
        noiseState = old * 6364136223846793005ULL + 1442695040888963407ULL;
        uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        uint32_t rot = static_cast<uint32_t>(old >> 59u);
        // The mask turns a shift by 32, undefined for a 32-bit value, into a shift by 0 when rot
        // is 0.
        uint32_t bits = (xorshifted >> rot) | (xorshifted << ((32 - rot) & 31));
        // Maps the full 32-bit range onto -1..1: 0 gives -1 and 4294967295 gives 1.
        return static_cast<float>(bits / 2147483647.5 - 1.0);
    }

    Wave wave;
    float hardness, hardnessNorm;
    double phase = 0;
    uint64_t noiseState;
};

// The fraction of the remaining distance to its input that a one-pole filter covers per sample: 0
// at 0 Hz, about 0.133 at 1000 Hz, and nearing 1 as the frequency rises.
double OnePoleCoefficient(double hz) {
    return 1 - std::exp(-TWO_PI * hz / SAMPLE_RATE);
}

// The voice's low-pass (one or two one-pole sections, optionally sweeping) and high-pass.
class Filter {
public:
    Filter(const Voice& v, size_t gateFrames)
        : cutoff(v.lowpass, v.lowpassEnd > 0 ? v.lowpassEnd : v.lowpass, gateFrames),
          lowpass(v.lowpass > 0),
          poles(std::clamp(v.poles, 1, 2)),
          highpass(v.highpass > 0) {
        // Taking the first cutoff here means a steady low-pass computes its coefficient, and the
        // exponential in it, only once.
        lowCoef = lowpass ? OnePoleCoefficient(cutoff.Next()) : 1;
        highCoef = highpass ? OnePoleCoefficient(v.highpass) : 0;
    }
    float Next(float x) {
        double y = x;
        if (lowpass) {
            if (cutoff.Moving()) lowCoef = OnePoleCoefficient(cutoff.Next());
            low1 += lowCoef * (y - low1);
            y = low1;
            if (poles == 2) {
                low2 += lowCoef * (y - low2);
                y = low2;
            }
        }
        if (highpass) {
            // The high-pass is a low-pass turned round: rumble follows the slow part of the
            // signal, which is then subtracted. It works on the output of the low-pass.
            rumble += highCoef * (y - rumble);
            y -= rumble;
        }
        return static_cast<float>(y);
    }

private:
    Sweep cutoff;
    bool lowpass;
    int poles;
    bool highpass;
    double lowCoef, highCoef;
    double low1 = 0, low2 = 0, rumble = 0;
};

// Brings an envelope into the range EnvelopeShape relies on: an attack above zero, which it
// divides by, and a sustain within 0..1. Length repeats the floor on the release, so the two must
// stay in step.
Envelope Edged(Envelope e) {
    e.attack = std::max(e.attack, MIN_EDGE);
    e.release = std::max(e.release, MIN_EDGE);
    e.decay = std::max(e.decay, 0.0f);
    e.sustain = std::clamp(e.sustain, 0.0f, 1.0f);
    return e;
}

// The envelope sample by sample: a linear attack, then decay and release on a squared curve, which
// falls quickly at first and lands softly, as a struck or plucked sound does.
class EnvelopeShape {
public:
    EnvelopeShape(const Envelope& envelope, size_t gateFrames)
        : e(Edged(envelope)),
          attackFrames(e.attack * SAMPLE_RATE),
          perAttackFrame(1 / attackFrames),
          perDecayFrame(e.decay > 0 ? 1 / (e.decay * SAMPLE_RATE) : 0),
          gate(gateFrames),
          release(std::max<size_t>(1, ToFrames(e.release))),
          endLevel(GateLevel(static_cast<double>(gateFrames))) {}

    size_t Frames() const { return gate + release; }
    float Level(size_t i) const {
        if (i < gate) return GateLevel(static_cast<double>(i));
        // u is 1 on the first release frame, so the release starts at exactly the level the gate
        // ended on, and it has shrunk to 1/release on the last.
        float u = 1 - static_cast<float>(i - gate) / static_cast<float>(release);
        return endLevel * u * u;
    }

private:
    // Level while the gate is open. With the default envelope, halfway through the decay u is 0.5
    // and the level is 0.6 + 0.4 * 0.25 = 0.7. A decay of 0 drops to the sustain level as soon as
    // the attack ends.
    float GateLevel(double frame) const {
        if (frame < attackFrames) return static_cast<float>(frame * perAttackFrame);
        double u = perDecayFrame > 0 ? 1 - (frame - attackFrames) * perDecayFrame : 0;
        if (u <= 0) return e.sustain;
        return static_cast<float>(e.sustain + (1 - e.sustain) * u * u);
    }

    Envelope e;
    double attackFrames, perAttackFrame, perDecayFrame;
    size_t gate, release;
    // Has to stay the last member: its initialiser calls GateLevel, which reads the envelope and
    // the rates declared above. A gate that closes during the attack leaves a partial level here;
    // 100 frames into an attack of 220.5 gives about 0.45.
    float endLevel;
};

// Adds one note to the mix without clearing what is there, so overlapping notes sum. The mix must
// already have its final length.
void RenderNote(const Note& note, Mix& mix) {
    const Voice& v = note.voice;
    const size_t begin = ToFrames(note.start);
    const size_t gate = std::max<size_t>(1, ToFrames(note.duration));
    const EnvelopeShape envelope(v.envelope, gate);
    // Maps pan -1..1 to an angle of 0..pi/2, so the squares of the two gains sum to 1 before
    // v.gain is applied. The centre gives about 0.707 on each side.
    const double angle = (std::clamp(v.pan, -1.0f, 1.0f) + 1) * std::numbers::pi / 4;
    const float toLeft = static_cast<float>(std::cos(angle)) * v.gain;
    const float toRight = static_cast<float>(std::sin(angle)) * v.gain;

    Oscillator osc(note);
    Filter filter(v, gate);
    Sweep pitch(note.pitch, note.pitchEnd > 0 ? note.pitchEnd : note.pitch,
                note.glide > 0 ? ToFrames(note.glide) : gate);
    const size_t frames = mix.Frames();
    for (size_t i = 0; i < envelope.Frames(); ++i) {
        size_t at = begin + i;
        if (at >= frames) {
            if (!mix.loop) break;
            // The remainder folds a tail onto the start as often as needed, even when a note is
            // longer than several periods of the loop.
            at %= frames;
        }
        // The envelope comes after the filter, so whatever the filter still holds fades out with
        // the note instead of being cut off at the end.
        float x = filter.Next(osc.Next(pitch.Next())) * envelope.Level(i);
        mix.left[at] += x * toLeft;
        mix.right[at] += x * toRight;
    }
}

// A loop's windows run on across its seam, as the ear hears them when it repeats.
double WindowRms(const Mix& mix) {
    const size_t n = mix.Frames();
    if (n == 0) return 0;
    const size_t w = std::min(WINDOW_FRAMES, n);
    const size_t span = mix.loop ? n + w - 1 : n;
    std::vector<double> sum(span + 1, 0.0);
    for (size_t k = 0; k < span; ++k) {
        size_t i = k % n;
        // The factor 0.5 averages the two channels, so a signal at 1 in both measures 1 and not 2.
        sum[k + 1] = sum[k] + 0.5 * (double(mix.left[i]) * mix.left[i] + double(mix.right[i]) * mix.right[i]);
    }
    double best = 0;
    for (size_t i = 0; i + w <= span; ++i) best = std::max(best, sum[i + w] - sum[i]);
    return std::sqrt(best / w);
}

double Peak(const Mix& mix) {
    double peak = 0;
    for (size_t i = 0; i < mix.Frames(); ++i)
        peak = std::max({peak, double(std::fabs(mix.left[i])), double(std::fabs(mix.right[i]))});
    return peak;
}

void Scale(Mix& mix, double gain) {
    for (size_t i = 0; i < mix.Frames(); ++i) {
        mix.left[i] = static_cast<float>(mix.left[i] * gain);
        mix.right[i] = static_cast<float>(mix.right[i] * gain);
    }
}

// A look-ahead limiter without the look-ahead delay: the whole sound is known, so the gain that each
// sample needs is computed first and then smoothed backwards (dipping ahead of a peak) and forwards
// (recovering after it). The smoothing only ever lowers the gain, so no peak passes the ceiling.
void Limit(Mix& mix, double ceiling) {
    const size_t n = mix.Frames();
    std::vector<double> gain(n, 1.0);
    bool needed = false;
    for (size_t i = 0; i < n; ++i) {
        // One gain serves both channels, taken from the louder, so limiting does not shift the
        // sound sideways.
        double peak = std::max(std::fabs(mix.left[i]), std::fabs(mix.right[i]));
        if (peak > ceiling) {
            gain[i] = ceiling / peak;
            needed = true;
        }
    }
    // Besides saving work, this return covers an empty mix, for which n - 1 below would wrap
    // round.
    if (!needed) return;
    const double attack = std::exp(-1 / (LIMITER_ATTACK * SAMPLE_RATE));
    const double release = std::exp(-1 / (LIMITER_RELEASE * SAMPLE_RATE));
    // Going backwards, the shortfall from 1 shrinks by the attack factor per sample. A peak that
    // needs a gain of 0.5 pulls the gain 88 samples (2 ms) earlier to about 0.82.
    for (size_t i = n - 1; i-- > 0;) gain[i] = std::min(gain[i], 1 - (1 - gain[i + 1]) * attack);
    for (size_t i = 1; i < n; ++i) gain[i] = std::min(gain[i], 1 - (1 - gain[i - 1]) * release);
    for (size_t i = 0; i < n; ++i) {
        mix.left[i] = static_cast<float>(mix.left[i] * gain[i]);
        mix.right[i] = static_cast<float>(mix.right[i] * gain[i]);
    }
}

// Expects a loudness above zero, which Render checks first. A loop whose peaks exceed the ceiling
// is turned down as a whole and may end below the target.
void Master(Mix& mix, double loudness, double target, double ceiling) {
    Scale(mix, target / loudness);
    if (mix.loop) {
        double peak = Peak(mix);
        if (peak > ceiling) Scale(mix, ceiling / peak);
        return;
    }
    Limit(mix, ceiling);
    for (int i = 0; i < MAX_TOP_UPS; ++i) {
        double now = WindowRms(mix);
        // 0.97 of the target is about 0.26 dB under it. Every top-up ends in Limit, so the ceiling
        // wins and a very peaky sound can stay quieter than the target after the last pass.
        if (now >= target * TOP_UP_TOLERANCE) break;
        Scale(mix, target / now);
        Limit(mix, ceiling);
    }
}

Pcm Quantise(const Mix& mix) {
    Pcm pcm;
    pcm.samples.resize(mix.Frames() * CHANNELS);
    auto to16 = [](float x) {
        // Scaling by 32767 on both sides keeps the range symmetric, so -32768 is not produced. The
        // cast truncates towards zero, hence the half step added away from zero.
        double scaled = std::clamp(x, -1.0f, 1.0f) * FULL_SCALE;
        return static_cast<int16_t>(scaled + (scaled < 0 ? -0.5 : 0.5));  // to the nearest step
    };
    for (size_t i = 0; i < mix.Frames(); ++i) {
        pcm.samples[2 * i] = to16(mix.left[i]);
        pcm.samples[2 * i + 1] = to16(mix.right[i]);
    }
    return pcm;
}

}  // namespace

float Length(const Sound& sound) {
    if (sound.loopLength > 0) return sound.loopLength;
    float end = 0;
    // Uses the same shortest release as Edged; without it the buffer would end before the release
    // that EnvelopeShape renders. A default note lasts 0.1 + 0.08 = 0.18 s, or 7938 frames.
    for (const Note& n : sound.notes)
        end = std::max(end, n.start + n.duration + std::max(n.voice.envelope.release, MIN_EDGE));
    return end;
}

size_t Frames(const Sound& sound) {
    return ToFrames(Length(sound));
}

bool IsSilent(const Sound& sound) {
    return Frames(sound) == 0 || std::none_of(sound.notes.begin(), sound.notes.end(),
                                              [](const Note& n) { return n.voice.gain > 0; });
}

namespace {

// FNV-1a over the values one by one (never over a struct's bytes, whose padding is undefined).
class Hasher {
public:
    template <class T>
    void Add(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) hash = (hash ^ b) * PRIME;
    }
    uint64_t Value() const { return hash; }

private:
    static constexpr uint64_t PRIME = 0x100000001b3ull;
    uint64_t hash = 0xcbf29ce484222325ull;
};

// A field added to Voice that changes the rendering must be added here too, or voices that differ
// only in it would share a fingerprint.
void AddVoice(Hasher& h, const Voice& v) {
    h.Add(static_cast<int>(v.wave));
    for (float f : {v.envelope.attack, v.envelope.decay, v.envelope.sustain, v.envelope.release, v.gain,
                    v.pan, v.lowpass, v.lowpassEnd, v.highpass, v.hardness})
        h.Add(f);
    h.Add(v.poles);
}

}  // namespace

uint64_t Fingerprint(const Sound& sound, float loudnessDb, float peakLimitDb) {
    Hasher h;
    h.Add(VERSION);
    h.Add(SAMPLE_RATE);
    h.Add(CHANNELS);
    for (float f : {loudnessDb, peakLimitDb, sound.level, sound.loopLength}) h.Add(f);
    // Hashing the count first marks how many notes follow in the stream of values.
    h.Add(sound.notes.size());
    for (const Note& n : sound.notes) {
        AddVoice(h, n.voice);
        for (float f : {n.pitch, n.pitchEnd, n.glide, n.start, n.duration}) h.Add(f);
        h.Add(n.seed);
    }
    return h.Value();
}

Pcm Render(const Sound& sound, float loudnessDb, float peakLimitDb) {
    const size_t frames = Frames(sound);
    if (frames == 0) return {};
    Mix mix{std::vector<float>(frames, 0.0f), std::vector<float>(frames, 0.0f), sound.loopLength > 0};
    for (const Note& note : sound.notes) RenderNote(note, mix);
    const double loudness = WindowRms(mix);
    // Master divides by this loudness, so a mix that is practically zero, for instance because no
    // note has gain, leaves here as an empty result.
    if (loudness < 1e-9) return {};
    // With a target of -20 dB, a level of 0 and a limit of -4 dB, the mix is scaled to an RMS of
    // 0.1 under a ceiling of about 0.617 (-4.2 dB).
    Master(mix, loudness, DbToGain(loudnessDb + sound.level), DbToGain(peakLimitDb - CEILING_MARGIN_DB));
    return Quantise(mix);
}

float PeakDb(const Pcm& pcm) {
    int peak = 0;
    // Widening to int first lets -32768 be negated without overflow.
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    return GainToDb(peak / FULL_SCALE);
}

float LoudnessDb(const Pcm& pcm) {
    // The mix is not marked as a loop, so a rendered loop is measured as played once, without the
    // windows across its seam that Render takes into account.
    Mix mix;
    mix.left.resize(pcm.Frames());
    mix.right.resize(pcm.Frames());
    for (size_t i = 0; i < pcm.Frames(); ++i) {
        mix.left[i] = static_cast<float>(pcm.samples[2 * i] / FULL_SCALE);
        mix.right[i] = static_cast<float>(pcm.samples[2 * i + 1] / FULL_SCALE);
    }
    return GainToDb(WindowRms(mix));
}

bool NoteFrequency(const std::string& name, float& hz) {
    // Semitones count from C because the octave number changes there.
    static constexpr int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = SEMITONES[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#' || name[at] == 'b') semitone += name[at++] == '#' ? 1 : -1;
    // The length test comes first, so a name such as "C#", with no octave digit, is refused before
    // a character past its end is looked at. On failure hz keeps its old value.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return false;
    // "A4" gives (4 + 1) * 12 + 9 = 69, the reference for 440 Hz, and "Eb3" gives 51, about 155.6
    // Hz. "Cb4" gives 59, the same pitch as "B3".
    int midi = (name[at] - '0' + 1) * 12 + semitone;
    hz = static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
    return true;
}

}  // namespace Synth
