#include "puzzle/Localization.h"

#include <filesystem>
#include <map>

#include "app/Prefs.h"
#include "app/SceneFlow.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "puzzle/LanguageItem.h"

namespace {

std::string PathOf(const std::string& contentDir, const std::string& textAsset) {
    return (std::filesystem::path(contentDir) / textAsset).string();
}

std::vector<std::string> SplitParts(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t caret = text.find('^'); caret != std::string::npos; caret = text.find('^', start)) {
        parts.push_back(text.substr(start, caret - start));
        start = caret + 1;
    }
    parts.push_back(text.substr(start));  // empty parts stay, so "q^^e" still has its explanation at 2
    return parts;
}

}  // namespace

void Localization::Start(const LangConfigs& configs, const std::string& dir) {
    langConfigs = configs;
    contentDir = dir;
    if (!FindConfig(ENGLISH)) Log::Error("lang: the language list has no English (10) file to fall back to");
    ChooseLanguage(configs);
    if (textContents) return;  // an ordinary scene load: the table of this process stays
    textContents.emplace();
    UpdateLanguage();
}

void Localization::ChooseLanguage(const LangConfigs& configs) {
    if (Prefs::GetChoseLanguage()) return;  // once per installation: a new device language changes nothing
    int system = Input::SystemLanguage();
    int chosen = ENGLISH;
    for (const LangConfig& config : configs.configs)
        if (config.language == system) {
            chosen = config.language;
            break;
        }
    Prefs::SetCurrentLang(chosen);
    Prefs::SetChoseLanguage(true);
}

const LangConfig* Localization::FindConfig(int language) {
    for (const LangConfig& config : langConfigs.configs)
        if (config.language == language) return &config;
    return nullptr;
}

void Localization::UpdateLanguage() {
    if (!textContents) textContents.emplace();
    textContents->clear();
    int stored = Prefs::GetCurrentLang();
    const LangConfig* config = FindConfig(stored);
    // A store written by hand, or by a build that had more languages, may name one without a file;
    // the player then reads English instead of bare keys.
    if (!config) {
        Log::Warn("lang: no file for the stored language ", stored, "; using English (", ENGLISH, ")");
        config = FindConfig(ENGLISH);
    }
    if (!config) {
        Log::Error("lang: no English file either; the puzzle texts stay empty");
        return;
    }
    loadedLanguage = config->language;
    std::string text;
    if (!LanguageFile::Load(PathOf(contentDir, config->textAsset), text)) return;
    LanguageFile::Read(text, config->textAsset, *textContents);
}

std::string Localization::GetText(const std::string& key) {
    if (textContents) {
        auto found = textContents->find(key);
        if (found != textContents->end()) return found->second;
    }
    Log::Error("lang: no text for key \"", key, "\" in language ", loadedLanguage);
    return {};
}

std::string Localization::GetContent(const std::string& key, int index) {
    if (!textContents || !textContents->contains(key)) return GetText(key);  // names the missing key
    std::vector<std::string> parts = SplitParts(textContents->at(key));
    if (index < 0 || index >= static_cast<int>(parts.size())) {
        Log::Error("lang: key \"", key, "\" has no part ", index, " (", parts.size(), " parts) in language ",
                   loadedLanguage);
        return {};
    }
    return parts[index];
}

// The key lists are read at every level start: each is read and split once, and read again only
// when its file has changed since (a stat, not a read, on the usual load).
std::vector<std::string> Localization::ReadLines(const std::string& textAsset) {
    struct Read {
        std::filesystem::file_time_type written;
        std::vector<std::string> lines;
    };
    static std::map<std::string, Read> lists;
    const std::string path = PathOf(contentDir, textAsset);
    std::error_code ec;
    auto written = std::filesystem::last_write_time(path, ec);
    auto known = lists.find(path);
    if (!ec && known != lists.end() && known->second.written == written) return known->second.lines;
    std::string text;
    if (!LanguageFile::Load(path, text)) return {};
    std::vector<std::string> lines = LanguageFile::GetLines(text, textAsset);
    if (!ec) lists[path] = {written, lines};
    return lines;
}

void Localization::FillLanguageMenu(const std::vector<Handle<LanguageItem>>& items,
                                    const std::vector<int>& languages, const std::string& langKeysText) {
    std::vector<std::string> keys = ReadLines(langKeysText);
    if (keys.size() < items.size() || languages.size() < items.size())
        Log::Error("lang: ", items.size(), " language menu entries but ", keys.size(), " caption keys in ",
                   langKeysText, " and ", languages.size(), " languages");
    for (size_t i = 0; i < items.size(); ++i) {
        LanguageItem* item = items[i].Get();
        if (!item) continue;
        if (i < keys.size()) item->SetText(GetText(keys[i]));
        if (i < languages.size()) item->SetLanguage(languages[i]);
    }
    UpdateSelectedLanguageItem(items);
}

void Localization::UpdateSelectedLanguageItem(const std::vector<Handle<LanguageItem>>& items) {
    int stored = Prefs::GetCurrentLang();
    for (const Handle<LanguageItem>& handle : items)
        if (LanguageItem* item = handle.Get()) item->SetSelected(item->language == stored);
}

void Localization::OnLanguageSelected() {
    UpdateLanguage();
    // Once per click, not per frame: the menu's entries are found in the scene, hidden ones included.
    if (Engine* engine = Engine::Current()) {
        std::vector<Handle<LanguageItem>> items;
        for (LanguageItem* item : engine->FindObjectsOfType<LanguageItem>(true)) items.emplace_back(item);
        UpdateSelectedLanguageItem(items);
    }
    SceneFlow::Reload();
}

DECLARE_STATICS(Localization) {
    t.StaticProperty("loadedLanguage", &Localization::LoadedLanguage);
}
