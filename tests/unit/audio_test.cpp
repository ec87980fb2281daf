// The synthesiser, the game's own sound descriptions, the strict reading of broken ones, and the
// audio service: its log of plays, its sources and its stored switches.
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "EngineFixture.h"
#include "app/demo/DemoComponents.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"
#include "platform/core/JsonFile.h"
#include "platform/store/Store.h"

namespace fs = std::filesystem;

namespace {

// The names the suite looks up among the rendered sounds. An effect added to the sound file gets
// no loudness or length check until its name stands here too, and a name here with no effect in
// the file fails the suite.
const char* const GAME_EFFECTS[] = {"button", "right",   "wrong",  "win",  "step", "kill",
                                    "vent",   "alarm",   "report", "vote", "pop",  "whoosh",
                                    "eject",  "victory", "defeat", "key",  "page"};

// Measurements written out here again, plainly, so the checks do not lean on the code they check.
double SampleValue(const Synth::Pcm& pcm, size_t frame, int channel) {
    // Samples lie interleaved, left then right, so frame 3 of channel 1 is samples[7]. Dividing by
    // 32767 puts the largest positive sample at exactly 1.0.
    return pcm.samples[2 * frame + channel] / 32767.0;
}

// Takes the largest sample of both channels in dB below full scale. Widening to int first matters
// for -32768, whose absolute value does not fit in 16 bits. The floor of 1 keeps the logarithm
// finite: pure silence reads about -90 dB.
double PeakDbOf(const Synth::Pcm& pcm) {
    int peak = 0;
    for (int16_t s : pcm.samples) peak = std::max(peak, std::abs(int(s)));
    return 20 * std::log10(std::max(peak, 1) / 32767.0);
}

// RMS of the loudest 100 ms (or of the whole sound when it is shorter).
double LoudestWindowDb(const Synth::Pcm& pcm) {
    // 4410 frames are 100 ms at 44100 Hz. The sound needs at least one frame, because the window
    // length divides the sum at the end.
    const size_t n = pcm.Frames(), w = std::min<size_t>(4410, n);
    double sum = 0, best = 0;
    for (size_t i = 0; i < n; ++i) {
        // A running sum avoids adding up the whole window at every frame: the new frame goes in
        // and the one that is w frames old comes out. The factor 0.5 averages the two channels, so
        // a sound equally loud on both sides reads the same as one side alone.
        sum += 0.5 * (std::pow(SampleValue(pcm, i, 0), 2) + std::pow(SampleValue(pcm, i, 1), 2));
        if (i >= w)
            sum -= 0.5 * (std::pow(SampleValue(pcm, i - w, 0), 2) + std::pow(SampleValue(pcm, i - w, 1), 2));
        // Partly filled windows are not compared. With w = 4410 the first candidate is at i =
        // 4409, and from i = 4410 on one frame has been dropped before the comparison.
        if (i + 1 >= w) best = std::max(best, sum);
    }
    // The value is a mean of squares, hence 10 rather than 20 times the logarithm. The floor of
    // 1e-20 makes silence read -200 dB instead of minus infinity.
    return 10 * std::log10(std::max(best / w, 1e-20));
}

// Zero crossings per second of the left channel between two times: twice the pitch of a plain tone.
double CrossingsPerSecond(const Synth::Pcm& pcm, double from, double to) {
    // Times are cut down to whole frames. The caller must keep the end time within the sound, as
    // the loop reads every frame up to it without a bounds check.
    size_t a = size_t(from * Synth::SAMPLE_RATE), b = size_t(to * Synth::SAMPLE_RATE);
    int crossings = 0;
    // Starts one frame late because each frame is compared with the one before. Zero counts as
    // positive, so a wave that touches zero and turns back up from below still counts twice. A 440
    // Hz sine gives about 880 per second.
    for (size_t i = a + 1; i < b; ++i)
        if ((SampleValue(pcm, i - 1, 0) < 0) != (SampleValue(pcm, i, 0) < 0)) ++crossings;
    return crossings / (to - from);
}

// Sets the four values the tests vary most and leaves the rest of the note at its defaults. Tests
// change gain, envelope or filter on the returned copy.
Synth::Note Tone(Synth::Wave wave, float pitch, float start, float duration) {
    Synth::Note n;
    n.voice.wave = wave;
    n.pitch = pitch;
    n.start = start;
    n.duration = duration;
    return n;
}

// ---------------------------------------------------------------------------------------------
// The synthesiser on sounds built in code.

TEST(SynthTest, NoteNamesGiveEqualTemperedPitches) {
    // Covers a natural, a sharp, a flat and both ends of the range. C4 is nine semitones below A4:
    // 440 * 2^(-9/12) = 261.626.
    const std::pair<const char*, float> good[] = {{"A4", 440.0f},    {"C4", 261.626f}, {"C#5", 554.365f},
                                                  {"Eb3", 155.563f}, {"A0", 27.5f},    {"B9", 15804.3f}};
    for (auto [name, hz] : good) {
        float got = 0;
        // The tolerance is relative, 0.044 Hz at A4 and about 1.6 Hz at B9. That is far less than
        // a semitone, which is a step of about 6 percent, so a name read one semitone off cannot
        // pass.
        ASSERT_TRUE(Synth::NoteFrequency(name, got)) << name;
        EXPECT_NEAR(got, hz, hz * 1e-4) << name;
    }
    // In turn: nothing at all, no octave, a letter past G, a small letter, a two-digit octave, a
    // double sharp, the octave first, and a flat without an octave.
    for (const char* bad : {"", "A", "H4", "a4", "A10", "C##4", "4A", "Bb"}) {
        float got = 0;
        EXPECT_FALSE(Synth::NoteFrequency(bad, got)) << bad;
    }
}

TEST(SynthTest, GlideMovesThePitchAndLowPassDullsNoise) {
    Synth::Sound glide;
    Synth::Note n = Tone(Synth::Wave::Sine, 200, 0, 1.0f);
    // From 200 to 800 Hz is two octaves in one second, which is where the base 4 in the formula
    // below comes from.
    n.pitchEnd = 800;
    n.voice.envelope = {0.01f, 0, 1, 0.05f};
    glide.notes = {n};
    // The two numbers after the sound are the target loudness and the peak ceiling, both in dB.
    Synth::Pcm pcm = Synth::Render(glide, -20, -4);
    // An exponential glide: the mean pitch over [a, b] is 200 * (4^b - 4^a) / ((b - a) ln 4).
    auto meanPitch = [](double a, double b) {
        return 200 * (std::pow(4, b) - std::pow(4, a)) / ((b - a) * std::log(4));
    };
    // Between 0.01 and 0.06 s the mean pitch is about 210 Hz, so some 420 crossings per second are
    // expected; the last 50 ms average about 773 Hz, or 1546 crossings. One crossing more or less
    // in a 50 ms window shifts the rate by 20, so the tolerance of 30 allows for where the window
    // happens to cut the wave.
    EXPECT_NEAR(CrossingsPerSecond(pcm, 0.01, 0.06), 2 * meanPitch(0.01, 0.06), 30);
    EXPECT_NEAR(CrossingsPerSecond(pcm, 0.95, 1.0), 2 * meanPitch(0.95, 1.0), 30);

    // The mean step between samples against the RMS: white noise jumps about, filtered noise wanders.
    auto roughness = [](const Synth::Pcm& p) {
        double steps = 0, energy = 0;
        for (size_t i = 1; i < p.Frames(); ++i) {
            steps += std::fabs(SampleValue(p, i, 0) - SampleValue(p, i - 1, 0));
            energy += SampleValue(p, i, 0) * SampleValue(p, i, 0);
        }
        // Dividing by the RMS takes the level out of the measure. Without it, a difference in gain
        // between the two renders would look like a difference in tone.
        return steps / p.Frames() / std::sqrt(energy / p.Frames());
    };
    Synth::Sound bright, dull;
    bright.notes = {Tone(Synth::Wave::Noise, 0, 0, 0.3f)};
    // The dull sound is a copy of the bright one, so the filter settings are the sole difference
    // between them.
    dull.notes = bright.notes;
    dull.notes[0].voice.lowpass = 300;
    dull.notes[0].voice.poles = 2;
    EXPECT_GT(roughness(Synth::Render(bright, -20, -4)), 5 * roughness(Synth::Render(dull, -20, -4)));
}

TEST(SynthTest, RenderingIsRepeatableAndSilenceRendersNothing) {
    Synth::Sound sound;
    sound.notes = {Tone(Synth::Wave::Noise, 0, 0, 0.1f), Tone(Synth::Wave::Square, 330, 0.05f, 0.1f)};
    // Compares every sample, with a noise note among them, so noise drawn from a random source
    // that moves on between renders would fail here.
    EXPECT_EQ(Synth::Render(sound, -20, -4).samples, Synth::Render(sound, -20, -4).samples);

    // Silence has no level that could be scaled up to the target, so a sound with all gains at
    // zero must come back with no frames at all, not as a buffer of zeros. A sound without notes
    // behaves the same.
    Synth::Sound mute = sound;
    for (auto& note : mute.notes) note.voice.gain = 0;
    EXPECT_TRUE(Synth::Render(mute, -20, -4).Empty());
    EXPECT_TRUE(Synth::Render(Synth::Sound{}, -20, -4).Empty());
}

// A loud target with a spiky sound must be pulled under the ceiling by the limiter, and a dense
// sound must still reach its loudness after the limiter has worked on it.
TEST(SynthTest, LimiterKeepsPeaksUnderTheCeilingAndTheLoudnessUp) {
    struct Case {
        const char* what;
        Synth::Sound sound;
        float loudness, ceiling;
        // False where the case checks the ceiling alone.
        bool reachesLoudness;
    };
    Synth::Sound spiky;
    // A 2 ms burst of noise at gain 4, then a tone at gain 0.05 that is 80 times, or about 38 dB,
    // weaker. Scaling by the burst's peak alone would leave the tone very faint.
    spiky.notes = {Tone(Synth::Wave::Noise, 0, 0, 0.002f), Tone(Synth::Wave::Sine, 300, 0.01f, 0.4f)};
    spiky.notes[0].voice.gain = 4;
    spiky.notes[1].voice.gain = 0.05f;
    Synth::Sound clicked = spiky;  // the click is squashed, and the tone brought up to the target after it
    // Keeps the noise burst and replaces the tone with a square wave. A square wave's RMS lies
    // close to its peak, so -9 dB of loudness fits under a -6 dB ceiling and can be demanded of
    // this case.
    clicked.notes[1] = Tone(Synth::Wave::Square, 220, 0.01f, 0.5f);
    clicked.notes[1].voice.hardness = 12;
    clicked.notes[1].voice.gain = 0.3f;
    for (const Case& c : {Case{"spiky", spiky, -10, -6, false}, Case{"clicked", clicked, -9, -6, true}}) {
        Synth::Pcm pcm = Synth::Render(c.sound, c.loudness, c.ceiling);
        // No tolerance here: rounding to 16 bits must not carry a peak over the ceiling either.
        EXPECT_LE(PeakDbOf(pcm), c.ceiling) << c.what;
        if (c.reachesLoudness) {
            EXPECT_NEAR(LoudestWindowDb(pcm), c.loudness, 0.5) << c.what;
        }
    }
}

// Notes that ring past the end of a loop come back at its start: the loop passes from its end to its
// start exactly as the tune played twice in a row passes through its middle. (Times here are whole
// numbers of samples, so the two renders place every note on the same sample.)
TEST(SynthTest, LoopJoinsAsTheTuneGoesOn) {
    Synth::Sound once;
    once.loopLength = 1.0f;
    for (int i = 0; i < 4; ++i) {
        Synth::Note n =
            Tone(i % 2 ? Synth::Wave::Triangle : Synth::Wave::Noise, 330.0f + 110 * i, 0.25f * i, 0.2f);
        // The last note starts at 0.75 s, is held to 0.95 s and then fades for 0.6 s, so it
        // reaches about 0.55 s past the end of the loop.
        n.voice.envelope = {0.01f, 0.1f, 0.5f,
                            0.6f};  // each rings on into the next quarter, the last into the start
        n.voice.lowpass = 2000;
        // A seed of its own per note, copied along with the note below, gives the second pass the
        // same noise as the first. Otherwise the two renders could not be compared sample by
        // sample.
        n.seed = i + 1;
        once.notes.push_back(n);
    }
    Synth::Sound twice = once;
    twice.loopLength = 2.0f;
    for (Synth::Note n : once.notes) {
        // The second pass is the first one moved by exactly one loop. The two-second tune wraps
        // its own tails as well, so both of its halves carry the same sound and the mastering has
        // the same loudness to work from as in the short loop.
        n.start += 1.0f;
        twice.notes.push_back(n);
    }
    Synth::Pcm a = Synth::Render(once, -20, -4), b = Synth::Render(twice, -20, -4);
    // 2205 frames, or 50 ms, on each side of the join.
    const size_t n = a.Frames(), span = Synth::SAMPLE_RATE / 20;
    ASSERT_EQ(n, size_t(Synth::SAMPLE_RATE));
    ASSERT_EQ(b.Frames(), 2 * n);
    EXPECT_GT(std::abs(int(a.samples[0])), 100);  // the last note is still sounding at the seam
    int worst = 0;
    // Walks 4410 frames across the join. In the short loop the index wraps from frame 44099 to
    // frame 0 at i = 2205, while in the long one it runs straight on through the middle.
    for (size_t i = 0; i < 2 * span; ++i)
        for (int ch = 0; ch < 2; ++ch)
            worst = std::max(worst, std::abs(a.samples[2 * ((n - span + i) % n) + ch] -
                                             b.samples[2 * (n - span + i) + ch]));
    // One step of the 16-bit scale is allowed for rounding.
    EXPECT_LE(worst, 1);
}

TEST(SynthTest, WaveFileHeaderDescribesTheSamples) {
    Synth::Pcm pcm;
    // Two stereo frames make 8 bytes of data, and the last two values are the extremes of 16 bits,
    // where a wrong conversion would show first.
    pcm.samples = {1, -1, 32767, -32768};
    std::vector<uint8_t> wav = WavFile::Encode(pcm);
    ASSERT_EQ(wav.size(), 44u + 8u);
    // WAV numbers are little-endian. The top byte is made unsigned before the shift, since a byte
    // of 128 or more moved up by 24 would run into the sign bit of an int.
    auto u32 = [&](size_t at) {
        return wav[at] | wav[at + 1] << 8 | wav[at + 2] << 16 | uint32_t(wav[at + 3]) << 24;
    };
    auto u16 = [&](size_t at) { return uint16_t(wav[at] | wav[at + 1] << 8); };
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    // The RIFF size leaves out the 8 bytes of the tag and the size field themselves, so it is 36
    // header bytes plus the data.
    EXPECT_EQ(u32(4), 36u + 8u);
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u16(22), 2);           // channels
    EXPECT_EQ(u32(24), 44100u);      // sample rate
    // Two channels of two bytes make 4 bytes a frame.
    EXPECT_EQ(u32(28), 44100u * 4);  // bytes per second
    EXPECT_EQ(u16(34), 16);          // bits
    EXPECT_EQ(u32(40), 8u);          // data bytes
    // The data begins at byte 44, so the third sample is at 48 and the fourth at 50.
    EXPECT_EQ(int16_t(u16(48)), 32767);
    EXPECT_EQ(int16_t(u16(50)), -32768);
}

// ---------------------------------------------------------------------------------------------
// The game's own sounds, rendered once for the suite.

class GameSoundsTest : public testing::Test {
protected:
    // Reads and renders everything before the first test of the suite. The tests share these
    // objects, so they must read them without changing them.
    static void SetUpTestSuite() {
        library = new SoundLibrary(
            SoundLibrary::Load(std::string(TRICKSTERS_SOURCE_CONTENT) + "/audio/sounds.json"));
        rendered = new std::map<std::string, Synth::Pcm>;
        for (const SoundEntry& e : library->effects) (*rendered)[e.name] = library->Render(e);
        // The prefix keeps a piece of music and an effect of the same name apart in the one map.
        for (const SoundEntry& e : library->music) (*rendered)["music:" + e.name] = library->Render(e);
    }
    static void TearDownTestSuite() {
        delete library;
        delete rendered;
    }
    static inline SoundLibrary* library = nullptr;
    static inline std::map<std::string, Synth::Pcm>* rendered = nullptr;
};

TEST_F(GameSoundsTest, TheFileReadsWithoutFaults) {
    // Compared with an empty list, not tested for emptiness, so that a failure prints the problems
    // themselves.
    EXPECT_EQ(library->problems, std::vector<std::string>{});
    ASSERT_NE(library->FindMusic("main"), nullptr);
}

TEST_F(GameSoundsTest, EveryEffectSoundsShortAndBelowClipping) {
    for (const char* name : GAME_EFFECTS) {
        SCOPED_TRACE(name);
        // Must stop the test here: at() on the next line throws for a name that is not in the map.
        ASSERT_TRUE(rendered->count(name));
        const Synth::Pcm& pcm = rendered->at(name);
        ASSERT_FALSE(pcm.Empty());
        EXPECT_GT(PeakDbOf(pcm), -30);  // heard, not a whisper of rounding noise
        EXPECT_LE(PeakDbOf(pcm), -3);
        EXPECT_GT(pcm.Seconds(), 0.02);
        EXPECT_LT(pcm.Seconds(), 2.0);
    }
}

TEST_F(GameSoundsTest, EffectsShareOneLoudnessAndTheMusicSitsBelowThem) {
    // The starting values are full scale and the -200 dB that LoudestWindowDb gives for silence,
    // so the first audible effect replaces both.
    double quietest = 0, loudest = -200;
    for (const char* name : GAME_EFFECTS) {
        double db = LoudestWindowDb(rendered->at(name));
        quietest = std::min(quietest, db);
        loudest = std::max(loudest, db);
    }
    EXPECT_LE(loudest - quietest, 6.0);
    const Synth::Pcm& music = rendered->at("music:main");
    // The music is measured against the quietest effect, not the average. With effects between -18
    // and -14 dB, for example, the music would have to stay below -24 dB.
    EXPECT_LT(LoudestWindowDb(music), quietest - 6);
    EXPECT_LT(PeakDbOf(music), -3);
}

TEST_F(GameSoundsTest, MusicLoopsWithoutASeam) {
    const Synth::Pcm& music = rendered->at("music:main");
    // Stops on music that is too short, which also ensures that the step list below has entries to
    // pick from.
    ASSERT_GE(music.Seconds(), 20);
    ASSERT_LE(music.Seconds(), 40);
    const size_t n = music.Frames();
    for (int ch = 0; ch < 2; ++ch) {
        // The step from the last sample back to the first is an ordinary step of the tune.
        std::vector<double> steps;
        for (size_t i = 1; i < n; ++i)
            steps.push_back(std::fabs(SampleValue(music, i, ch) - SampleValue(music, i - 1, ch)));
        // Finds the 99th percentile without sorting the whole list. The largest step would be too
        // weak a limit: one hard drum hit in the tune could then excuse a click at the join.
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        double seam = std::fabs(SampleValue(music, 0, ch) - SampleValue(music, n - 1, ch));
        EXPECT_LE(seam, steps[steps.size() * 99 / 100]) << "channel " << ch;
    }

    // Tails of the last bar ring on into the first: the loop does not start from silence.
    EXPECT_TRUE(music.samples[0] != 0 || music.samples[1] != 0);
}

// ---------------------------------------------------------------------------------------------
// Strict reading: each broken description names its sound and field, and spoils nothing else.

TEST(SoundLibraryTest, BrokenDescriptionsAreNamedAndSilentWhileTheRestLoads) {
    // A healthy effect placed beside each broken entry, to show that a fault stays with its own
    // sound.
    const std::string good = R"("good": {"notes": [{"wave": "sine", "pitch": "A4", "duration": 0.1}]})";
    // One bar is four beats, so a track on this tune must add up to 4. The music cases append
    // their tracks to this text.
    const std::string tune = R"("instruments": {"keys": {"wave": "triangle"}}, "tempo": 120, "bars": 1)";
    struct Case {
        // The expected text is searched for inside the reported problem, so the message may go on
        // after it.
        std::string section, expected;
    };
    // Each entry holds one fault. In the track with a bar line, 'Q4:2' is reported as token 2, so
    // the line itself is not counted. The last case reaches 800 s from 200 bars of 4 beats at 60
    // beats a minute.
    const Case cases[] = {
        {R"("effects": {"bad": {"notes": [{"wave": "saw", "pitch": 440, "duration": 0.1}]}})",
         "sound 'bad': notes[0].wave: 'saw' is not"},
        {R"("effects": {"bad": {"notes": [{"wave": "sine", "pitch": "H4", "duration": 0.1}]}})",
         "sound 'bad': notes[0].pitch: unknown note name 'H4'"},
        {R"("effects": {"bad": {"notes": [{"wave": "sine", "pitch": 440}]}})",
         "sound 'bad': notes[0].duration: missing"},
        {R"("effects": {"bad": {"notes": [{"wave": "sine", "pitch": 440, "duration": 0.1, "sustain": 2}]}})",
         "sound 'bad': notes[0].sustain: expected a number from 0 to 1"},
        {R"("effects": {"bad": {"notes": [{"wave": "sine", "pich": 440, "duration": 0.1}]}})",
         "sound 'bad': notes[0].pich: unknown field"},
        {R"("effects": {"bad": {"notes": [{"wave": "noise", "duration": 300}]}})",
         "sound 'bad': notes[0].duration"},
        {R"("effects": {"bad": {"notes": [{"wave": "noise", "duration": 0.1, "repeat": 3}]}})",
         "sound 'bad': notes[0].every: missing"},
        {R"("effects": {"bad": {"notes": []}})", "sound 'bad': notes: expected a list"},
        {R"("effects": {"bad": {"level": 3}})", "sound 'bad': notes: missing"},
        {R"("effects": {"bad": [1, 2]})", "sound 'bad': entry: expected an object"},
        {R"("music": {"bad": {)" + tune + R"(, "tracks": [{"instrument": "keys", "notes": "C4:1 E4:2"}]}})",
         "music 'bad': tracks[0].notes: 3 beats, but the loop is 4"},
        {R"("music": {"bad": {)" + tune + R"(, "tracks": [{"instrument": "drum", "notes": "C4:4"}]}})",
         "music 'bad': tracks[0].instrument: no instrument named 'drum'"},
        {R"("music": {"bad": {)" + tune + R"(, "tracks": [{"instrument": "keys", "notes": "C4:2 | Q4:2"}]}})",
         "music 'bad': tracks[0].notes: token 2 'Q4:2': unknown note name 'Q4'"},
        {R"("music": {"bad": {)" + tune + R"(, "tracks": [{"instrument": "keys", "notes": "C4:two E4:2"}]}})",
         "music 'bad': tracks[0].notes: token 1 'C4:two': beats 'two'"},
        {R"("music": {"bad": {"instruments": {"keys": {"wave": "sine", "legato": 3}}, "tempo": 120, "bars": 1, "tracks": []}})",
         "music 'bad': instruments.keys.legato"},
        {R"("music": {"bad": {"instruments": {"keys": {"wave": "sine"}}, "tempo": 60, "bars": 200, "tracks": []}})",
         "music 'bad': bars: the loop would last 800 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        Json root;
        std::string error;
        ASSERT_TRUE(
            JsonFile::Parse("{" + c.section + R"(, "mastering": {"peakLimit": -6})" + "}", root, error))
            << error;
        // The music cases have no effects section, and the good effect needs one to go into.
        if (!root.contains("effects")) root["effects"] = Json::object();
        Json goodOne;
        ASSERT_TRUE(JsonFile::Parse("{" + good + "}", goodOne, error));
        root["effects"]["good"] = goodOne["good"];

        SoundLibrary library = SoundLibrary::Parse(root);
        // Exactly one problem: a fault must not set off further reports, such as a second one for
        // the empty track list in the last two cases.
        ASSERT_EQ(library.problems.size(), 1u);
        EXPECT_NE(library.problems[0].find(c.expected), std::string::npos) << library.problems[0];
        const SoundEntry* bad = root.contains("music") ? library.FindMusic("bad") : library.FindEffect("bad");
        // The broken sound stays in the library under its name and renders to nothing, so a caller
        // can tell it from a name that does not exist.
        ASSERT_NE(bad, nullptr);
        EXPECT_TRUE(library.Render(*bad).Empty());
        EXPECT_FALSE(library.Render(*library.FindEffect("good")).Empty());
        // The mastering section is read even when a sound beside it is broken.
        EXPECT_FLOAT_EQ(library.mastering.peakLimit, -6);
    }
}

TEST(SoundLibraryTest, FileFaultsKeepTheDefaults) {
    Json root;
    std::string error;
    // Two faults outside any sound: a field the file does not know and a peak limit that is
    // refused, where the -6 of the test above is accepted.
    ASSERT_TRUE(JsonFile::Parse(R"({"mastering": {"peakLimit": -1}, "volume": 3})", root, error));
    SoundLibrary library = SoundLibrary::Parse(root);
    ASSERT_EQ(library.problems.size(), 2u);
    // The unknown field is reported first, although it comes second in the text.
    EXPECT_NE(library.problems[0].find("volume: unknown field"), std::string::npos);
    EXPECT_NE(library.problems[1].find("mastering.peakLimit"), std::string::npos);
    EXPECT_FLOAT_EQ(library.mastering.peakLimit, Synth::Mastering{}.peakLimit);

    // A file that cannot be read gives one problem and an empty library, so the caller gets a
    // usable object either way.
    SoundLibrary missing = SoundLibrary::Load("/nonexistent/sounds.json");
    ASSERT_EQ(missing.problems.size(), 1u);
    EXPECT_TRUE(missing.effects.empty());
}

// ---------------------------------------------------------------------------------------------
// The service, with a small sound file of its own and a real store in a fresh directory.

const char* const SMALL_SOUNDS = R"({
  "effects": {
    "tick": {"notes": [{"wave": "sine", "pitch": 880, "duration": 0.03}]},
    "broken": {"notes": [{"wave": "sine", "pitch": "H4", "duration": 0.03}]}
  },
  "music": {
    "tune": {"tempo": 120, "bars": 1, "instruments": {"keys": {"wave": "sine"}},
             "tracks": [{"instrument": "keys", "notes": "C4:1 E4:1 G4:2"}]}
  }
})";

// Gives each test a fresh store and sound file but does not start the service. Tests call Init
// themselves, since some must change the store, the environment or the file beforehand.
class AudioServiceTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        // The test name and process id keep tests that run side by side out of each other's store.
        storeDir =
            fs::path(testing::TempDir()) /
            ("audio-store-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
             "-" + std::to_string(getpid()));
        // Switches left behind by an earlier run would change what Init reads.
        fs::remove_all(storeDir);
        ASSERT_TRUE(Store::Open(storeDir.string()));
        fs::create_directories(contentDir / "audio");
        WriteFile("audio/sounds.json", SMALL_SOUNDS);
    }
    void TearDown() override {
        // The service stops while the store and the engine are still up, as it has been using
        // both.
        Audio::Shutdown();
        // The environment belongs to the whole process, so the driver chosen by the device test
        // would otherwise carry over into later tests.
        unsetenv("SDL_AUDIODRIVER");
        Store::Close();
        fs::remove_all(storeDir);
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }
    // Passing true runs without an output device; the device test passes false.
    void Init() { Audio::Init(contentDir.string(), true); }
    std::vector<std::string> PlayedNames() const {
        std::vector<std::string> names;
        for (const SoundPlay& p : Audio::Plays()) names.push_back(p.name);
        return names;
    }

    fs::path storeDir;
};

TEST_F(AudioServiceTest, BrokenSoundIsReportedAndSilentAndTheGameGoesOn) {
    Init();
    // The fault is logged by Init, before anything tries to play the sound.
    EXPECT_TRUE(LoggedProblemContaining("sound 'broken': notes[0].pitch"));
    ASSERT_NE(Audio::Rendered("broken"), nullptr);
    EXPECT_TRUE(Audio::Rendered("broken")->Empty());
    Audio::PlayEffect("broken");
    Audio::PlayEffect("no such sound");
    Audio::PlayEffect("no such sound");
    Audio::PlayEffect("tick");
    // The play log holds what was really started: neither the broken sound nor the unknown one
    // leaves an entry.
    EXPECT_EQ(PlayedNames(), std::vector<std::string>{"tick"});
    int warnings = 0;
    for (const LogEntry& e : Log::Problems())
        warnings += e.message.find("'no such sound'") != std::string::npos;
    EXPECT_EQ(warnings, 1);  // once, not at every step of a walk
}

TEST_F(AudioServiceTest, PlaysAreLoggedWithFrameVolumeAndSource) {
    Init();
    GameObject* crate = engine->CreateObject("Crate");
    auto* source = crate->AddComponent<AudioSource>();
    source->clip = "tick";
    source->volume = 0.5f;
    GameObject* radio = engine->CreateObject("Radio");
    auto* autoplay = radio->AddComponent<AudioSource>();
    autoplay->clip = "tick";
    autoplay->playOnStart = true;
    // The radio starts by itself on the first frame, while the crate, which has no playOnStart,
    // waits for the calls below. The frame count then stands at 3.
    Frames(3);

    source->Play();
    Json result;
    std::string error;
    // Called by name through the registry with the volume left out, which must then count as 1 and
    // log the source's own 0.5.
    ASSERT_TRUE(Registry::Call(source, Registry::Of(source), "PlayOneShot", {Json("tick")},
                               ResolveContext::ByPath(), result, error))
        << error;
    // The given volume multiplies the source's: 0.5 * 0.5 = 0.25 in the log.
    ASSERT_TRUE(Registry::Call(source, Registry::Of(source), "PlayOneShot", {Json("tick"), Json(0.5)},
                               ResolveContext::ByPath(), result, error))
        << error;
    Frames(2);
    Audio::PlayEffect("tick", 3);  // clamped
    // No object is passed, because PlayEffect belongs to the service and not to a component.
    ASSERT_TRUE(Registry::Call(nullptr, Registry::Find("Audio"), "PlayEffect", {Json("tick"), Json(0.25)},
                               ResolveContext::ByPath(), result, error))
        << error;

    const Json expected = Json::parse(R"([
        {"frame": 1, "name": "tick", "volume": 1, "source": "/Radio"},
        {"frame": 3, "name": "tick", "volume": 0.5, "source": "/Crate"},
        {"frame": 3, "name": "tick", "volume": 0.5, "source": "/Crate"},
        {"frame": 3, "name": "tick", "volume": 0.25, "source": "/Crate"},
        {"frame": 5, "name": "tick", "volume": 1, "source": "effects"},
        {"frame": 5, "name": "tick", "volume": 0.25, "source": "effects"}
    ])");
    EXPECT_EQ(Audio::PlaysAsJson(), expected);
}

// Turning sound off is silent and turning it on is heard: the switch decides before the click plays.
TEST_F(AudioServiceTest, SoundSwitchMutesEffectsAndSourcesAndIsStored) {
    Init();
    auto* source = engine->CreateObject("Vent")->AddComponent<AudioSource>();
    Audio::SetSoundEnabled(false);
    EXPECT_FALSE(Audio::IsSoundEnabled());
    // The fallback of -1 tells a stored 0 from a switch that was never written.
    EXPECT_EQ(Store::GetInt("sound_enabled", -1), 0);
    Audio::PlayEffect("tick");
    source->PlayOneShot("tick");
    // Muted plays are not logged at all, rather than logged at volume 0.
    EXPECT_TRUE(Audio::Plays().empty());

    Audio::SetSoundEnabled(true);
    EXPECT_EQ(Store::GetInt("sound_enabled", -1), 1);
    Audio::PlayEffect("tick");
    source->PlayOneShot("tick");
    ASSERT_EQ(Audio::Plays().size(), 2u);
    EXPECT_EQ(Audio::Plays()[1].source, "/Vent");

    // A source whose click binding fires while sound is off stays quiet too.
    auto* relay = engine->CreateObject("Button")->AddComponent<ClickRelay>();
    relay->onClick.AddListener([source] { source->PlayOneShot("tick"); });
    Audio::SetSoundEnabled(false);
    // The listener still runs; it is the source that declines to play, so the count stays at 2.
    relay->onClick.Invoke();
    EXPECT_EQ(Audio::Plays().size(), 2u);
}

TEST_F(AudioServiceTest, MusicSwitchStopsAndRestartsTheTrackAndIsStored) {
    Init();
    Audio::PlayMusic("tune");
    Frames(2);
    Audio::PlayMusic("tune");  // a scene asking again lets it play on
    // One entry for two requests, dated frame 0 because the first came before any frame had run.
    ASSERT_EQ(Audio::PlaysAsJson(),
              Json::parse(R"([{"frame": 0, "name": "tune", "volume": 1, "source": "music"}])"));

    Audio::SetMusicEnabled(false);
    EXPECT_EQ(Store::GetInt("music_enabled", -1), 0);
    EXPECT_FALSE(Audio::IsMusicPlaying());
    // The track is remembered while the music is off, and that is what lets the switch bring it
    // back.
    EXPECT_EQ(Audio::CurrentMusic(), "tune");
    Audio::PlayMusic("tune");
    EXPECT_EQ(Audio::Plays().size(), 1u);

    Audio::SetMusicEnabled(true);
    EXPECT_EQ(Store::GetInt("music_enabled", -1), 1);
    EXPECT_TRUE(Audio::IsMusicPlaying());
    ASSERT_EQ(Audio::Plays().size(), 2u);
    // The restart is a new play with its own entry, dated when the switch was turned and not when
    // the music was first asked for.
    EXPECT_EQ(Audio::Plays()[1].frame, 2);
    EXPECT_EQ(Audio::Plays()[1].source, "music");

    // Unlike the switch, StopMusic also forgets the track, so turning the music off and on has
    // nothing to bring back.
    Audio::StopMusic();
    Audio::SetMusicEnabled(false);
    Audio::SetMusicEnabled(true);  // nothing was asked for: nothing starts
    EXPECT_EQ(Audio::Plays().size(), 2u);
    EXPECT_FALSE(Audio::IsMusicPlaying());
}

TEST_F(AudioServiceTest, SwitchesAreReadFromTheStoreAtStart) {
    // Written before Init, which is when the service takes up the stored values.
    Store::SetInt("music_enabled", 0);
    Store::SetInt("sound_enabled", 0);
    Init();
    EXPECT_FALSE(Audio::IsMusicEnabled());
    EXPECT_FALSE(Audio::IsSoundEnabled());
    Audio::PlayMusic("tune");
    Audio::PlayEffect("tick");
    EXPECT_TRUE(Audio::Plays().empty());
    // The request made while the music was off was kept, so turning it on starts the tune without
    // a second call.
    Audio::SetMusicEnabled(true);
    EXPECT_EQ(PlayedNames(), std::vector<std::string>{"tune"});

    // Before Init and after Shutdown the players are quiet and log nothing.
    Audio::Shutdown();
    // The switch can still be turned after Shutdown, and the log of earlier plays can still be
    // read. With sound on, the missing entry for "tick" must come from the service being down, not
    // from the switch.
    Audio::SetSoundEnabled(true);
    Audio::PlayEffect("tick");
    EXPECT_EQ(PlayedNames(), std::vector<std::string>{"tune"});
    EXPECT_TRUE(Audio::IsSoundEnabled());
}

// Through SDL_mixer on SDL's silent output driver: the same log, from real chunks on real channels.
TEST_F(AudioServiceTest, DeviceOutputPlaysAndLogsTheSame) {
    // Must come before Init, because SDL picks its driver when audio is opened.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Audio::Init(contentDir.string(), false)) GTEST_SKIP() << "SDL has no dummy audio driver here";
    EXPECT_TRUE(Audio::HasDevice());
    Audio::PlayMusic("tune");
    // A play is logged even when every channel may be busy.
    for (int i = 0; i < 20; ++i) Audio::PlayEffect("tick", 0.5f);  // more than there are channels
    Audio::SetSoundEnabled(false);
    Audio::PlayEffect("tick");
    Audio::SetPaused(true);
    Audio::SetPaused(false);
    Audio::SetMusicEnabled(false);
    // One piece of music and 20 effects. The tick after the switch adds nothing, and neither do
    // pausing and resuming.
    EXPECT_EQ(Audio::Plays().size(), 21u);
    EXPECT_EQ(Audio::Plays().front().source, "music");
}

TEST_F(AudioServiceTest, MissingSoundFileLeavesTheGameSilentButRunning) {
    // SetUp has just written this file; it is taken away before Init looks for it.
    fs::remove(contentDir / "audio" / "sounds.json");
    Init();
    EXPECT_TRUE(LoggedProblemContaining("sounds.json"));
    Audio::PlayEffect("button");
    Audio::PlayMusic("main");
    EXPECT_TRUE(Audio::Plays().empty());
    // A missing file is a logged problem and not a failed start, so the calls above do nothing and
    // the service counts as running.
    EXPECT_TRUE(Audio::IsInitialised());
}

}  // namespace
