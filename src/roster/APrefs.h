// Match settings and the player's look, as chosen in the lobby. A static class like Prefs: every read
// goes to the store with the key's default, every write goes to the store at once; the store refuses
// an integer outside the 32-bit range (logged; the stored value stays).
#pragma once

#include <cstdint>

#include "app/PrefKeys.h"

class APrefs {
public:
    APrefs() = delete;

    // Which intro the match shows.
    static bool GetImpostorMode();
    static void SetImpostorMode(bool impostorMode);
    // Characters in a match, the human included.
    static int GetNumPlayers();
    static void SetNumPlayers(int64_t numPlayers);
    // Walking-speed factor of every character.
    static float GetPlayerSpeed();
    static void SetPlayerSpeed(float speed);
    // Seconds before the human may kill again.
    static int GetKillCooldown();
    static void SetKillCooldown(int64_t seconds);
    // Indices into the colour and hat tables (hat 0: none).
    static int GetColorIndex();
    static void SetColorIndex(int64_t index);
    static int GetHatIndex();
    static void SetHatIndex(int64_t index);
};
