// Rendered sounds kept on disk between runs, so that a second start reads what the first one
// synthesised. A file is named by the sound's fingerprint (its description, its mastering targets and
// the synthesiser's version), so a changed description or synthesiser simply misses and renders anew;
// old files stay behind unused.
//
// A file is trusted only when it is exactly what this game writes for that many frames: the same
// header and the whole data. Anything else is reported as broken, and the caller synthesises again
// (and overwrites it). Files are written under a temporary name and renamed into place, so a run that
// dies mid-write, or two runs at once, never leave half a file under the real name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/Synth.h"

namespace SoundCache {

enum class Lookup { Missing, Hit, Broken };

std::string FileName(uint64_t fingerprint);  // "<16 hex digits>.wav"

std::string PathOf(const std::string& dir, uint64_t fingerprint);

// Reads <dir>/<fingerprint>.wav, which must hold `frames` stereo frames; with no `pcm` only checks
// it (for a sound that is streamed from the file). Broken comes with the reason.
Lookup Load(const std::string& dir, uint64_t fingerprint, size_t frames, Synth::Pcm* pcm, std::string& error);

// Creates the folder when needed; false with the reason when the file cannot be written.
bool Store(const std::string& dir, uint64_t fingerprint, const Synth::Pcm& pcm, std::string& error);

}  // namespace SoundCache
