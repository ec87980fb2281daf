#include "platform/audio/WavFile.h"

#include <fstream>

#include "platform/core/Log.h"

namespace {
constexpr uint32_t HEADER_BYTES = 44;
constexpr uint16_t BITS = 16;

// WAVE is little-endian whatever the machine.
void Put(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Put(std::vector<uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}
}  // namespace

std::vector<uint8_t> WavFile::Encode(const Synth::Pcm& pcm) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * sizeof(int16_t));
    const uint32_t blockAlign = Synth::CHANNELS * BITS / 8;
    std::vector<uint8_t> out;
    out.reserve(HEADER_BYTES + dataBytes);
    Put(out, "RIFF");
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
    if (!file) {
        Log::Error("audio: cannot write ", path);
        return false;
    }
    return true;
}
