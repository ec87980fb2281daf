// Sounds made when needed and kept on disk: a second start reads what the first one synthesised, a
// damaged file is noticed and made again, a changed description gets a file of its own, a run
// without a device makes nothing it only logs, and a track started before it is made is heard once
// it is.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "EngineFixture.h"
#include "platform/audio/Audio.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/audio/Synth.h"
#include "platform/store/Store.h"

namespace fs = std::filesystem;

namespace {

std::string Sounds(const std::string& tickPitch, int effectLoudness = -20) {
    return R"({"mastering": {"effectLoudness": )" + std::to_string(effectLoudness) + R"(},
  "effects": {
    "tick": {"notes": [{"wave": "square", "pitch": )" +
           tickPitch + R"(, "duration": 0.05}]},
    "hush": {"notes": [{"wave": "sine", "pitch": 440, "duration": 0.05, "gain": 0}]}
  },
  "music": {
    "tune": {"tempo": 120, "bars": 1, "instruments": {"keys": {"wave": "triangle"}},
             "tracks": [{"instrument": "keys", "notes": "C4:1 E4:1 G4:2"}]}
  }
})";
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

class SoundCacheTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Log::SetQuiet(true);
        std::string unique = std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) +
                             "-" + std::to_string(getpid());
        storeDir = fs::path(testing::TempDir()) / ("sound-cache-store-" + unique);
        cacheDir = fs::path(testing::TempDir()) / ("sound-cache-" + unique) / "cache" / "sounds";
        fs::remove_all(storeDir);
        fs::remove_all(cacheDir.parent_path().parent_path());
        ASSERT_TRUE(Store::Open(storeDir.string()));
        fs::create_directories(contentDir / "audio");
        WriteFile("audio/sounds.json", Sounds("880"));
    }
    void TearDown() override {
        Audio::Shutdown();
        unsetenv("SDL_AUDIODRIVER");
        Store::Close();
        fs::remove_all(storeDir);
        fs::remove_all(cacheDir.parent_path().parent_path());
        Log::SetQuiet(false);
        EngineTest::TearDown();
    }
    bool Start(bool device = false) { return Audio::Init(contentDir.string(), !device, cacheDir.string()); }
    Synth::Pcm Tick() {
        const Synth::Pcm* pcm = Audio::Rendered("tick");
        return pcm ? *pcm : Synth::Pcm{};
    }
    std::vector<fs::path> CacheFiles() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(cacheDir, ec)) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    // What the synthesiser itself makes of the effect as it is described now.
    Synth::Pcm Expected(const std::string& name) {
        SoundLibrary library = SoundLibrary::Load((contentDir / "audio" / "sounds.json").string());
        const SoundEntry* entry = library.FindEffect(name);
        return entry ? library.Render(*entry) : Synth::Pcm{};
    }

    fs::path storeDir, cacheDir;
};

TEST_F(SoundCacheTest, ASecondStartReadsTheKeptFileAndGetsTheSameSamples) {
    Start();
    Synth::Pcm first = Tick();
    ASSERT_FALSE(first.Empty());
    EXPECT_EQ(first.samples, Expected("tick").samples);
    EXPECT_EQ(Audio::SynthesisedCount(), 1);
    ASSERT_EQ(CacheFiles().size(), 1u);  // one file, nothing left under a temporary name
    EXPECT_EQ(CacheFiles()[0].extension(), ".wav");
    EXPECT_EQ(fs::file_size(CacheFiles()[0]), 44 + first.samples.size() * 2);  // a plain 16-bit WAVE

    Audio::Shutdown();
    Start();
    EXPECT_EQ(Tick().samples, first.samples);
    EXPECT_EQ(Audio::ReadFromCacheCount(), 1);
    EXPECT_EQ(Audio::SynthesisedCount(), 0);
}

TEST_F(SoundCacheTest, ADamagedFileIsReportedAndMadeAgain) {
    Start();
    const Synth::Pcm good = Tick();
    ASSERT_FALSE(good.Empty());
    Audio::Shutdown();
    ASSERT_EQ(CacheFiles().size(), 1u);
    const fs::path file = CacheFiles()[0];
    const std::string bytes = ReadBytes(file);

    // A valid file of another sound's length must not pass for this one either.
    Synth::Pcm shorter = good;
    shorter.samples.resize(good.Frames() / 2 * Synth::CHANNELS);
    struct Damage {
        const char* what;
        std::function<std::string()> make;
    };
    const Damage damages[] = {
        {"empty", [] { return std::string(); }},
        {"cut inside the header", [&] { return bytes.substr(0, 20); }},
        {"cut inside the samples", [&] { return bytes.substr(0, bytes.size() - 100); }},
        {"padded", [&] { return bytes + std::string(64, '\x7f'); }},
        {"not a WAVE", [&] { return "RIFX" + bytes.substr(4); }},
        {"mono",
         [&] {
             std::string b = bytes;
             b[22] = 1;
             return b;
         }},
        {"another length",
         [&] {
             std::string b = bytes.substr(0, 44 + shorter.samples.size() * 2);
             uint32_t data = static_cast<uint32_t>(shorter.samples.size() * 2), riff = 36 + data;
             for (int i = 0; i < 4; ++i)
                 b[4 + i] = static_cast<char>(riff >> (8 * i)),
                       b[40 + i] = static_cast<char>(data >> (8 * i));
             return b;
         }},
    };
    for (const Damage& d : damages) {
        SCOPED_TRACE(d.what);
        WriteBytes(file, d.make());
        Log::Clear();
        Start();
        EXPECT_EQ(Tick().samples, good.samples);  // never the damaged samples
        EXPECT_EQ(Audio::SynthesisedCount(), 1);
        EXPECT_TRUE(LoggedProblemContaining("'tick' is broken"));
        Audio::Shutdown();
        EXPECT_EQ(ReadBytes(file), bytes);  // repaired
    }
}

TEST_F(SoundCacheTest, AChangedDescriptionGetsAFileOfItsOwn) {
    Start();
    const Synth::Pcm a880 = Tick();
    Audio::Shutdown();
    ASSERT_EQ(CacheFiles().size(), 1u);

    WriteFile("audio/sounds.json", Sounds("660"));
    Start();
    const Synth::Pcm a660 = Tick();
    EXPECT_EQ(Audio::SynthesisedCount(), 1);
    EXPECT_NE(a660.samples, a880.samples);
    EXPECT_EQ(a660.samples, Expected("tick").samples);
    Audio::Shutdown();
    EXPECT_EQ(CacheFiles().size(), 2u);

    // The same notes at another loudness target are another rendering too.
    WriteFile("audio/sounds.json", Sounds("660", -14));
    Start();
    EXPECT_EQ(Tick().samples, Expected("tick").samples);
    EXPECT_EQ(Audio::SynthesisedCount(), 1);
    Audio::Shutdown();
    EXPECT_EQ(CacheFiles().size(), 3u);

    // And back: the first description's file is still there and read.
    WriteFile("audio/sounds.json", Sounds("880"));
    Start();
    EXPECT_EQ(Tick().samples, a880.samples);
    EXPECT_EQ(Audio::ReadFromCacheCount(), 1);
}

// Without a device nothing is heard, so nothing is made; the log of plays answers as it always did.
TEST_F(SoundCacheTest, WithoutADeviceWhatIsOnlyLoggedIsNeverMade) {
    Start();
    Audio::PlayMusic("tune");
    Audio::PlayEffect("tick", 0.5f);
    Audio::PlayEffect("hush");  // no note with any gain: silent, so not logged
    const Json expected = Json::parse(R"([
        {"frame": 0, "name": "tune", "volume": 1, "source": "music"},
        {"frame": 0, "name": "tick", "volume": 0.5, "source": "effects"}
    ])");
    EXPECT_EQ(Audio::PlaysAsJson(), expected);
    EXPECT_EQ(Audio::SynthesisedCount(), 0);
    EXPECT_TRUE(CacheFiles().empty());
}

// Telling silence from the description gives what rendering gives, for the game's own sounds too.
TEST(SoundSilence, TheDescriptionTellsWhatRendersEmpty) {
    Log::SetQuiet(true);
    SoundLibrary shipped = SoundLibrary::Load(std::string(TRICKSTERS_SOURCE_CONTENT) + "/audio/sounds.json");
    Log::SetQuiet(false);
    ASSERT_FALSE(shipped.effects.empty());
    for (const SoundEntry& e : shipped.effects) {
        SCOPED_TRACE(e.name);
        EXPECT_FALSE(Synth::IsSilent(e.sound));
        EXPECT_FALSE(shipped.Render(e).Empty());
    }
    Synth::Sound quiet;
    quiet.notes.resize(2);
    quiet.notes[0].voice.gain = 0;
    quiet.notes[1].voice.gain = 0;
    quiet.notes[1].start = 0.2f;
    EXPECT_TRUE(Synth::IsSilent(quiet));
    EXPECT_TRUE(Synth::Render(quiet, -20, -4).Empty());
    quiet.notes[1].voice.gain = 0.01f;  // one faint voice is heard
    EXPECT_FALSE(Synth::IsSilent(quiet));
    EXPECT_FALSE(Synth::Render(quiet, -20, -4).Empty());
    EXPECT_TRUE(Synth::IsSilent(Synth::Sound{}));
    EXPECT_TRUE(Synth::Render(Synth::Sound{}, -20, -4).Empty());
}

// Through SDL_mixer on SDL's silent output driver: the worker makes and keeps every sound, and a
// track asked for at once is logged at once and then plays, streamed from its file.
TEST_F(SoundCacheTest, WithADeviceTheWorkerMakesEverySoundAndTheMusicPlaysWhenMade) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (!Start(true)) GTEST_SKIP() << "SDL has no dummy audio driver here";
    Audio::PlayMusic("tune");
    EXPECT_TRUE(Audio::IsMusicPlaying());
    EXPECT_EQ(Audio::PlaysAsJson(),
              Json::parse(R"([{"frame": 0, "name": "tune", "volume": 1, "source": "music"}])"));
    ASSERT_NE(Audio::Rendered("tune", true), nullptr);  // waits for it to be made
    Audio::Update();
    EXPECT_EQ(Mix_PlayingMusic(), 1);  // streamed from its kept file, not held in memory
    Audio::SetMusicEnabled(false);
    Audio::SetMusicEnabled(true);  // a new start while the last one fades out
    Audio::Update();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_FadingMusic(), MIX_FADING_IN);
    Audio::PlayEffect("tick");
    Audio::Shutdown();
    EXPECT_EQ(CacheFiles().size(), 2u);  // tick and tune; the silent one is never kept

    Start(true);
    Audio::Rendered("tune", true);
    Audio::Rendered("tick");
    EXPECT_EQ(Audio::SynthesisedCount(), 0);
    EXPECT_EQ(Audio::ReadFromCacheCount(), 2);
}
