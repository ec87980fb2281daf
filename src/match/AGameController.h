// The match (scene 2): the intro, the set-up of the roster on the seat circle, and the state every
// other part of the match works on. The scene author fills the references; the lists and flags of
// the run-time state start empty and false and are filled by InitGame.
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

class Button;
class CPlayer;
class FollowPlayer;
class Image;
class Label;
class Player;
class Player_AI;
class PlayerPreview;
class SharedData;
class Sprite;
class UpdateSortingLayer;
class Vent;
class VoteItem;

// The controller's vent action is called Vent(), which hides the class name inside the class.
using VentHandle = Handle<Vent>;

class AGameController : public BaseController {
public:
    // --- characters and map (set on the scene) ---
    std::string playerTemplate;  // the human
    std::string aiTemplate;      // a computer character
    Handle<GameObject> startingPointsParent;  // at least 10 children; the first numPlayers become the seats
    Handle<UpdateSortingLayer> updateSortingLayer;
    Handle<FollowPlayer> followPlayer;
    Handle<GameObject> limitTop, limitBottom, limitRight, limitLeft;  // wander bounds of the crew

    // --- action buttons ---
    Handle<Button> killButton, ventButton, reportButton;
    Handle<Label> killCoolDownText;
    const Sprite* killButtonEnable = nullptr;
    const Sprite* killButtonDisable = nullptr;
    const Sprite* ventButtonEnable = nullptr;
    const Sprite* ventButtonDisable = nullptr;
    Handle<Image> killButtonImage, ventButtonImage;
    std::string killFlashTemplate;

    // --- intro ---
    Handle<GameObject> introImpostor, introCrewmate;
    Handle<Image> introOverlay;
    Handle<GameObject> impostorText, crewmateText;
    Handle<Image> belowCrewmateCover;
    std::string introClip;  // effect name, played on the controller's AudioSource
    Handle<GameObject> lightBackImpostor, lightBackCrewmate;
    Handle<PlayerPreview> playerPreview;
    std::string playerPreviewTemplate;
    Handle<GameObject> playerLine;

    // --- meeting announcement ---
    Handle<GameObject> report;
    Handle<Image> reportBodyImage;
    Handle<GameObject> callEmergency;
    Handle<Image> meetingCallerImage, meetingCallerHandImage;
    std::string callEmergencyClip;

    // --- voting panel ---
    Handle<GameObject> chat, chatContent;
    std::vector<Handle<VoteItem>> voteItems;
    Handle<GameObject> skipVoteOk, skipVoteCancel;
    Handle<Label> voteTimeText;
    std::string smallAvatarTemplate;
    Handle<GameObject> skipResultTr;

    // --- ejection screen ---
    Handle<GameObject> afterVote;  // carries the full-screen image
    Handle<Label> afterVoteMessageText, afterVoteBelowText;
    Handle<Image> afterVotePlayerImage;

    // --- end screen ---
    Handle<GameObject> endScreen, victory, defeat;
    Handle<Image> endOverlay;
    Handle<GameObject> victoryLightBack, defeatLightBack;
    Handle<Image> defeatPlayerImage;
    Handle<PlayerPreview> victoryPlayerPreview;
    Handle<Image> gameOverlay;
    Handle<GameObject> rateDialog;  // the rating dialog's object, until its component exists

    Handle<SharedData> sharedData;  // handed to previews made at run time

    // --- run-time state ---
    static inline Handle<AGameController> instance;
    Handle<Player> player;
    std::vector<Handle<Player_AI>> playerAIs;  // living crew, in creation order
    std::vector<Handle<Player_AI>> deadAIs;    // killed or ejected crew, in order of death
    std::vector<Handle<CPlayer>> activePlayers;  // the human first, then playerAIs
    std::vector<VentHandle> vents;
    std::vector<Vec3> startingPoints;  // the seats in world space, shuffled
    bool discussing = false;
    bool gameCompleted = false;
    int numPlayers = 0;
    int killCoolDown = 0;
    RoutineHandle killTimerHandle, voteTimerHandle;
    Handle<Player_AI> victim;
    Handle<Player_AI> deadBody;
    VentHandle vent;
    std::vector<float> voteResult;
    std::vector<Handle<VoteItem>> skipVoted;
    int voteTimer = 0;
    int selfReportTimes = 0;

    // Seat circle and intro line-up, as pure functions so the layout can be checked on its own.
    static constexpr int LINEUP_PLACES = 11;
    static constexpr float INTRO_SECONDS = 3.5f;
    static constexpr int START_KILL_COOLDOWN = 10;  // seconds, at the start of play
    static constexpr float OBSERVE_VENTING_PERIOD = 0.03f;
    static constexpr float FREE_MOVE_MAX_DELAY = 3;
    // Point k of n evenly spaced points, counter-clockwise from +x, at `radius` about `centre`.
    static Vec3 SeatPoint(int k, int n, float radius, Vec3 centre = {});
    // Place i of the crew intro line-up: local position and signed x scale (odd places mirrored).
    struct LineupPlace {
        Vec3 position;
        Vec3 scale;
    };
    static LineupPlace LineupPlaceAt(int i);

    void OnCreated() override;
    void OnStart() override;  // the intro
    void OnDestroyed() override;

    // Creates the characters on the shuffled seats and starts play. Run once, by the intro.
    void InitGame();
    bool IsInitialized() const { return initialized; }

    // --- kill countdown ---
    int GetKillCoolDown() const { return killCoolDown; }
    void SetKillCoolDown(int value);  // writes the text; hides it at exactly 0
    Routine SetKillTimer(int time);   // a timed sequence; the caller starts it
    void StartKillTimer(int time);    // starts SetKillTimer and keeps its handle

    // --- what the characters call (the meeting, kill and vent rules follow) ---
    void ObserveNearBody(Player_AI* ai, Player_AI* body);
    void ReportBody(CPlayer* reporter, Player_AI* body);
    void CallEmergency(Player_AI* caller);
    void ObserveVenting();
    Routine EnableLightOverlayBack();

private:
    void RunIntro();
    void ShowImpostorIntro();
    void ShowCrewmateIntro();
    void TrimVoteItems();

    bool initialized = false;
    bool ventSightingNoted = false;
    Handle<GameObject> shownIntro;
};
