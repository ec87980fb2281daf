// The build's settings that are not code: web addresses, store identifiers, the names the game
// reports to its services. They live in content/settings.json ({"name": "text", ...}), so a release
// can change them without a new binary. A missing or broken file is logged and reads as empty texts.
#pragma once

#include <string>

class GameSettings {
public:
    static bool Load(const std::string& contentDir);
    // The setting's text, or "" (logged once) when it is not set.
    static std::string Get(const std::string& name);
    static void Set(const std::string& name, const std::string& value);
};
