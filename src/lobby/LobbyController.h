// The lobby (scene 1): the human stands among the computer characters of the next match. The
// roster keeps itself consistent with the human's choices in the customization panel (no computer
// character keeps the human's new colour, the number of characters follows the setting), and the
// start button hands it to the match.
#pragma once

#include <string>
#include <vector>

#include "app/BaseController.h"
#include "platform/core/Math.h"

class CPlayer;
class Player;
class Player_AI;
class SharedData;
class UpdateSortingLayer;

class LobbyController : public BaseController {
public:
    static constexpr float ROSTER_RADIUS = 1.3f;  // the circle the computer characters stand on
    // Where a character added from the panel appears (world units).
    static constexpr float ADD_MIN_X = -2.2f, ADD_MAX_X = 2.2f;
    static constexpr float ADD_MIN_Y = -3.0f, ADD_MAX_Y = -0.8f;
    // The characters' scales tried, largest first, until no name touches another name or a body:
    // a crowd stands smaller, so that every name finds room; names keep their size at any scale.
    static constexpr float CROWD_SCALES[] = {1.0f, 0.9f, 0.8f, 0.7f, 0.6f};
    static constexpr float NAME_GAP = 0.04f;  // world units between a name and a body or hat

    Handle<SharedData> sharedData;
    Handle<Player> player;
    std::string aiTemplate = "PlayerAI";
    Handle<UpdateSortingLayer> updateSortingLayer;
    std::vector<Handle<CPlayer>> allPlayers;  // the human first, then the computer characters

    static inline Handle<LobbyController> instance;

    void OnCreated() override;
    void OnStart() override;
    void OnDestroyed() override;

    // A computer character at `position` with a free colour and a free hat, appended to the roster.
    Handle<Player_AI> AddPlayerAI(Vec3 position);
    // A random index of the table no character of the roster wears, never the table's last entry;
    // -1 when every candidate is taken.
    int GetAvailableColor();
    int GetAvailableHat();
    // The human changed colour: the first computer character wearing it gets another.
    void OnPlayerColorChanged();
    // The stored number of characters changed by `delta`: +1 adds a character, anything else
    // removes the last one.
    void OnNumPlayersChanged(int delta);
    void OnStartClick();

    // The roster's circle: `count` points around `centre`, the first to its right, counter-clockwise.
    static std::vector<Vec3> CirclePoints(Vec3 centre, float radius, int count);
    // Where a name of half-size `half` goes so that it clears `body` (a box about the character's
    // position) in `direction`, at `gap`: the nearest point along the direction (world units).
    static Vec2 NameOffset(Rect body, Vec2 half, Vec2 direction, float gap);

private:
    void BuildRoster();
    void HandRosterToSorter();
    // Scales the roster for its crowd and puts every name beside its owner, on the side away from
    // the roster's centre (the human's own above it), where no neighbour stands.
    void LayOutNames();
    // Every character at `scale`, its name placed; whether no name touches another name or a body.
    bool PlaceNames(float scale);
    Vec3 rosterCentre;
};
