// Match settings and the player's look, as chosen in the lobby. A static class like Prefs: every read
// goes to the store with the key's default, every write goes to the store at once.
#pragma once

#include "app/PrefKeys.h"

class APrefs {
public:
    APrefs() = delete;

    // Which intro the match shows.
    static bool GetImpostorMode();
    static void SetImpostorMode(bool impostorMode);
    // Characters in a match, the human included.
    static int GetNumPlayers();
    static void SetNumPlayers(int numPlayers);
    // Walking-speed factor of every character.
    static float GetPlayerSpeed();
    static void SetPlayerSpeed(float speed);
    // Seconds before the human may kill again.
    static int GetKillCooldown();
    static void SetKillCooldown(int seconds);
    // Indices into the colour and hat tables (hat 0: none).
    static int GetColorIndex();
    static void SetColorIndex(int index);
    static int GetHatIndex();
    static void SetHatIndex(int index);
};
