/*
 * Keeps one process-wide map of text settings, filled from settings.json by Load and read by name.
 * Set and Override write into the same map, so the latest write wins. Address builds on Get and
 * fills in the folder that Load remembered, so Load has to run before the marker can expand to a
 * real path.
 */
#include "platform/services/GameSettings.h"

#include <filesystem>
#include <map>
#include <set>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

namespace {
std::map<std::string, std::string> values;
std::set<std::string> reported;
std::string contentFolder;
}  // namespace

bool GameSettings::Load(const std::string& contentDir) {
    std::error_code ec;
    // Trailing slashes are dropped below, so "{content}/promo" expands with a single slash:
    // "/game/content/" is kept as "/game/content".
    contentFolder = std::filesystem::absolute(contentDir, ec).lexically_normal().string();
    while (contentFolder.size() > 1 && contentFolder.back() == '/') contentFolder.pop_back();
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
            // One entry of the wrong type is skipped; the others still load and Load still returns
            // true.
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
    // insert reports true only the first time a name goes in, which limits the warning to one per
    // name.
    if (reported.insert(name).second) Log::Warn("settings: \"", name, "\" is not set");
    return "";
}

void GameSettings::Set(const std::string& name, const std::string& value) {
    values[name] = value;
}

bool GameSettings::Has(const std::string& name) {
    return values.count(name) > 0;
}

void GameSettings::Override(const std::string& name, const std::string& value) {
    if (!Has(name))
        Log::Warn("--setting: settings.json has no entry \"", name, "\"; it is added for this run");
    Log::Info("settings: ", name, " = \"", value, "\" for this run");
    values[name] = value;
}

std::string GameSettings::ContentFolder() {
    return contentFolder;
}

std::string GameSettings::Address(const std::string& name) {
    std::string address = Get(name);
    const std::string mark = "{content}";
    // The search resumes behind the inserted folder, so a folder whose own name held the mark
    // could not make the loop run forever.
    for (size_t at = 0; (at = address.find(mark, at)) != std::string::npos; at += contentFolder.size())
        address.replace(at, mark.size(), contentFolder);
    return address;
}
