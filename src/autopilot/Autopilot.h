// Plays the human's side of a match with the inputs a person has: the joystick (steered, see
// RouteWalker) and presses on the screen (PointerHand): the action buttons, the vent arrows, the
// voting panel and the end screen's replay. It never calls a rule of the match itself; what it
// can do is what the buttons allow at that moment.
//
// On the map it hunts: it picks a living crew member, preferring one that no other living crew
// member stands within VISION of, walks to it, and presses kill when the kill button is
// interactable and the victim is unwatched (the final kill needs no care: it ends the match); a
// watched victim is followed for a while, then given up for another, and IMPATIENT_SECONDS after
// the kill countdown ended without a kill, a watched victim will do. After a kill it sometimes walks to the
// nearest vent and uses it to leave the body behind (in, along an arrow or two, out), and now and then it
// vents on its way. When the report button shows it sometimes reports. In a meeting it votes a little after
// the panel opens: a living crew member's row and its OK, or skip and its OK. On the end screen it presses
// replay after a pause when `pressReplay` is set, so a demo machine keeps playing.
//
// Every choice draws on the game's random generator, so a seeded run plays the same match. The
// match scene gets it only when the game is started with --autoplay (see Autoplay); it expects
// the match controller with its phases, the human, the joystick and the map's grid, and carries a
// Seeker on its own object for its routes.
#pragma once

#include "autopilot/PointerHand.h"
#include "autopilot/RouteWalker.h"
#include "platform/core/Component.h"

class AGameController;
class Button;
class Player;
class Player_AI;
class Vent;

class Autopilot : public Component {
public:
    static constexpr float KILL_APPROACH = 0.7f;     // walks this close to its victim
    static constexpr float WATCHED_PATIENCE = 4;     // seconds beside a watched victim before another
    static constexpr float GIVE_UP_SECONDS = 8;      // a given-up victim is left alone this long
    static constexpr float IMPATIENT_SECONDS = 30;   // with the kill at hand this long, anyone will do
    static constexpr float RETARGET_SECONDS = 1.5f;  // how often it looks for a better victim
    static constexpr float KEEP_BONUS = 1;           // world units the current victim is favoured by
    static constexpr float REPORT_CHANCE = 0.3f;     // per body it stands near
    static constexpr float VENT_AFTER_KILL_CHANCE = 0.5f;
    static constexpr float VENT_ON_THE_WAY_CHANCE = 0.08f;  // per look round, with a vent near
    static constexpr float VENT_NEAR = 3;                   // how near a vent must be for that
    static constexpr float VENT_WALK_SECONDS = 10;          // gives up walking to a vent after this
    static constexpr float VENT_STOP = 0.3f;                // stands this close to the vent to press it
    static constexpr float VENT_WAIT_SECONDS = 1.5f;        // there, waits this long for the button
    static constexpr int MAX_ARROW_HOPS = 2;
    static constexpr float VENT_PAUSE = 0.6f;  // looks about this long inside before each press
    static constexpr float VOTE_DELAY_MIN = 1.5f, VOTE_DELAY_MAX = 6;  // after the panel opens
    static constexpr float SKIP_CHANCE = 0.35f;
    // The names a dialog's way out may have (the rating dialog: a demo machine has no one to rate).
    static constexpr const char* DISMISS_NAMES[] = {"Close", "Later", "Cancel", "No"};
    static constexpr float REPLAY_DELAY = 3;  // on the end screen before replay

    enum class Mode { Waiting, Hunting, Venting, Meeting, Ended };

    bool pressReplay = true;

    // --- what it is doing, for the driver ---
    Handle<Player_AI> target;
    int approaches = 0;  // times the human came within KILL_DISTANCE of its victim
    int killPresses = 0;
    int ventPresses = 0;
    int arrowPresses = 0;
    int reportPresses = 0;
    int votesCast = 0;
    int replayPresses = 0;

    void OnStart() override;
    void OnUpdate() override;

    Mode GetMode() const { return mode; }
    int ModeNumber() const { return static_cast<int>(mode); }
    // From the human to the target, in world units; -1 without a target.
    float TargetDistance() const;
    const PointerHand& Hand() const { return hand; }
    const RouteWalker& Walker() const { return walker; }

    // How many other living crew members stand within VISION of `ai` (none count when the kill
    // would be the final one).
    static int Watchers(const AGameController& game, const Player_AI& ai);
    static int LivingCrew(const AGameController& game);
    // The victim to go after from `from`: the living crew member with the fewest watchers, then the
    // nearest; `current` wins ties within KEEP_BONUS; `excluded` (one given up) is never chosen.
    static Player_AI* BestVictim(const AGameController& game, Vec3 from, const Player_AI* current,
                                 const Player_AI* excluded);

private:
    void PlayStep(AGameController& game, Player& player);
    void VentStep(AGameController& game, Player& player);
    void VoteStep(AGameController& game);
    void EndStep(AGameController& game);
    bool CloseHouseAd();

    void Hunt(AGameController& game, Player& player);
    void PickTarget(AGameController& game, Player& player);
    bool TryKill(AGameController& game);
    bool TryReport(AGameController& game);
    void NoteBodies(AGameController& game, Player& player);
    void MaybeVentOnTheWay(AGameController& game, Player& player);
    bool WalkToVent(AGameController& game, Player& player);
    Vent* NearestVent(const AGameController& game, Vec3 from) const;
    void ResetMeeting();

    PointerHand hand;
    RouteWalker walker;
    Mode mode = Mode::Waiting;
    float now = 0;

    // hunting
    float nextRetarget = 0;
    float watchedSince = -1;
    bool close = false;         // within KILL_DISTANCE of the victim in the last frame
    float killReadySince = -1;  // when the kill countdown ended, while no kill followed
    Handle<Player_AI> givenUp;
    float givenUpUntil = 0;
    size_t bodiesSeen = 0;
    bool reportShown = false;
    bool wantReport = false;
    // venting
    Handle<Vent> ventGoal;
    float ventWalkSince = 0;
    float ventArrivedAt = -1;
    int hopsLeft = 0;
    bool ventPlanned = false;
    float nextVentPress = 0;
    Handle<Vent> lastVent;
    // meeting
    bool meetingPlanned = false;
    float voteAt = 0;
    bool voteSkip = false;
    int voteRow = -1;
    Handle<Button> skipButton;
    // end
    float endSeenAt = -1;
    Handle<Button> replayButton;
};
