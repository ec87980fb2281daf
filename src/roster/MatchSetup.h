// The roster the match plays with, made safe: it may come from an older build's lobby, and a match
// started directly (a test, the driver's --scene 2) has no roster from the lobby at all. The stored
// settings are read through MatchSettings, which holds them to the ranges the lobby offers.
#pragma once

#include <vector>

#include "app/GameState.h"

class MatchSetup {
public:
    MatchSetup() = delete;

    // An index held inside a table of `tableSize` entries (logged when it was outside).
    static int ClampIndex(int index, int tableSize, const char* what);

    // A random index among 0 .. tableSize - 2 that no entry of `taken` holds, or -1 when all are
    // taken. The last entry of a table is never handed to a computer character.
    static int PickFree(int tableSize, const std::vector<int>& taken);

    // Makes `roster` fit a match of `numPlayers`: indices outside the tables are clamped, and when
    // it is too short (empty when no lobby came first) it is filled as the lobby would fill it:
    // entry 0 the human with the stored look, every further entry a free colour and then a free hat.
    static void CompleteRoster(std::vector<PlayerData>& roster, int numPlayers, int colorCount, int hatCount);
};
