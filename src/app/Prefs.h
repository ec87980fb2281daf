// Puzzle-mode and app-wide settings: progress, the key balance, the interface language, the country
// code, the sound, music and vibration switches and the rating flag. A static class: every read goes
// to the store with the key's default (nothing is cached), every write goes to the store at once.
// Integer setters take any whole number: the store refuses one outside the 32-bit range (logged; the
// stored value stays), except the key balance, which has a range of its own.
#pragma once

#include <cstdint>
#include <string>

#include "app/PrefKeys.h"

class Prefs {
public:
    Prefs() = delete;

    static int GetLevel();
    static void SetLevel(int64_t level);
    static int GetUnlockedLevel();
    static void SetUnlockedLevel(int64_t level);
    // The key balance is flushed at every change: a purchase must survive a power loss. A balance
    // counts keys from 0 to MAX_KEYS; a value beyond is brought to the nearer end, with a warning,
    // so that a change never leaves the player with a balance the store did not take.
    static constexpr int64_t MAX_KEYS = 2147483647;
    static int GetNumKeys();
    static void SetNumKeys(int64_t numKeys);
    // Marks the interface language as chosen for this installation; always stores true.
    static bool GetChoseLanguage();
    static void SetChoseLanguage(bool chose);
    static int GetCurrentLang();
    static void SetCurrentLang(int64_t lang);
    static std::string GetCountryCode();
    static void SetCountryCode(const std::string& code);

    static bool GetMusicEnabled();
    static void SetMusicEnabled(bool enabled);
    static bool GetSoundEnabled();
    static void SetSoundEnabled(bool enabled);
    static bool GetVibrationEnabled();
    static void SetVibrationEnabled(bool enabled);

    // The player pressed the rate button once; the match's end screen stops asking.
    static void SetRated();
    static bool IsRated();

    // The entry of an accessor key (of Prefs or APrefs), or null for any other key.
    static const PrefKey* FindKey(const std::string& key);
};
