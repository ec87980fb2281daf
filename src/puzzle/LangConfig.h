// The languages the puzzle mode has files for, as the puzzle scene lists them. `textAsset` is the
// language file, a path under the content directory ("lang/10.txt"); `language` is its system-
// language number (10 English, 40 Chinese Simplified, ...). The list must hold English, the
// language every other choice falls back to.
#pragma once

#include <string>
#include <vector>

struct LangConfig {
    std::string textAsset;
    int language = 0;
};

struct LangConfigs {
    std::vector<LangConfig> configs;
};
