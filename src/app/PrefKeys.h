// Every key that the settings accessors (Prefs, APrefs) read, with its type and the default an
// absent key reads as. The names, types and defaults are a persistent format: a new build must read
// what an older installation stored, so none of them may change.
#pragma once

#include "platform/store/Store.h"

struct PrefKey {
    const char* key;
    StoredType type;
    int intDefault;
    float floatDefault;
    const char* stringDefault;
};

namespace PrefKeys {

// Puzzle mode and app-wide.
inline constexpr PrefKey LEVEL{"current_level", StoredType::Int, 1, 0, ""};
inline constexpr PrefKey UNLOCKED_LEVEL{"unlocked_level", StoredType::Int, 1, 0, ""};
inline constexpr PrefKey NUM_KEYS{"num_keys", StoredType::Int, 3, 0, ""};
inline constexpr PrefKey CHOSE_LANGUAGE{"chose_language", StoredType::Int, 0, 0, ""};
inline constexpr PrefKey CURRENT_LANG{"current_lang", StoredType::Int, 10, 0, ""};  // 10: English
inline constexpr PrefKey COUNTRY_CODE{"country_code", StoredType::String, 0, 0, ""};
inline constexpr PrefKey MUSIC_ENABLED{"music_enabled", StoredType::Int, 1, 0, ""};
inline constexpr PrefKey SOUND_ENABLED{"sound_enabled", StoredType::Int, 1, 0, ""};
inline constexpr PrefKey VIBRATION_ENABLED{"vibration_enabled", StoredType::Int, 1, 0, ""};
inline constexpr PrefKey RATE_GAME{"rate_game", StoredType::Int, 0, 0, ""};

// Match settings and the player's look. "numPlayers" is mixed case: older installations stored it so.
inline constexpr PrefKey IMPOSTOR_MODE{"impostor_mode", StoredType::Int, 1, 0, ""};
inline constexpr PrefKey NUM_PLAYERS{"numPlayers", StoredType::Int, 8, 0, ""};
inline constexpr PrefKey PLAYER_SPEED{"player_speed", StoredType::Float, 0, 1.0f, ""};
inline constexpr PrefKey KILL_COOLDOWN{"kill_cooldown", StoredType::Int, 15, 0, ""};
inline constexpr PrefKey COLOR_INDEX{"color_index", StoredType::Int, 4, 0, ""};
inline constexpr PrefKey HAT_INDEX{"hat_index", StoredType::Int, 3, 0, ""};

inline constexpr const PrefKey* ALL[] = {
    &LEVEL,         &UNLOCKED_LEVEL, &NUM_KEYS,          &CHOSE_LANGUAGE, &CURRENT_LANG,  &COUNTRY_CODE,
    &MUSIC_ENABLED, &SOUND_ENABLED,  &VIBRATION_ENABLED, &RATE_GAME,      &IMPOSTOR_MODE, &NUM_PLAYERS,
    &PLAYER_SPEED,  &KILL_COOLDOWN,  &COLOR_INDEX,       &HAT_INDEX};

// Reads and writes through a key's table entry, so an accessor cannot disagree with its default.
inline int ReadInt(const PrefKey& k) {
    return Store::GetInt(k.key, k.intDefault);
}
inline float ReadFloat(const PrefKey& k) {
    return Store::GetFloat(k.key, k.floatDefault);
}
inline std::string ReadString(const PrefKey& k) {
    return Store::GetString(k.key, k.stringDefault);
}
// A stored boolean is true only when it is exactly 1.
inline bool ReadBool(const PrefKey& k) {
    return ReadInt(k) == 1;
}
inline void WriteBool(const PrefKey& k, bool value) {
    Store::SetInt(k.key, value ? 1 : 0);
}

}  // namespace PrefKeys
