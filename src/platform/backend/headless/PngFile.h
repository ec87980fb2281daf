// Screenshots as PNG files, written with zlib at its fastest setting, matching runs only: a shot is
// taken to be looked at or compared, so a quick write matters more than a small file (the game's
// flat art packs about as well either way). Frames are opaque, so the
// file holds 8-bit RGB.
#pragma once

#include <SDL.h>

#include <string>

namespace PngFile {

// Writes the surface (any 32-bit format) to `path`. False, with the reason in `error`, when the
// file cannot be written completely (no such directory, no permission, a full disk); a partly
// written regular file is removed again.
bool Write(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace PngFile
