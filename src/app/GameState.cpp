/*
 * Registers the roster record and the static values that outlive a scene under the names used for
 * reflection.
 */
#include "app/GameState.h"

#include "platform/core/Registry.h"

DECLARE_RECORD(PlayerData) {
    t.Field("colorIndex", &PlayerData::colorIndex);
    t.Field("hatIndex", &PlayerData::hatIndex);
}

DECLARE_STATICS(GameState) {
    t.Static("playerDatas", &GameState::playerDatas);
    t.Static("customizeOpenning", &GameState::customizeOpenning);
}
