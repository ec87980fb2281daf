/*
 * Gives typed access to the match settings in the store. Getters hand the whole PrefKeys entry to
 * a read helper, and setters write under the same key. Values are not held to a playable range
 * here; MatchSettings does that for the numeric ones when it reads them.
 */
#include "roster/APrefs.h"

using namespace PrefKeys;

bool APrefs::GetImpostorMode() {
    return ReadBool(IMPOSTOR_MODE);
}
void APrefs::SetImpostorMode(bool impostorMode) {
    WriteBool(IMPOSTOR_MODE, impostorMode);
}
int APrefs::GetNumPlayers() {
    return ReadInt(NUM_PLAYERS);
}
void APrefs::SetNumPlayers(int64_t numPlayers) {
    // Passed on in 64 bits so that the store itself can refuse a value that does not fit;
    // narrowing it here could turn it into a plausible wrong number.
    Store::SetInt(NUM_PLAYERS.key, numPlayers);
}
float APrefs::GetPlayerSpeed() {
    return ReadFloat(PLAYER_SPEED);
}
void APrefs::SetPlayerSpeed(float speed) {
    Store::SetFloat(PLAYER_SPEED.key, speed);
}
int APrefs::GetKillCooldown() {
    return ReadInt(KILL_COOLDOWN);
}
void APrefs::SetKillCooldown(int64_t seconds) {
    Store::SetInt(KILL_COOLDOWN.key, seconds);
}
int APrefs::GetColorIndex() {
    return ReadInt(COLOR_INDEX);
}
void APrefs::SetColorIndex(int64_t index) {
    Store::SetInt(COLOR_INDEX.key, index);
}
int APrefs::GetHatIndex() {
    return ReadInt(HAT_INDEX);
}
void APrefs::SetHatIndex(int64_t index) {
    Store::SetInt(HAT_INDEX.key, index);
}

#include "platform/core/Registry.h"

// Bound as getter and setter pairs, so access by name takes the same path to the store.
DECLARE_STATICS(APrefs) {
    t.StaticProperty("ImpostorMode", &APrefs::GetImpostorMode, &APrefs::SetImpostorMode);
    t.StaticProperty("NumPlayers", &APrefs::GetNumPlayers, &APrefs::SetNumPlayers);
    t.StaticProperty("PlayerSpeed", &APrefs::GetPlayerSpeed, &APrefs::SetPlayerSpeed);
    t.StaticProperty("KillCooldown", &APrefs::GetKillCooldown, &APrefs::SetKillCooldown);
    t.StaticProperty("ColorIndex", &APrefs::GetColorIndex, &APrefs::SetColorIndex);
    t.StaticProperty("HatIndex", &APrefs::GetHatIndex, &APrefs::SetHatIndex);
}
