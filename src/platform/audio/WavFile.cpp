/*
 * Turns synthesised samples into the bytes of a WAVE file and reads such files back. Encode builds
 * the header and samples in memory, and Write puts that result on disk. Read takes the 44 header
 * bytes first and has CheckHeader compare them with what Encode gives for an empty sound, so the
 * two directions share one definition of the format. The sample bytes are loaded only after that
 * check has passed, then swapped if the machine is big-endian.
 */
#include "platform/audio/WavFile.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"

namespace {
constexpr uint32_t HEADER_BYTES = 44;
constexpr uint16_t BITS = 16;

// WAVE is little-endian whatever the machine.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    // Lowest byte first: 44100 is 0xAC44, so with four bytes it goes out as 44 AC 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Put(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
uint32_t Get(const std::string& in, size_t at, int bytes) {
    uint32_t value = 0;
    // The cast to uint8_t stops a negative char from spreading its sign bit over the higher bytes.
    // The caller must make sure that at + bytes lies within the string.
    for (int i = 0; i < bytes; ++i) value |= uint32_t(static_cast<uint8_t>(in[at + i])) << (8 * i);
    return value;
}
}  // namespace

std::vector<uint8_t> WavFile::Encode(const Synth::Pcm& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * sizeof(int16_t));
    // Bytes in one frame, a sample for each channel: 2 * 16 / 8 = 4 for stereo.
    const uint32_t blockAlign = Synth::CHANNELS * BITS / 8;
    std::vector<uint8_t> out;
    out.reserve(HEADER_BYTES + dataBytes);
    Put(out, "RIFF");
    // The RIFF size leaves out its own tag and size field, the first 8 bytes, so an empty sound
    // gives 36.
    Put(out, HEADER_BYTES - 8 + dataBytes, 4);
    Put(out, "WAVE");
    Put(out, "fmt ");
    Put(out, 16, 4);  // size of the format chunk
    Put(out, 1, 2);   // integer PCM
    Put(out, Synth::CHANNELS, 2);
    Put(out, Synth::SAMPLE_RATE, 4);
    Put(out, Synth::SAMPLE_RATE * blockAlign, 4);
    Put(out, blockAlign, 2);
    Put(out, BITS, 2);
    Put(out, "data");
    Put(out, dataBytes, 4);
    for (int16_t s : pcm.samples) Put(out, static_cast<uint16_t>(s), 2);
    return out;
}

bool WavFile::Write(const std::string& path, const Synth::Pcm& pcm) {
    std::vector<uint8_t> bytes = Encode(pcm);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open shows up here too, since writing to a failed stream leaves it failed.
    if (!file) {
        Log::Error("audio: cannot write ", path);
        return false;
    }
    return true;
}

namespace {

// Our own header for a file of `fileBytes`: every field but the two sizes is fixed, and the data
// chunk fills the rest of the file. The data's size, or false with the reason.
bool CheckHeader(const std::string& header, size_t fileBytes, uint32_t& dataBytes, std::string& error) {
    // Must come first: the Get calls and the byte comparison below index the header without
    // checking its length.
    if (fileBytes < HEADER_BYTES || header.size() < HEADER_BYTES) {
        error = "shorter than a WAVE header (" + std::to_string(fileBytes) + " bytes)";
        return false;
    }
    std::vector<uint8_t> expected = WavFile::Encode({});
    dataBytes = Get(header, HEADER_BYTES - 4, 4);
    for (size_t i = 0; i < HEADER_BYTES; ++i) {
        // Bytes 4 to 7 and 40 to 43 hold the two sizes, which vary with the length of the sound
        // and are checked on their own below.
        bool size = (i >= 4 && i < 8) || i >= HEADER_BYTES - 4;
        if (!size && static_cast<uint8_t>(header[i]) != expected[i]) {
            error = "not a 16-bit stereo 44100 Hz WAVE header";
            return false;
        }
    }
    // One second of sound has 176400 data bytes, so the RIFF size must be 176436 and the file
    // 176444 bytes long. The remainder test refuses data that ends in the middle of a frame.
    if (Get(header, 4, 4) != HEADER_BYTES - 8 + dataBytes || fileBytes != HEADER_BYTES + size_t(dataBytes) ||
        dataBytes % (Synth::CHANNELS * BITS / 8) != 0) {
        error = "the data chunk says " + std::to_string(dataBytes) + " bytes but the file holds " +
                std::to_string(fileBytes - HEADER_BYTES);
        return false;
    }
    return true;
}

void FromLittleEndian(Synth::Pcm& pcm) {
    if constexpr (std::endian::native == std::endian::little) return;
    for (int16_t& s : pcm.samples) {
        auto u = static_cast<uint16_t>(s);
        // For 0x1234 the two shifts combine to 0x123412, and the cast keeps the low 16 bits,
        // 0x3412.
        s = static_cast<int16_t>((u >> 8) | (u << 8));
    }
}

}  // namespace

WavFile::ReadResult WavFile::Read(const std::string& path, Synth::Pcm* pcm, size_t& frames,
                                  std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return ReadResult::Missing;
    // The file was opened at its end, so the position is its size. A failed tellg gives -1, which
    // becomes 0 and is then refused as too short.
    const auto fileBytes = static_cast<size_t>(std::max<std::streamoff>(0, in.tellg()));
    in.seekg(0);
    std::string header(HEADER_BYTES, '\0');
    in.read(header.data(), HEADER_BYTES);
    // Cut to what really arrived, so that CheckHeader sees a short read as a short header.
    header.resize(static_cast<size_t>(std::max<std::streamsize>(0, in.gcount())));
    uint32_t dataBytes = 0;
    if (!CheckHeader(header, fileBytes, dataBytes, error)) return ReadResult::Broken;
    frames = dataBytes / (Synth::CHANNELS * BITS / 8);
    if (!pcm) return ReadResult::Read;
    // Straight into the samples: a long track is never held twice while it is read.
    pcm->samples.resize(dataBytes / 2);
    // The stream stands just after the header here, which is where the samples begin.
    in.read(reinterpret_cast<char*>(pcm->samples.data()), dataBytes);
    if (static_cast<size_t>(in.gcount()) != dataBytes) {
        pcm->samples.clear();
        error = "cannot read its samples";
        return ReadResult::Broken;
    }
    FromLittleEndian(*pcm);
    return ReadResult::Read;
}
