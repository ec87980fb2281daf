/*
 * Registers both records' fields by name, so scene data can fill the language list.
 */
#include "puzzle/LangConfig.h"

#include "platform/core/Registry.h"

DECLARE_RECORD(LangConfig) {
    t.Field("textAsset", &LangConfig::textAsset);
    t.Field("language", &LangConfig::language);
}

DECLARE_RECORD(LangConfigs) {
    t.Field("configs", &LangConfigs::configs);
}
