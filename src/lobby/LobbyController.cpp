#include "lobby/LobbyController.h"

#include <cmath>
#include <numbers>

#include "app/GameState.h"
#include "app/SceneFlow.h"
#include "app/SharedData.h"
#include "characters/Player.h"
#include "characters/Player_AI.h"
#include "roster/MatchSettings.h"
#include "roster/MatchSetup.h"
#include "characters/UpdateSortingLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/time/Random.h"

namespace {

// A free index of a table of `tableSize` entries that no character of the roster wears, by the
// one picking rule the match also uses to dress a roster it builds itself.
template <class Taken>
int FirstFree(int tableSize, const std::vector<Handle<CPlayer>>& roster, Taken taken) {
    std::vector<int> worn;
    for (const Handle<CPlayer>& c : roster)
        if (c) worn.push_back(taken(*c));
    return MatchSetup::PickFree(tableSize, worn);
}

}  // namespace

void LobbyController::OnCreated() {
    BaseController::OnCreated();
    instance = this;
}

void LobbyController::OnStart() {
    if (!sharedData) sharedData = SharedData::instance;
    if (!player) player = Player::instance;
    if (!sharedData || !player) {
        Log::Error("lobby: the scene needs its SharedData and the human's Player; the roster stays empty");
        return;
    }
    MatchSettings::Repair(static_cast<int>(sharedData->materials.size()), static_cast<int>(sharedData->hats.size()));
    BuildRoster();
}

void LobbyController::OnDestroyed() {
    // Leaving the lobby with the panel open must not freeze the human of the next scene.
    GameState::customizeOpenning = false;
    if (instance == this) instance = nullptr;
}

void LobbyController::BuildRoster() {
    const int colors = static_cast<int>(sharedData->materials.size());
    const int hats = static_cast<int>(sharedData->hats.size());
    if (hats > 0) player->SetHat(MatchSettings::HatIndex(hats));
    if (colors > 0) player->SetColor(MatchSettings::ColorIndex(colors));
    player->speedCoef = MatchSettings::PlayerSpeed();

    allPlayers = {Handle<CPlayer>(player.Get())};
    for (Vec3 point : CirclePoints(player->Object()->Position(), ROSTER_RADIUS, MatchSettings::NumPlayers() - 1))
        AddPlayerAI(point);
    HandRosterToSorter();
}

std::vector<Vec3> LobbyController::CirclePoints(Vec3 centre, float radius, int count) {
    std::vector<Vec3> points;
    for (int k = 0; k < count; ++k) {
        // Each point straight from its angle, so the last one has not gathered the rounding of
        // the turns before it.
        double angle = 2 * std::numbers::pi * k / count;
        points.push_back(centre + Vec3(static_cast<float>(radius * std::cos(angle)),
                                       static_cast<float>(radius * std::sin(angle)), 0));
    }
    return points;
}

Handle<Player_AI> LobbyController::AddPlayerAI(Vec3 position) {
    Engine* engine = Engine::Current();
    GameObject* object = engine ? engine->Instantiate(aiTemplate, position) : nullptr;
    if (!object) {
        Log::Error("lobby: the computer character template \"", aiTemplate, "\" could not be created");
        return nullptr;
    }
    Player_AI* ai = object->GetComponent<Player_AI>();
    if (!ai) {
        Log::Error("lobby: the template \"", aiTemplate, "\" has no Player_AI");
        engine->Destroy(object);
        return nullptr;
    }
    // A table too small for the roster leaves the template's look rather than an index past it.
    if (int color = GetAvailableColor(); color >= 0) ai->SetColor(color);
    else Log::Warn("lobby: no free colour is left for a new character");
    if (int hat = GetAvailableHat(); hat >= 0) ai->SetHat(hat);
    else Log::Warn("lobby: no free hat is left for a new character");
    allPlayers.push_back(Handle<CPlayer>(ai));
    return ai;
}

int LobbyController::GetAvailableColor() {
    int size = sharedData ? static_cast<int>(sharedData->materials.size()) : 0;
    return FirstFree(size, allPlayers, [](const CPlayer& c) { return c.colorIndex; });
}

int LobbyController::GetAvailableHat() {
    int size = sharedData ? static_cast<int>(sharedData->hats.size()) : 0;
    return FirstFree(size, allPlayers, [](const CPlayer& c) { return c.hatIndex; });
}

void LobbyController::OnPlayerColorChanged() {
    if (allPlayers.empty() || !allPlayers.front()) return;
    int humanColor = allPlayers.front()->colorIndex;
    for (size_t i = 1; i < allPlayers.size(); ++i) {
        CPlayer* other = allPlayers[i].Get();
        if (!other || other->colorIndex != humanColor) continue;
        if (int color = GetAvailableColor(); color >= 0) other->SetColor(color);
        else Log::Warn("lobby: no free colour is left for ", other->Username());
        return;  // only the first one: there is never more than one
    }
}

void LobbyController::OnNumPlayersChanged(int delta) {
    if (delta == 1) {
        float x = Random::Range(ADD_MIN_X, ADD_MAX_X);
        float y = Random::Range(ADD_MIN_Y, ADD_MAX_Y);
        AddPlayerAI({x, y, 0});
    } else if (allPlayers.size() > 1) {  // the human is never taken away
        Handle<CPlayer> last = allPlayers.back();
        allPlayers.pop_back();
        if (last) Engine::Current()->Destroy(last->Object());
    }
    HandRosterToSorter();
}

void LobbyController::OnStartClick() {
    std::vector<PlayerData> roster;
    for (const Handle<CPlayer>& c : allPlayers)
        if (c) roster.push_back({c->colorIndex, c->hatIndex});
    GameState::playerDatas = std::move(roster);
    SceneFlow::Load(SCENE_MATCH);
}

void LobbyController::HandRosterToSorter() {
    if (updateSortingLayer) updateSortingLayer->players = allPlayers;
}

DECLARE_COMPONENT(LobbyController) {
    t.Base<BaseController>();
    t.Field("sharedData", &LobbyController::sharedData);
    t.Field("player", &LobbyController::player);
    t.Field("aiTemplate", &LobbyController::aiTemplate);
    t.Field("updateSortingLayer", &LobbyController::updateSortingLayer);
    t.Field("allPlayers", &LobbyController::allPlayers);
    t.Static("instance", &LobbyController::instance);
    t.Method("AddPlayerAI", &LobbyController::AddPlayerAI);
    t.Method("GetAvailableColor", &LobbyController::GetAvailableColor);
    t.Method("GetAvailableHat", &LobbyController::GetAvailableHat);
    t.Method("OnPlayerColorChanged", &LobbyController::OnPlayerColorChanged);
    t.Method("OnNumPlayersChanged", &LobbyController::OnNumPlayersChanged);
    t.Method("OnStartClick", &LobbyController::OnStartClick);
}
