// Reads the game's JSON content files strictly: a syntax error is reported with its line and column,
// and a key that appears twice in one object (which a plain parse would silently overwrite) is an
// error that names where it is.
#pragma once

#include <string>

#include "platform/core/Registry.h"

namespace JsonFile {
bool Parse(const std::string& text, Json& out, std::string& error);
bool Load(const std::string& path, Json& out, std::string& error);
}  // namespace JsonFile
