// Synthesised sound as RIFF WAVE (16-bit PCM, stereo, 44100 Hz): the form SDL_mixer loads from
// memory (converting to whatever the device plays), and the form a person can listen to.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"

namespace WavFile {
std::vector<uint8_t> Encode(const Synth::Pcm& pcm);
// False (and logged) when the file cannot be written.
bool Write(const std::string& path, const Synth::Pcm& pcm);
// Reads back exactly what Encode writes: the same header, and a data chunk that fills the rest of
// the file, straight into the samples. Broken, with the reason, for anything else (another format, a
// cut-off or padded file); Missing when the file cannot be opened. With no `pcm` only the file's
// header and size are checked; `frames` is what it holds either way.
enum class ReadResult { Read, Missing, Broken };
ReadResult Read(const std::string& path, Synth::Pcm* pcm, size_t& frames, std::string& error);
}  // namespace WavFile
