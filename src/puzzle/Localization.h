// The puzzle mode's text table: every caption and level text, by key, in the chosen language. The
// table is built the first time a puzzle controller starts in the process and then outlives scene
// loads; only a change of language rebuilds it. The controller hands over its language list once
// (Start), and its operations of the same names forward to UpdateLanguage, GetContent,
// UpdateSelectedLanguageItem and OnLanguageSelected here.
//
// The language is chosen once per installation, on the first start, from the device's system
// language when a file exists for it, else English; later starts keep the stored choice.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "puzzle/LangConfig.h"
#include "puzzle/LanguageFile.h"

class LanguageItem;

class Localization {
public:
    Localization() = delete;

    static constexpr int ENGLISH = 10;

    // Empty until the first puzzle controller of the process started.
    static inline std::optional<TextTable> textContents;

    // Creation of the controller: the first-start language choice, then, once per process, the
    // table. `contentDir` is where the files of `configs` lie.
    static void Start(const LangConfigs& configs, const std::string& contentDir);
    // Stores the device's language, or English when no file has it; only once per installation.
    static void ChooseLanguage(const LangConfigs& configs);
    // Rebuilds the table from the file of the stored language (English when it has none).
    static void UpdateLanguage();
    // Part `index` of the text of `key`, parts separated by `^`; empty (and logged) when the key
    // or the part does not exist.
    static std::string GetContent(const std::string& key, int index);
    // The text of `key` whole, for captions; empty (and logged) when missing.
    static std::string GetText(const std::string& key);
    // The language whose file the table was read from.
    static int LoadedLanguage() { return loadedLanguage; }

    // The lines of a text resource under the content directory (a key list), empty lines dropped.
    static std::vector<std::string> ReadLines(const std::string& textAsset);
    // Fills each menu entry with its caption (key line `i` of `langKeysText`) and language
    // (`languages[i]`), then marks the stored language.
    static void FillLanguageMenu(const std::vector<Handle<LanguageItem>>& items,
                                 const std::vector<int>& languages, const std::string& langKeysText);
    static void UpdateSelectedLanguageItem(const std::vector<Handle<LanguageItem>>& items);
    // A language was stored by the menu: new table, new mark, and the scene again through the fader,
    // so every label is filled from the new table. Progress and keys stay as they are.
    static void OnLanguageSelected();

private:
    static const LangConfig* FindConfig(int language);
    static inline LangConfigs langConfigs;
    static inline std::string contentDir;
    static inline int loadedLanguage = ENGLISH;
};
