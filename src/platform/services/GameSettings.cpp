#include "platform/services/GameSettings.h"

#include <map>
#include <set>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace {
std::map<std::string, std::string> values;
std::set<std::string> reported;
}  // namespace

bool GameSettings::Load(const std::string& contentDir) {
    Json doc;
    std::string error;
    if (!JsonFile::Load(contentDir + "/settings.json", doc, error)) {
        Log::Error("settings.json: ", error);
        return false;
    }
    if (!doc.is_object()) {
        Log::Error("settings.json: expected {\"name\": \"text\", ...}");
        return false;
    }
    for (auto& [key, value] : doc.items()) {
        if (!value.is_string()) {
            Log::Error("settings.json: ", key, ": expected a text");
            continue;
        }
        values[key] = value.get<std::string>();
    }
    return true;
}

std::string GameSettings::Get(const std::string& name) {
    auto it = values.find(name);
    if (it != values.end()) return it->second;
    if (reported.insert(name).second) Log::Warn("settings: \"", name, "\" is not set");
    return "";
}

void GameSettings::Set(const std::string& name, const std::string& value) { values[name] = value; }
