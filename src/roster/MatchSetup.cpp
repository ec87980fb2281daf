/*
 * Brings a roster up to the size and tables of the match. CompleteRoster first clamps the entries
 * it was given, then adds the human if there are none, then appends characters whose looks come
 * from PickFree.
 */
#include "roster/MatchSetup.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/time/Random.h"
#include "roster/MatchSettings.h"

int MatchSetup::ClampIndex(int index, int tableSize, const char* what) {
    // Leaves early because std::clamp needs an upper limit that is not below 0.
    if (tableSize <= 0) return 0;
    int clamped = std::clamp(index, 0, tableSize - 1);
    if (clamped != index)
        Log::Warn("match: ", what, " index ", index, " is outside its table; using ", clamped);
    return clamped;
}

int MatchSetup::PickFree(int tableSize, const std::vector<int>& taken) {
    std::vector<int> candidates;
    // Stops one short of the end: a table of 5 offers 0 to 3, and a table of 1 offers nothing.
    for (int i = 0; i + 1 < tableSize; ++i) candidates.push_back(i);
    Random::Shuffle(candidates);
    // The order is already random, so the first free candidate is a random choice among the free
    // ones.
    for (int c : candidates)
        if (std::find(taken.begin(), taken.end(), c) == taken.end()) return c;
    return -1;
}

void MatchSetup::CompleteRoster(std::vector<PlayerData>& roster, int numPlayers, int colorCount,
                                int hatCount) {
    for (PlayerData& entry : roster) {
        entry.colorIndex = ClampIndex(entry.colorIndex, colorCount, "colour");
        entry.hatIndex = ClampIndex(entry.hatIndex, hatCount, "hat");
    }
    // A roster longer than numPlayers is kept whole, not cut.
    if (static_cast<int>(roster.size()) >= numPlayers) return;
    if (roster.empty()) {
        Log::Info("match: no roster from the lobby; dressing ", numPlayers,
                  " characters from the stored look");
        roster.push_back({MatchSettings::ColorIndex(colorCount), MatchSettings::HatIndex(hatCount)});
    }
    while (static_cast<int>(roster.size()) < numPlayers) {
        // Gathered anew for each character, so the one just added counts as taken.
        std::vector<int> colors, hats;
        for (const PlayerData& entry : roster) {
            colors.push_back(entry.colorIndex);
            hats.push_back(entry.hatIndex);
        }
        // As in the lobby: the colour is chosen first, then the hat; a table too small for the
        // roster falls back to its first entry rather than an invalid index.
        int color = PickFree(colorCount, colors);
        int hat = PickFree(hatCount, hats);
        roster.push_back({std::max(color, 0), std::max(hat, 0)});
    }
}
