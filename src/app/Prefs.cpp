#include "app/Prefs.h"

#include <algorithm>

#include "platform/core/Log.h"

using namespace PrefKeys;

int Prefs::GetLevel() {
    return ReadInt(LEVEL);
}
void Prefs::SetLevel(int64_t level) {
    Store::SetInt(LEVEL.key, level);
}
int Prefs::GetUnlockedLevel() {
    return ReadInt(UNLOCKED_LEVEL);
}
void Prefs::SetUnlockedLevel(int64_t level) {
    Store::SetInt(UNLOCKED_LEVEL.key, level);
}

int Prefs::GetNumKeys() {
    return ReadInt(NUM_KEYS);
}
void Prefs::SetNumKeys(int64_t numKeys) {
    int64_t kept = std::clamp<int64_t>(numKeys, 0, MAX_KEYS);
    if (kept != numKeys) Log::Warn("prefs: a key balance of ", numKeys, " is out of range; stored ", kept);
    // Every puzzle level start writes the balance back; when the store already holds it, there is
    // nothing to write, and the flush's sync to disk would cost that frame several milliseconds.
    if (Store::TypeOf(NUM_KEYS.key) == StoredType::Int && Store::GetInt(NUM_KEYS.key, 0) == kept) return;
    Store::SetInt(NUM_KEYS.key, kept);
    Store::Flush();
}

bool Prefs::GetChoseLanguage() {
    return ReadBool(CHOSE_LANGUAGE);
}
// The flag only ever marks the choice as made, so the value given does not matter.
void Prefs::SetChoseLanguage(bool) {
    WriteBool(CHOSE_LANGUAGE, true);
}
int Prefs::GetCurrentLang() {
    return ReadInt(CURRENT_LANG);
}
void Prefs::SetCurrentLang(int64_t lang) {
    Store::SetInt(CURRENT_LANG.key, lang);
}
std::string Prefs::GetCountryCode() {
    return ReadString(COUNTRY_CODE);
}
void Prefs::SetCountryCode(const std::string& code) {
    Store::SetString(COUNTRY_CODE.key, code);
}

bool Prefs::GetMusicEnabled() {
    return ReadBool(MUSIC_ENABLED);
}
void Prefs::SetMusicEnabled(bool enabled) {
    WriteBool(MUSIC_ENABLED, enabled);
}
bool Prefs::GetSoundEnabled() {
    return ReadBool(SOUND_ENABLED);
}
void Prefs::SetSoundEnabled(bool enabled) {
    WriteBool(SOUND_ENABLED, enabled);
}
bool Prefs::GetVibrationEnabled() {
    return ReadBool(VIBRATION_ENABLED);
}
void Prefs::SetVibrationEnabled(bool enabled) {
    WriteBool(VIBRATION_ENABLED, enabled);
}

void Prefs::SetRated() {
    WriteBool(RATE_GAME, true);
}
bool Prefs::IsRated() {
    return ReadBool(RATE_GAME);
}

const PrefKey* Prefs::FindKey(const std::string& key) {
    for (const PrefKey* entry : ALL)
        if (key == entry->key) return entry;
    return nullptr;
}

#include "platform/core/Registry.h"

// The accessors as the driver and scene bindings see them: {"static":"Prefs"}, field "NumKeys".
DECLARE_STATICS(Prefs) {
    t.StaticProperty("Level", &Prefs::GetLevel, &Prefs::SetLevel);
    t.StaticProperty("UnlockedLevel", &Prefs::GetUnlockedLevel, &Prefs::SetUnlockedLevel);
    t.StaticProperty("NumKeys", &Prefs::GetNumKeys, &Prefs::SetNumKeys);
    t.StaticProperty("ChoseLanguage", &Prefs::GetChoseLanguage, &Prefs::SetChoseLanguage);
    t.StaticProperty("CurrentLang", &Prefs::GetCurrentLang, &Prefs::SetCurrentLang);
    t.StaticProperty("CountryCode", &Prefs::GetCountryCode, &Prefs::SetCountryCode);
    t.StaticProperty("MusicEnabled", &Prefs::GetMusicEnabled, &Prefs::SetMusicEnabled);
    t.StaticProperty("SoundEnabled", &Prefs::GetSoundEnabled, &Prefs::SetSoundEnabled);
    t.StaticProperty("VibrationEnabled", &Prefs::GetVibrationEnabled, &Prefs::SetVibrationEnabled);
    t.StaticProperty("Rated", &Prefs::IsRated);
    t.StaticMethod("SetRated", &Prefs::SetRated);
}
