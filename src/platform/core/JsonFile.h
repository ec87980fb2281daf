// Reads the game's JSON content files and the driver's commands strictly: a syntax error is reported
// with its line and column, and a key that appears twice in one object (which a plain parse would
// silently overwrite) is an error that names where it is. Nothing that comes from outside can end
// the game here: a number beyond a double's range (1e400) is reported with where it stands, and so
// is nesting deeper than MAX_DEPTH arrays and objects, which is refused before anything is parsed
// (reading and later walking a value recurses once per level, and the stack is not endless).
#pragma once

#include <string>

#include "platform/core/Registry.h"

namespace JsonFile {
// The game's deepest content nests about twenty levels; this leaves room for any honest file.
inline constexpr int MAX_DEPTH = 256;

bool Parse(const std::string& text, Json& out, std::string& error);
bool Load(const std::string& path, Json& out, std::string& error);
}  // namespace JsonFile
