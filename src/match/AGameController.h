// The match (scene 2) and its coordinator: the roster on the seat circle and the state every part
// of the match works on. Each phase of the match is its own component with its own scene
// references: the intro (MatchIntro), play on the map with its targeting and actions
// (MatchActions), the meeting and its vote (MatchMeeting), the vote's outcome (VoteOutcome) and the
// end screen (MatchEnd). The coordinator holds the parts together and answers, by the names the
// match's rules use, for every field and action of its phases, so characters, scripts and tests
// reach them all here.
//
// The controller stores itself in `instance` when it is created, after the services object is
// made sure of, so every component of the scene reaches it there.
#pragma once

#include <string>
#include <vector>

#include "app/BaseController.h"
#include "app/GameState.h"
#include "platform/core/Math.h"
#include "platform/time/Routine.h"

class CPlayer;
class FollowPlayer;
class MatchActions;
class MatchEnd;
class MatchIntro;
class MatchMeeting;
class Material;
class Player;
class Player_AI;
class SharedData;
class UpdateSortingLayer;
class Vent;
class VoteOutcome;

// The controller's vent action is called Vent(), which hides the class name inside the class.
using VentHandle = Handle<Vent>;

class AGameController : public BaseController {
public:
    // --- characters and map (set on the scene) ---
    std::string playerTemplate;               // the human
    std::string aiTemplate;                   // a computer character
    Handle<GameObject> startingPointsParent;  // at least 10 children; the first numPlayers become the seats
    Handle<UpdateSortingLayer> updateSortingLayer;
    Handle<FollowPlayer> followPlayer;
    Handle<GameObject> limitTop, limitBottom, limitRight, limitLeft;  // wander bounds of the crew
    Handle<SharedData> sharedData;                                    // handed to previews made at run time

    // --- the phases (set on the scene) ---
    Handle<MatchIntro> intro;
    Handle<MatchActions> actions;
    Handle<MatchMeeting> meeting;
    Handle<VoteOutcome> outcome;
    Handle<MatchEnd> ending;

    // --- run-time state ---
    static inline Handle<AGameController> instance;
    Handle<Player> player;
    std::vector<Handle<Player_AI>> playerAIs;    // living crew, in creation order
    std::vector<Handle<Player_AI>> deadAIs;      // killed or ejected crew, in order of death
    std::vector<Handle<CPlayer>> activePlayers;  // the human first, then playerAIs
    std::vector<VentHandle> vents;
    std::vector<Vec3> startingPoints;  // the seats in world space, shuffled
    bool discussing = false;
    bool gameCompleted = false;
    int numPlayers = 0;

    static constexpr float FREE_MOVE_MAX_DELAY = 3;
    // Point k of n evenly spaced points, counter-clockwise from +x, at `radius` about `centre`.
    static Vec3 SeatPoint(int k, int n, float radius, Vec3 centre = {});

    void OnCreated() override;
    void OnStart() override;  // the intro
    void OnDestroyed() override;

    // Creates the characters on the shuffled seats and starts play. Run once, by the intro.
    void InitGame();
    bool IsInitialized() const { return initialized; }

    // Moves a living crew member to the dead: out of playerAIs and activePlayers, onto the end of
    // deadAIs. Used by the kill and by an ejection.
    void MarkDead(Player_AI* ai);

    // --- what the phases do, by the names the match's rules give them ---
    Player_AI* GetVictim() const;
    ::Vent* GetVent() const;
    Player_AI* GetBody() const;
    Player_AI* GetNearestPlayer() const;
    std::vector<Handle<Player_AI>> GetVisiblePlayers() const;
    int GetKillCoolDown() const;
    void SetKillCoolDown(int value);
    void StartKillTimer(int time);
    void Kill();
    void ReportBody();
    void ReportBody(CPlayer* reporter, Player_AI* body);
    void CallEmergency(Player_AI* caller);
    void ObserveNearBody(Player_AI* ai, Player_AI* body);
    void Vent();
    void ObserveVenting();
    std::vector<float> GetVoteResult(float impostorValue);
    void AddSmallAvatar(GameObject* parent, Material* material);
    void OnSkipVoteClick();
    void OnSkipOkClick();
    void OnSkipCancelClick();
    void ShowAfterVoteScreen(CPlayer* rejectedPlayer, bool skip);
    void OnReportingComplete();
    void EndGame(bool isVictory);
    void OnReplayClick();
    void OnQuitClick();
    void ShowRateDialog();
    Routine EnableLightOverlayBack();

private:
    bool initialized = false;
};
