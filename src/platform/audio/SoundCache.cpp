/*
 * Passes rendered sounds between memory and one WAV file each, named by a 64-bit fingerprint. Load
 * and Store build the name through the same FileName, so a stored sound is found again by its
 * number alone. There is no index and no lock: Load accepts a file only after checking its frame
 * count, and Store writes the whole file before it renames it into place.
 */
#include "platform/audio/SoundCache.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "platform/audio/WavFile.h"

namespace fs = std::filesystem;

std::string SoundCache::FileName(uint64_t fingerprint) {
    // Fills from the right, lowest four bits first, and keeps leading zeros: 0x1a2b gives
    // 0000000000001a2b.wav.
    static constexpr char HEX[] = "0123456789abcdef";
    std::string name(16, '0');
    for (int i = 15; i >= 0; --i, fingerprint >>= 4) name[i] = HEX[fingerprint & 0xf];
    return name + ".wav";
}

std::string SoundCache::PathOf(const std::string& dir, uint64_t fingerprint) {
    return (fs::path(dir) / FileName(fingerprint)).string();
}

SoundCache::Lookup SoundCache::Load(const std::string& dir, uint64_t fingerprint, size_t frames,
                                    Synth::Pcm* pcm, std::string& error) {
    fs::path path = PathOf(dir, fingerprint);
    // Read into a local first, so the caller's samples stay as they were unless the result is Hit.
    // The frame count in held is checked with or without pcm.
    Synth::Pcm read;
    size_t held = 0;
    WavFile::ReadResult result = WavFile::Read(path.string(), pcm ? &read : nullptr, held, error);
    if (result == WavFile::ReadResult::Missing) return Lookup::Missing;
    if (result == WavFile::ReadResult::Broken) {
        error = path.string() + ": " + error;
        return Lookup::Broken;
    }
    if (held != frames) {
        error = path.string() + ": holds " + std::to_string(held) + " frames, the sound has " +
                std::to_string(frames);
        return Lookup::Broken;
    }
    if (pcm) *pcm = std::move(read);
    return Lookup::Hit;
}

bool SoundCache::Store(const std::string& dir, uint64_t fingerprint, const Synth::Pcm& pcm,
                       std::string& error) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // The error code is tested and not the return value, which is false also when the folder
    // already exists.
    if (ec) {
        error = "cannot create " + dir + ": " + ec.message();
        return false;
    }
    // A name no other writer uses, in the same folder, so the rename is atomic.
    static std::atomic<unsigned> written{0};
    std::ostringstream unique;
    unique << FileName(fingerprint) << ".tmp-" << ::getpid() << "-" << std::this_thread::get_id() << "-"
           << written++;
    fs::path temporary = fs::path(dir) / unique.str();
    fs::path final = fs::path(dir) / FileName(fingerprint);
    std::vector<uint8_t> bytes = WavFile::Encode(pcm);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        // Closed before the test, since buffered bytes may fail to reach the disk only now, and
        // before the rename, so that a complete file takes the real name.
        out.close();
        if (!out) {
            fs::remove(temporary, ec);
            error = "cannot write " + temporary.string();
            return false;
        }
    }
    fs::rename(temporary, final, ec);
    if (ec) {
        fs::remove(temporary, ec);
        error = "cannot rename into " + final.string() + ": " + ec.message();
        return false;
    }
    return true;
}
