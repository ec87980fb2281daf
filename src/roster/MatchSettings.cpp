/*
 * Reads the raw settings through APrefs and clamps them, with a warning when a value had to
 * change. The readers leave the store alone; Repair compares their answers with the raw values and
 * writes back those that differ.
 */
#include "roster/MatchSettings.h"

#include <algorithm>
#include <cmath>

#include "app/PrefKeys.h"
#include "platform/core/Log.h"
#include "roster/APrefs.h"

namespace {

int ClampInt(const char* key, int stored, int low, int high) {
    int value = std::clamp(stored, low, high);
    if (value != stored)
        Log::Warn("lobby: the stored ", key, " ", stored, " is outside ", low, "..", high, "; using ", value);
    return value;
}

// With 12 entries a stored 15 reads as 11. An empty table would make the upper limit -1, below the
// lower one, which std::clamp does not allow; the max turns that into 0..0.
int ClampIndex(const char* key, int stored, int tableSize) {
    return ClampInt(key, stored, 0, std::max(0, tableSize - 1));
}

}  // namespace

int MatchSettings::NumPlayers() {
    return ClampInt(PrefKeys::NUM_PLAYERS.key, APrefs::GetNumPlayers(), MIN_PLAYERS, MAX_PLAYERS);
}

float MatchSettings::PlayerSpeed() {
    float stored = APrefs::GetPlayerSpeed();
    // Tested before the clamp because NaN fails every ordered comparison and would come through
    // std::clamp unchanged. Infinities also take the default, not the nearest limit.
    if (!std::isfinite(stored)) {
        float fallback = PrefKeys::PLAYER_SPEED.floatDefault;
        Log::Warn("lobby: the stored ", PrefKeys::PLAYER_SPEED.key, " is not a number; using ", fallback);
        return fallback;
    }
    float value = std::clamp(stored, MIN_SPEED, MAX_SPEED);
    if (value != stored)
        Log::Warn("lobby: the stored ", PrefKeys::PLAYER_SPEED.key, " ", stored, " is outside ", MIN_SPEED,
                  "..", MAX_SPEED, "; using ", value);
    return value;
}

int MatchSettings::KillCooldown() {
    return ClampInt(PrefKeys::KILL_COOLDOWN.key, APrefs::GetKillCooldown(), MIN_COOLDOWN, MAX_COOLDOWN);
}

int MatchSettings::ColorIndex(int tableSize) {
    return ClampIndex(PrefKeys::COLOR_INDEX.key, APrefs::GetColorIndex(), tableSize);
}

int MatchSettings::HatIndex(int tableSize) {
    return ClampIndex(PrefKeys::HAT_INDEX.key, APrefs::GetHatIndex(), tableSize);
}

void MatchSettings::Repair(int colorTableSize, int hatTableSize) {
    // Writes only on a difference: a stored 12 becomes 10, a stored 7 is left alone.
    if (int n = NumPlayers(); n != APrefs::GetNumPlayers()) APrefs::SetNumPlayers(n);
    float stored = APrefs::GetPlayerSpeed();
    // A stored NaN equals nothing, so this test also replaces it.
    if (float s = PlayerSpeed(); !(s == stored)) APrefs::SetPlayerSpeed(s);
    if (int c = KillCooldown(); c != APrefs::GetKillCooldown()) APrefs::SetKillCooldown(c);
    // An empty table leaves nothing to repair an index against.
    if (colorTableSize > 0)
        if (int i = ColorIndex(colorTableSize); i != APrefs::GetColorIndex()) APrefs::SetColorIndex(i);
    // Checked apart from the colours, so one empty table does not keep the other index from being
    // repaired.
    if (hatTableSize > 0)
        if (int i = HatIndex(hatTableSize); i != APrefs::GetHatIndex()) APrefs::SetHatIndex(i);
}
