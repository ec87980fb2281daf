// The match settings and the human's look, read the same way by the lobby and the match: the
// stored values, held to the ranges both can play with. A store written by an older build, or edited by
// hand, may hold anything; a number of characters of 12 or a colour past the end of the table must
// not reach the roster or the match.
#pragma once

class MatchSettings {
public:
    MatchSettings() = delete;

    static constexpr int MIN_PLAYERS = 5;
    static constexpr int MAX_PLAYERS = 10;
    static constexpr float SPEED_STEP = 0.25f;
    static constexpr float MIN_SPEED = 0.5f;
    static constexpr float MAX_SPEED = 2.0f;
    static constexpr int COOLDOWN_STEP = 5;
    static constexpr int MIN_COOLDOWN = 10;
    static constexpr int MAX_COOLDOWN = 60;

    // The stored value, clamped into its range (logged when it was outside).
    static int NumPlayers();
    static float PlayerSpeed();  // a stored value that is not a number reads as the default
    static int KillCooldown();
    // Indices into tables of `tableSize` entries; 0 for an empty table.
    static int ColorIndex(int tableSize);
    static int HatIndex(int tableSize);

    // Writes back every stored value that reads outside its range, so the match, which reads the
    // store itself, sees the same values the lobby plays with.
    static void Repair(int colorTableSize, int hatTableSize);
};
