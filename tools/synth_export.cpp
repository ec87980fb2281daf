// Renders every sound of a content directory's audio/sounds.json to WAV files, so that a person can
// listen to them (and measure them) outside the game:
//
//   synth_export CONTENT_DIR OUT_DIR
//
// writes OUT_DIR/<effect>.wav and OUT_DIR/music-<track>.wav, prints one line per sound with its
// length, peak and loudness, and exits 1 when any description is broken (those render nothing).
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "platform/audio/SoundLibrary.h"
#include "platform/audio/WavFile.h"

namespace {

bool Export(const SoundLibrary& library, const SoundEntry& entry, const std::filesystem::path& dir) {
    if (entry.Broken()) return false;
    Synth::Pcm pcm = library.Render(entry);
    std::string file = (entry.isMusic ? "music-" : "") + entry.name + ".wav";
    char line[160];
    std::snprintf(line, sizeof line, "%-18s %6.3f s  peak %6.1f dBFS  loudness %6.1f dBFS", file.c_str(),
                  pcm.Seconds(), Synth::PeakDb(pcm), Synth::LoudnessDb(pcm));
    std::cout << line << "\n";
    return WavFile::Write((dir / file).string(), pcm);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: synth_export CONTENT_DIR OUT_DIR\n";
        return 2;
    }
    std::filesystem::path sounds = std::filesystem::path(argv[1]) / "audio" / "sounds.json";
    std::filesystem::path out = argv[2];
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    if (ec) {
        std::cerr << "synth_export: cannot create " << out << ": " << ec.message() << "\n";
        return 1;
    }
    SoundLibrary library = SoundLibrary::Load(sounds.string());
    for (const std::string& problem : library.problems)
        std::cerr << sounds.string() << ": " << problem << "\n";
    bool ok = library.problems.empty();
    for (const auto* list : {&library.effects, &library.music})
        for (const SoundEntry& entry : *list) ok = Export(library, entry, out) && ok;
    return ok ? 0 : 1;
}
