// The driver's "match" command: what a script cannot work out from single fields, answered from
// the live match. Per character, in the order of activePlayers then deadAIs: its name and whether
// it is named after its colour, whether it wears its roster entry, its speed factor, the seat it was given
// (the index of the seat parent's child at its starting point, -1 for none) and that seat's distance from the
// seat parent, whether it still stands on it or has walked away, whether the point it stands on lies inside
// an obstacle of the map, and whether the way from the point the previous "match" command saw to this one
// crosses an obstacle.
//
//   {"cmd":"match"}
//   {"characters":[{"away":false,"crossedWall":false,"human":true,"inWall":false,"name":"You",...}],
//    "initialized":true,"numPlayers":6,"ok":true,"seatsTaken":[0,1,2,3,4,5]}
#include <algorithm>
#include <map>

#include "app/GameState.h"
#include "characters/CPlayer.h"
#include "characters/Player.h"
#include "characters/Player_AI.h"
#include "match/AGameController.h"
#include "platform/automation/Driver.h"
#include "platform/core/Engine.h"
#include "platform/nav/NavGrid.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"

namespace {

constexpr float ON_SEAT = 0.01f;  // a character this close to its starting point still sits there
constexpr float AWAY = 0.3f;      // and this far from it has walked off

Json Number(float v) {
    return registry_detail::WriteFloat(v);
}

// Where a character stands: the centre of its own circle (the human's feet), or else its node.
Vec2 StandingPoint(const CPlayer& c) {
    Vec2 at = c.Object()->Position().XY();
    if (auto* feet = c.GetComponent<CircleCollider>()) at += feet->offset;
    return at;
}

Json DescribeMatch(Driver&, const Json&) {
    static std::map<std::pair<uint32_t, uint32_t>, Vec2> lastSeen;  // per character, across commands
    AGameController* game = AGameController::instance.Get();
    if (!game) return Json{{"ok", false}, {"error", "no match is running"}};
    uint32_t obstacles = NavGrid::instance ? NavGrid::instance->obstacleLayers : Physics::ALL_LAYERS;

    std::vector<CPlayer*> everyone;
    for (auto& c : game->activePlayers)
        if (c) everyone.push_back(c.Get());
    for (auto& c : game->deadAIs)
        if (c) everyone.push_back(c.Get());

    Json characters = Json::array();
    std::vector<int> seatsTaken;
    GameObject* seats = game->startingPointsParent.Get();
    for (size_t i = 0; i < everyone.size(); ++i) {
        CPlayer& c = *everyone[i];
        Json entry;
        entry["name"] = c.Username();
        entry["human"] = dynamic_cast<Player*>(&c) != nullptr;
        entry["namedAfterColour"] = c.material && c.material->name == c.Username();
        bool wearsEntry = i < GameState::playerDatas.size() &&
                          GameState::playerDatas[i].colorIndex == c.colorIndex &&
                          GameState::playerDatas[i].hatIndex == c.hatIndex;
        entry["wearsRosterEntry"] = wearsEntry;
        entry["colorIndex"] = c.colorIndex;
        entry["hatIndex"] = c.hatIndex;
        int seat = -1;
        for (size_t k = 0; seats && k < seats->ChildCount(); ++k)
            if (Vec3::Distance(seats->Child(k)->Position(), c.startingPoint) < ON_SEAT)
                seat = static_cast<int>(k);
        if (seat >= 0) seatsTaken.push_back(seat);
        entry["seat"] = seat;
        entry["seatRadius"] = Number(seats ? Vec3::Distance(c.startingPoint, seats->Position()) : 0.0f);
        entry["speedCoef"] = Number(c.speedCoef);
        float fromSeat = Vec3::Distance(c.Object()->Position(), c.startingPoint);
        entry["onSeat"] = fromSeat < ON_SEAT;
        entry["away"] = fromSeat > AWAY;
        Vec2 at = StandingPoint(c);
        entry["position"] = Json::array({Number(at.x), Number(at.y)});
        entry["inWall"] = Physics::OverlapPoint(at, obstacles) != nullptr;
        bool crossed = false;
        std::pair<uint32_t, uint32_t> key{c.Id().index, c.Id().generation};
        if (auto it = lastSeen.find(key); it != lastSeen.end()) {
            Vec2 way = at - it->second;
            crossed = way.Length() > 0 &&
                      static_cast<bool>(Physics::Raycast(it->second, way, way.Length(), obstacles));
        }
        entry["crossedWall"] = crossed;
        lastSeen[key] = at;
        characters.push_back(entry);
    }
    std::sort(seatsTaken.begin(), seatsTaken.end());
    return Json{{"ok", true},
                {"initialized", game->IsInitialized()},
                {"numPlayers", game->numPlayers},
                {"characters", characters},
                {"seatsTaken", seatsTaken}};
}

const bool REGISTERED = [] {
    Driver::RegisterCommand("match", &DescribeMatch);
    return true;
}();

}  // namespace
