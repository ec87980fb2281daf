#include "lobby/LobbyController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "app/GameState.h"
#include "app/SceneFlow.h"
#include "app/SharedData.h"
#include "characters/Player.h"
#include "characters/Player_AI.h"
#include "characters/UpdateSortingLayer.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel.h"
#include "platform/time/Random.h"
#include "roster/MatchSettings.h"
#include "roster/MatchSetup.h"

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

// The box a renderer draws, about a point, in world units.
void GrowBy(Rect& box, bool& empty, const GameObject& o, Rect local, Vec3 about) {
    if (local.width <= 0 || local.height <= 0) return;
    for (Vec2 corner :
         {Vec2{local.x, local.y}, Vec2{local.x + local.width, local.y}, Vec2{local.x, local.y + local.height},
          Vec2{local.x + local.width, local.y + local.height}}) {
        Vec3 p = o.TransformPoint({corner.x, corner.y, 0}) - about;
        if (empty) {
            box = {p.x, p.y, 0, 0};
            empty = false;
            continue;
        }
        float x1 = std::max(box.x + box.width, p.x), y1 = std::max(box.y + box.height, p.y);
        box.x = std::min(box.x, p.x);
        box.y = std::min(box.y, p.y);
        box.width = x1 - box.x;
        box.height = y1 - box.y;
    }
}

// The character's body and hat as drawn, about its position.
Rect BodyBox(const CPlayer& c) {
    Rect box;
    bool empty = true;
    Vec3 at = c.Object()->Position();
    if (c.sRenderer) GrowBy(box, empty, *c.sRenderer->Object(), c.sRenderer->LocalBounds(), at);
    if (c.hat && c.hat->sprite) GrowBy(box, empty, *c.hat->Object(), c.hat->LocalBounds(), at);
    return box;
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
    MatchSettings::Repair(static_cast<int>(sharedData->materials.size()),
                          static_cast<int>(sharedData->hats.size()));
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
    rosterCentre = player->Object()->Position();
    for (Vec3 point : CirclePoints(rosterCentre, ROSTER_RADIUS, MatchSettings::NumPlayers() - 1))
        AddPlayerAI(point);
    HandRosterToSorter();
    LayOutNames();
}

Vec2 LobbyController::NameOffset(Rect body, Vec2 half, Vec2 direction, float gap) {
    constexpr float SIDEWAYS = 1e-3f;  // a direction closer to an axis than this does not go that way
    float best = std::numeric_limits<float>::infinity();
    // Along the direction, the name clears the body once it is past one of the box's sides.
    if (direction.x > SIDEWAYS) best = std::min(best, (body.x + body.width + gap + half.x) / direction.x);
    if (direction.x < -SIDEWAYS) best = std::min(best, (body.x - gap - half.x) / direction.x);
    if (direction.y > SIDEWAYS) best = std::min(best, (body.y + body.height + gap + half.y) / direction.y);
    if (direction.y < -SIDEWAYS) best = std::min(best, (body.y - gap - half.y) / direction.y);
    if (!std::isfinite(best)) return {0, body.y + body.height + gap + half.y};
    return direction * std::max(0.0f, best);
}

void LobbyController::LayOutNames() {
    for (float scale : CROWD_SCALES)
        if (PlaceNames(scale)) return;
    // Crowded even at the smallest scale (characters added at random spots may stand on each
    // other): the smallest it stays.
}

bool LobbyController::PlaceNames(float scale) {
    struct Placed {
        Rect name, body;  // world boxes
    };
    std::vector<Placed> placed;
    for (size_t i = 0; i < allPlayers.size(); ++i) {
        CPlayer* c = allPlayers[i].Get();
        if (!c) continue;
        GameObject* o = c->Object();
        o->localScale = {scale, scale, 1};
        Rect body = BodyBox(*c);
        Vec3 at = o->Position();
        placed.push_back({{}, {at.x + body.x, at.y + body.y, body.width, body.height}});
        if (!c->usernameText) continue;
        GameObject* name = c->usernameText->Object();
        name->localScale = {1 / scale, 1 / scale, 1};  // the name keeps its size on a smaller body
        Vec3 out = at - rosterCentre;
        Vec2 direction =
            (i == 0 || out.Length() < 1e-4f) ? Vec2{0, 1} : Vec2{out.x, out.y} * (1 / out.Length());
        Rect text = c->usernameText->LocalBounds();
        float rim = c->usernameText->outline ? c->usernameText->outlineWidth : 0;
        Vec2 half{text.width / 2 + rim, text.height / 2 + rim};
        Vec2 centre = NameOffset(body, half, direction, NAME_GAP);
        // The name's anchor sits where its box's centre should be, in the character's scaled space.
        Vec2 anchor = centre - text.Center();
        name->localPosition = {anchor.x / scale, anchor.y / scale, name->localPosition.z};
        placed.back().name = {at.x + centre.x - half.x, at.y + centre.y - half.y, 2 * half.x, 2 * half.y};
    }
    auto overlap = [](const Rect& a, const Rect& b) {
        return a.width > 0 && b.width > 0 && a.x < b.x + b.width && b.x < a.x + a.width &&
               a.y < b.y + b.height && b.y < a.y + a.height;
    };
    for (size_t i = 0; i < placed.size(); ++i)
        for (size_t j = 0; j < placed.size(); ++j)
            if (i != j && (overlap(placed[i].name, placed[j].body) ||
                           (i < j && overlap(placed[i].name, placed[j].name))))
                return false;
    return true;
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
    if (int color = GetAvailableColor(); color >= 0)
        ai->SetColor(color);
    else
        Log::Warn("lobby: no free colour is left for a new character");
    if (int hat = GetAvailableHat(); hat >= 0)
        ai->SetHat(hat);
    else
        Log::Warn("lobby: no free hat is left for a new character");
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
        if (int color = GetAvailableColor(); color >= 0)
            other->SetColor(color);
        else
            Log::Warn("lobby: no free colour is left for ", other->Username());
        LayOutNames();  // the new name has its own width
        return;         // only the first one: there is never more than one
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
    LayOutNames();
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
