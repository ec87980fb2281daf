// Puzzle-mode and app-wide settings: progress, the key balance, the interface language, the country
// code, the sound, music and vibration switches and the rating flag. A static class: every read goes
// to the store with the key's default (nothing is cached), every write goes to the store at once.
#pragma once

#include <string>

#include "app/PrefKeys.h"

class Prefs {
public:
    Prefs() = delete;

    static int GetLevel();
    static void SetLevel(int level);
    static int GetUnlockedLevel();
    static void SetUnlockedLevel(int level);
    // The key balance is flushed at every change: a purchase must survive a power loss.
    static int GetNumKeys();
    static void SetNumKeys(int numKeys);
    // Marks the interface language as chosen for this installation; always stores true.
    static bool GetChoseLanguage();
    static void SetChoseLanguage(bool chose);
    static int GetCurrentLang();
    static void SetCurrentLang(int lang);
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
