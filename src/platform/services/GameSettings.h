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
    static bool Has(const std::string& name);
    // A web address setting: "{content}" in it stands for the content folder (as an absolute path),
    // so an address of the embedded defaults reads "file://{content}/promo/games.json".
    static std::string Address(const std::string& name);
    // The content folder the settings were loaded from, as an absolute path ("" before Load).
    static std::string ContentFolder();
    // A run's --setting: replaces the entry (logged), or adds it with a warning when the file has
    // no such entry (most likely a misspelt name).
    static void Override(const std::string& name, const std::string& value);
};
