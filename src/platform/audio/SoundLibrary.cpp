/*
 * Turns the JSON description of the game's sounds into entries of plain timed notes, and an entry
 * into samples on request. Parse reads the mastering, then the effects and the music; each entry
 * is read by ReadEffect or ReadMusic through FieldReader objects that share one error string, so
 * the first fault stops further reading of that entry. A faulty entry is kept with its error and a
 * line in problems, and the other entries are still read. Render and Fingerprint work on finished
 * entries and take the loudness targets from the mastering.
 */
#include "platform/audio/SoundLibrary.h"

#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "platform/core/JsonFile.h"

namespace {

// Longest start, gate or release an effect may ask for, and the longest music loop: a typo such as
// 300 for 0.3 must not render minutes of sound at start-up.
constexpr float MAX_SECONDS = 10;
constexpr float MAX_LOOP_SECONDS = 120;
constexpr int MAX_REPEAT = 64;

std::string Text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Reads the fields of one JSON object. The first fault wins and names its field; every key that no
// read asked for is a fault too, so a misspelt field is never silently ignored.
class FieldReader {
public:
    // Keeps references to the object and the error, so both must outlive the reader. Nested
    // readers get the same error string, which is how a fault in notes[2] also stops the reading
    // of the effect around it.
    FieldReader(const Json& object, std::string where, std::string& error)
        : object(object), where(std::move(where)), error(error) {
        if (!object.is_object()) Fail("", "expected an object");
    }

    // Tells presence without marking the key as taken, so a field tested here must still be read,
    // or Done calls it unknown.
    bool Has(const char* key) const { return object.is_object() && object.contains(key); }

    void Number(const char* key, float& out, float min, float max, bool required = false) {
        const Json* v = Take(key, required);
        if (!v) return;
        // Compared as double before the narrowing to float. On a fault, out keeps the value it
        // came with, so callers set their defaults beforehand.
        if (!v->is_number() || !(v->get<double>() >= min && v->get<double>() <= max))
            return Fail(key, "expected a number from " + Text(min) + " to " + Text(max));
        out = v->get<float>();
    }

    void Integer(const char* key, int& out, int min, int max, bool required = false) {
        const Json* v = Take(key, required);
        if (!v) return;
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max)
            return Fail(key,
                        "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max));
        out = v->get<int>();
    }

    void String(const char* key, std::string& out, bool required = false) {
        const Json* v = Take(key, required);
        if (!v) return;
        if (!v->is_string()) return Fail(key, "expected a string");
        out = v->get<std::string>();
    }

    // A frequency in Hz, or a note name such as "C#5".
    void Pitch(const char* key, float& out, bool required) {
        const Json* v = Take(key, required);
        if (!v) return;
        if (v->is_string()) {
            if (!Synth::NoteFrequency(v->get<std::string>(), out))
                Fail(key, "unknown note name '" + v->get<std::string>() + "'");
            return;
        }
        if (!v->is_number() || !(v->get<double>() >= 20 && v->get<double>() <= 20000))
            return Fail(key, "expected a note name or a frequency from 20 to 20000 Hz");
        out = v->get<float>();
    }

    const Json* Child(const char* key, bool required) { return Take(key, required); }

    void Fail(const std::string& key, const std::string& message) {
        if (error.empty()) error = Path(key) + ": " + message;
    }
    // Joins where and key: notes[2] and gain give notes[2].gain. The top level has an empty where,
    // so a fault of the whole object is reported under the word entry.
    std::string Path(const std::string& key) const {
        if (key.empty()) return where.empty() ? "entry" : where;
        return where.empty() ? key : where + "." + key;
    }

    // Call after every read: reports the first field that nothing asked for, and then a missing one
    // (a misspelt field is both, and its spelling is the better clue).
    bool Done() {
        // With wav written for wave in the first note, wave is held in missing, but wav was never
        // taken, so the result is "notes[0].wav: unknown field".
        if (error.empty() && object.is_object())
            for (auto& [key, value] : object.items())
                if (!taken.count(key)) {
                    Fail(key, "unknown field");
                    break;
                }
        if (error.empty() && !missing.empty()) error = missing;
        return error.empty();
    }

private:
    const Json* Take(const char* key, bool required) {
        taken.insert(key);
        if (!error.empty() || !object.is_object()) return nullptr;
        auto it = object.find(key);
        if (it == object.end()) {
            // Only noted, not raised, so that reading goes on and Done can look for a misspelling
            // first. The first missing field is the one kept.
            if (required && missing.empty()) missing = Path(key) + ": missing";
            return nullptr;
        }
        return &*it;
    }

    const Json& object;
    std::string where;
    std::string& error;
    std::string missing;
    std::set<std::string> taken;
};

Synth::Wave ReadWave(FieldReader& r, bool& isNoise) {
    std::string name;
    r.String("wave", name, true);
    static const std::map<std::string, Synth::Wave> WAVES = {{"sine", Synth::Wave::Sine},
                                                             {"triangle", Synth::Wave::Triangle},
                                                             {"square", Synth::Wave::Square},
                                                             {"noise", Synth::Wave::Noise}};
    auto it = WAVES.find(name);
    if (it == WAVES.end()) {
        if (!name.empty()) r.Fail("wave", "'" + name + "' is not sine, triangle, square or noise");
        return Synth::Wave::Sine;
    }
    isNoise = it->second == Synth::Wave::Noise;
    return it->second;
}

// The fields shared by an effect's notes and the music's instruments.
Synth::Voice ReadVoice(FieldReader& r) {
    Synth::Voice v;
    bool isNoise = false;
    v.wave = ReadWave(r, isNoise);
    r.Number("attack", v.envelope.attack, 0, MAX_SECONDS);
    r.Number("decay", v.envelope.decay, 0, MAX_SECONDS);
    r.Number("sustain", v.envelope.sustain, 0, 1);
    r.Number("release", v.envelope.release, 0, MAX_SECONDS);
    r.Number("gain", v.gain, 0, 4);
    r.Number("pan", v.pan, -1, 1);
    r.Number("lowpass", v.lowpass, 20, 20000);
    r.Number("lowpassEnd", v.lowpassEnd, 20, 20000);
    if (r.Has("lowpassEnd") && !r.Has("lowpass")) r.Fail("lowpassEnd", "needs a lowpass to sweep from");
    r.Integer("poles", v.poles, 1, 2);
    r.Number("highpass", v.highpass, 20, 20000);
    r.Number("hardness", v.hardness, 1, 20);
    return v;
}

void ReadNotes(const Json& list, Synth::Sound& sound, std::string& error) {
    if (!list.is_array() || list.empty()) {
        error = "notes: expected a list of at least one note";
        return;
    }
    for (size_t i = 0; i < list.size() && error.empty(); ++i) {
        FieldReader r(list[i], "notes[" + std::to_string(i) + "]", error);
        Synth::Note note;
        note.voice = ReadVoice(r);
        // The wave decides whether a pitch is required, so the voice is read first; noise may
        // leave it out.
        r.Pitch("pitch", note.pitch, note.voice.wave != Synth::Wave::Noise);
        r.Pitch("pitchEnd", note.pitchEnd, false);
        r.Number("glide", note.glide, 0, MAX_SECONDS);
        r.Number("start", note.start, 0, MAX_SECONDS);
        r.Number("duration", note.duration, 0.001f, MAX_SECONDS, true);
        int repeat = 1;
        float every = 0;
        r.Integer("repeat", repeat, 1, MAX_REPEAT);
        // Required only when there is a second copy to place; for a single one k is 0 and the
        // spacing drops out.
        r.Number("every", every, 0.001f, MAX_SECONDS, repeat > 1);
        if (!r.Done()) return;
        // A repeated note is laid out here, so the synthesiser only ever sees plain notes.
        for (int k = 0; k < repeat; ++k) {
            Synth::Note copy = note;
            // With start 0.1, every 0.25 and repeat 3, the copies start at 0.1, 0.35 and 0.6 s.
            copy.start = note.start + k * every;
            // Counts on from 1 through the whole sound, so each note has its own seed and the same
            // description gives the same seeds on each run.
            copy.seed = static_cast<uint32_t>(sound.notes.size() + 1);
            sound.notes.push_back(copy);
        }
    }
}

SoundEntry ReadEffect(const std::string& name, const Json& data) {
    SoundEntry entry{name, false, {}, {}};
    FieldReader r(data, "", entry.error);
    r.Number("level", entry.sound.level, -12, 12);
    // The notes are read before Done, so a fault inside them is reported ahead of an unknown field
    // of the effect. Done's result is not needed here, because the fault is already in
    // entry.error.
    if (const Json* notes = r.Child("notes", true)) ReadNotes(*notes, entry.sound, entry.error);
    r.Done();
    return entry;
}

// --- music ----------------------------------------------------------------------------------

struct Instrument {
    Synth::Voice voice;
    float legato = 0.9f;  // share of each note's beats that the gate holds
};

struct Step {
    std::vector<float> pitches;  // empty: a rest
    double beats = 0;
};

// One token of a track: "E5:1", a chord "C4+E4+G4:4", a rest "-:2", a noise hit "x:0.5"; "|" bar
// lines are skipped.
bool ReadStep(const std::string& token, Step& step, std::string& why) {
    size_t colon = token.rfind(':');
    if (colon == std::string::npos) {
        why = "expected NOTE:BEATS";
        return false;
    }
    std::string beats = token.substr(colon + 1);
    auto [end, ec] = std::from_chars(beats.data(), beats.data() + beats.size(), step.beats);
    // The whole text must be used up, so 1/2 is refused although from_chars reads the 1. Zero
    // beats are refused too, so each step moves the track forward.
    if (ec != std::errc() || end != beats.data() + beats.size() || !(step.beats > 0 && step.beats <= 64)) {
        why = "beats '" + beats + "' is not a number from 0 to 64";
        return false;
    }
    std::string pitches = token.substr(0, colon);
    if (pitches == "-") return true;
    std::istringstream parts(pitches);
    for (std::string part; std::getline(parts, part, '+');) {
        float hz = 440;  // "x": a hit of an unpitched (noise) instrument
        if (part != "x" && !Synth::NoteFrequency(part, hz)) {
            why = "unknown note name '" + part + "'";
            return false;
        }
        step.pitches.push_back(hz);
    }
    if (step.pitches.empty()) {
        why = "no note before the ':'";
        return false;
    }
    return true;
}

// Splits on white space and stops at the first bad token. An empty text gives no steps and passes
// here; ReadTrack then refuses it, as 0 beats cannot fill a loop of at least one.
bool ReadSteps(const std::string& text, std::vector<Step>& steps, std::string& why) {
    std::istringstream in(text);
    int index = 0;
    for (std::string token; in >> token;) {
        // A bar line must stand alone between spaces. It is not counted, so the number in a
        // message counts steps only.
        if (token == "|") continue;
        Step step;
        ++index;
        if (!ReadStep(token, step, why)) {
            why = "token " + std::to_string(index) + " '" + token + "': " + why;
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

std::map<std::string, Instrument> ReadInstruments(const Json& data, std::string& error) {
    std::map<std::string, Instrument> instruments;
    if (!data.is_object() || data.empty()) {
        error = "instruments: expected an object of named instruments";
        return instruments;
    }
    for (auto& [name, desc] : data.items()) {
        FieldReader r(desc, "instruments." + name, error);
        Instrument instrument;
        instrument.voice = ReadVoice(r);
        r.Number("legato", instrument.legato, 0.05f, 1);
        if (!r.Done()) break;
        instruments[name] = instrument;
    }
    return instruments;
}

// The timing that all tracks of a piece share. It is kept in double, so that long sums of beats
// lose little before they become float seconds.
struct Meter {
    double beatSeconds = 0.5;
    double loopBeats = 0;
};

void ReadTrack(const Json& data, size_t index, const std::map<std::string, Instrument>& instruments,
               const Meter& meter, Synth::Sound& sound, std::string& error) {
    FieldReader r(data, "tracks[" + std::to_string(index) + "]", error);
    std::string instrumentName, text;
    int repeat = 1;
    float gain = 1, pan = 0;
    r.String("instrument", instrumentName, true);
    r.String("notes", text, true);
    r.Integer("repeat", repeat, 1, MAX_REPEAT);
    r.Number("gain", gain, 0, 4);
    r.Number("pan", pan, -1, 1);
    // Remembers whether pan was written, since 0 is both the default and a valid choice: a written
    // 0 replaces the instrument's pan, an absent one leaves it alone.
    bool panned = r.Has("pan");
    if (!r.Done()) return;
    auto it = instruments.find(instrumentName);
    if (it == instruments.end()) return r.Fail("instrument", "no instrument named '" + instrumentName + "'");

    std::vector<Step> steps;
    std::string why;
    if (!ReadSteps(text, steps, why)) return r.Fail("notes", why);
    double beats = 0;
    for (const Step& s : steps) beats += s.beats;
    // Each track must fill the loop exactly: 4 beats of notes with repeat 8 match 8 bars of 4. The
    // tolerance takes up rounding, as ten steps of 0.1 do not add up to exactly 1.
    if (std::fabs(beats * repeat - meter.loopBeats) > 1e-6)
        return r.Fail("notes", Text(beats * repeat) + " beats, but the loop is " + Text(meter.loopBeats));

    Synth::Voice voice = it->second.voice;
    voice.gain *= gain;
    if (panned) voice.pan = pan;
    double cursor = 0;
    for (int k = 0; k < repeat; ++k) {
        // At 0.5 s a beat and legato 0.9, the steps "E5:1 -:1 C4+E4:2" put E5 at 0 s for 0.45 s
        // and both chord notes at 1 s for 0.9 s; the rest adds no note but moves the cursor. The
        // next repeat starts at beat 4, 2 s in.
        for (const Step& s : steps) {
            for (float hz : s.pitches) {
                Synth::Note note;
                note.voice = voice;
                note.pitch = hz;
                note.start = static_cast<float>(cursor * meter.beatSeconds);
                note.duration = static_cast<float>(s.beats * meter.beatSeconds * it->second.legato);
                note.seed = static_cast<uint32_t>(sound.notes.size() + 1);
                sound.notes.push_back(note);
            }
            cursor += s.beats;
        }
    }
}

SoundEntry ReadMusic(const std::string& name, const Json& data) {
    SoundEntry entry{name, true, {}, {}};
    std::string& error = entry.error;
    FieldReader r(data, "", error);
    float tempo = 100;
    int beatsPerBar = 4, bars = 8;
    r.Number("tempo", tempo, 30, 300, true);
    r.Integer("beatsPerBar", beatsPerBar, 1, 16);
    r.Integer("bars", bars, 1, 256, true);
    r.Number("level", entry.sound.level, -12, 12);
    const Json* instrumentData = r.Child("instruments", true);
    const Json* tracks = r.Child("tracks", true);
    // Past this point both pointers are set, since an absent child would have made Done fail.
    if (!r.Done()) return entry;

    // Tempo 120 with 8 bars of 4 gives 0.5 s a beat, 32 beats and a loop of 16 s.
    Meter meter{60.0 / tempo, static_cast<double>(beatsPerBar) * bars};
    entry.sound.loopLength = static_cast<float>(meter.loopBeats * meter.beatSeconds);
    if (entry.sound.loopLength > MAX_LOOP_SECONDS) {
        r.Fail("bars",
               "the loop would last " + Text(entry.sound.loopLength) + " s, over " + Text(MAX_LOOP_SECONDS));
        return entry;
    }
    auto instruments = ReadInstruments(*instrumentData, error);
    // Fail keeps an earlier instrument fault. Either way the error is then set, so the loop below
    // never indexes a value that is not a list.
    if (!tracks->is_array() || tracks->empty()) r.Fail("tracks", "expected a list of at least one track");
    for (size_t i = 0; error.empty() && i < tracks->size(); ++i)
        ReadTrack((*tracks)[i], i, instruments, meter, entry.sound, error);
    return entry;
}

// --- the file -------------------------------------------------------------------------------

void ReadMastering(const Json& data, Synth::Mastering& m, std::vector<std::string>& problems) {
    std::string error;
    FieldReader r(data, "mastering", error);
    // Read into a copy that is taken over whole or not at all, so one bad target does not leave a
    // mix of given and default values.
    Synth::Mastering read;
    r.Number("effectLoudness", read.effectLoudness, -40, -6);
    r.Number("musicLoudness", read.musicLoudness, -50, -6);
    r.Number("peakLimit", read.peakLimit, -24, -3);
    if (r.Done())
        m = read;
    else
        problems.push_back(error + "; the default mastering is used");
}

// Reads one section with ReadEffect or ReadMusic; an absent section is no fault and adds nothing.
// Broken entries stay in the list, so their names are known and silent rather than unknown.
template <class ReadOne>
void ReadSection(const Json& root, const char* section, bool isMusic, std::vector<SoundEntry>& out,
                 std::vector<std::string>& problems, ReadOne read) {
    auto it = root.find(section);
    if (it == root.end()) return;
    if (!it->is_object()) {
        problems.push_back(std::string(section) + ": expected an object of named sounds");
        return;
    }
    for (auto& [name, data] : it->items()) {
        out.push_back(read(name, data));
        const SoundEntry& entry = out.back();
        if (entry.Broken())
            problems.push_back(std::string(isMusic ? "music" : "sound") + " '" + name + "': " + entry.error +
                               "; it stays silent");
    }
}

// The pointer leads into the list and lasts only while the list is neither changed nor destroyed.
const SoundEntry* FindIn(const std::vector<SoundEntry>& list, const std::string& name) {
    for (const SoundEntry& e : list)
        if (e.name == name) return &e;
    return nullptr;
}

}  // namespace

SoundLibrary SoundLibrary::Parse(const Json& root) {
    SoundLibrary library;
    if (!root.is_object()) {
        library.problems.push_back("expected an object with \"effects\" and \"music\"");
        return library;
    }
    for (auto& [key, value] : root.items())
        if (key != "mastering" && key != "effects" && key != "music")
            library.problems.push_back(key + ": unknown field");
    if (root.contains("mastering")) ReadMastering(root["mastering"], library.mastering, library.problems);
    ReadSection(root, "effects", false, library.effects, library.problems, ReadEffect);
    ReadSection(root, "music", true, library.music, library.problems, ReadMusic);
    return library;
}

SoundLibrary SoundLibrary::Load(const std::string& path) {
    Json root;
    std::string error;
    if (!JsonFile::Load(path, root, error)) {
        SoundLibrary library;
        library.problems.push_back(error + "; the game plays without sound");
        return library;
    }
    return Parse(root);
}

const SoundEntry* SoundLibrary::FindEffect(const std::string& name) const {
    return FindIn(effects, name);
}
const SoundEntry* SoundLibrary::FindMusic(const std::string& name) const {
    return FindIn(music, name);
}

Synth::Pcm SoundLibrary::Render(const SoundEntry& entry) const {
    if (entry.Broken()) return {};
    return Synth::Render(entry.sound, LoudnessTarget(entry), mastering.peakLimit);
}

// Must take the same inputs as Render: if Render used one that is left out here, a change to it
// would keep the old file name and the cache would give back outdated samples.
uint64_t SoundLibrary::Fingerprint(const SoundEntry& entry) const {
    return Synth::Fingerprint(entry.sound, LoudnessTarget(entry), mastering.peakLimit);
}

float SoundLibrary::LoudnessTarget(const SoundEntry& entry) const {
    return entry.isMusic ? mastering.musicLoudness : mastering.effectLoudness;
}
