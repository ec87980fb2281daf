/*
 * Plays the human through a match, one decision per frame, acting through a hand that taps and a
 * walker that steers the joystick. OnUpdate stamps `now`, lets the hand lift its finger, then
 * takes the first phase that applies, and the order of those checks decides which one wins when
 * several hold. While hunting, a report comes before a walk to a vent, and that before following
 * and killing a victim. Waits are kept as start or due times compared with `now`, and a start time
 * of -1 means the wait is not running.
 */
#include "autopilot/Autopilot.h"

#include <vector>

#include "app/Const.h"
#include "app/RateDialog.h"
#include "autopilot/SceneButtons.h"
#include "characters/Player.h"
#include "characters/Player_AI.h"
#include "match/AGameController.h"
#include "match/MatchActions.h"
#include "match/MatchEnd.h"
#include "match/MatchMeeting.h"
#include "match/Vent.h"
#include "match/VoteItem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/nav/Seeker.h"
#include "platform/physics/Collider.h"
#include "platform/time/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"

namespace {

// A null object counts as not shown, so callers can pass an optional panel or button straight in.
bool Shown(const GameObject* o) {
    return o && o->ActiveInHierarchy();
}

bool Alive(const Player_AI* ai) {
    return ai && !ai->isDead && Shown(ai->Object());
}

// Straight-line distance between the objects' positions; walls in between make no difference. Both
// components must be on live objects.
float Between(const Component& a, const Component& b) {
    return Vec3::Distance(a.Object()->Position(), b.Object()->Position());
}

}  // namespace

void Autopilot::OnStart() {
    Seeker* seeker = GetComponent<Seeker>();
    // The walker needs a Seeker to ask for routes, so one is added when the object came without
    // it.
    if (!seeker) seeker = Object()->AddComponent<Seeker>();
    walker.SetSeeker(seeker);
}

int Autopilot::Watchers(const AGameController& game, const Player_AI& ai) {
    // The final kill ends the match: whoever sees it no longer matters.
    if (LivingCrew(game) <= 2) return 0;
    int watchers = 0;
    // Alive is tested before Between because the handle may be empty. With three living crew, a
    // victim with one other inside VISION and one outside has 1 watcher; with two living the count
    // is 0 wherever they stand.
    for (const Handle<Player_AI>& other : game.playerAIs)
        if (other.Get() != &ai && Alive(other.Get()) && Between(*other, ai) < Const::VISION) ++watchers;
    return watchers;
}

int Autopilot::LivingCrew(const AGameController& game) {
    int living = 0;
    for (const Handle<Player_AI>& ai : game.playerAIs)
        if (Alive(ai.Get())) ++living;
    return living;
}

float Autopilot::TargetDistance() const {
    if (!target || !Player::instance) return -1;
    return Between(*Player::instance, *target);
}

void Autopilot::OnUpdate() {
    now = Time::Seconds();
    // Comes before the early returns, so a finger put down last frame is lifted even if the phase
    // has changed since.
    hand.Update();
    AGameController* game = AGameController::instance.Get();
    Player* player = game ? game->player.Get() : nullptr;
    if (!game || !game->IsInitialized() || !player) {
        mode = Mode::Waiting;
        return;
    }
    // While an ad is up nothing else is pressed, and `mode` keeps the value of the last phase.
    if (CloseHouseAd()) {
        walker.Stop();
        return;
    }
    if (game->ending && Shown(game->ending->endScreen.Get())) {
        mode = Mode::Ended;
        walker.Stop();
        EndStep(*game);
        return;
    }
    if (game->discussing) {
        mode = Mode::Meeting;
        walker.Stop();
        VoteStep(*game);
        return;
    }
    // Reached once no meeting is running, so the next one draws a fresh delay and choice.
    ResetMeeting();
    // The match is over but its end screen is not up yet: stand still until EndStep can take over.
    if (game->gameCompleted) {
        mode = Mode::Ended;
        walker.Stop();
        return;
    }
    if (player->venting) {
        mode = Mode::Venting;
        walker.Stop();
        VentStep(*game, *player);
        return;
    }
    mode = Mode::Hunting;
    // Out of the vent again, so the next visit plans its own hops.
    ventPlanned = false;
    PlayStep(*game, *player);
}

// --- on the map ---

void Autopilot::PlayStep(AGameController& game, Player& player) {
    // Goes first because it may set ventGoal, which is read below in the same frame. When
    // WalkToVent drops the goal it returns false, and hunting resumes without losing a frame.
    NoteBodies(game, player);
    if (TryReport(game)) return;
    if (ventGoal && WalkToVent(game, player)) return;
    Hunt(game, player);
}

void Autopilot::Hunt(AGameController& game, Player& player) {
    // A dead, hidden or missing victim is replaced at once; a living one is weighed against the
    // others every RETARGET_SECONDS.
    if (!Alive(target.Get()) || now >= nextRetarget) PickTarget(game, player);
    if (ventGoal) return;  // the look round chose a vent on the way
    Player_AI* victim = target.Get();
    if (!victim) {
        walker.Stop();
        return;
    }
    bool nowClose = Between(player, *victim) < Const::KILL_DISTANCE;
    // Counts the step into range, not the frames spent there.
    if (nowClose && !close) ++approaches;
    close = nowClose;
    if (TryKill(game)) return;
    bool watched = Watchers(game, *victim) > 0;
    if (watched && nowClose) {
        // Close enough, but seen: follow a while, then try someone else.
        if (watchedSince < 0) watchedSince = now;
        if (now - watchedSince > WATCHED_PATIENCE) {
            givenUp = target;
            givenUpUntil = now + GIVE_UP_SECONDS;
            // Cleared before the new pick, so the old victim gets no KEEP_BONUS and whoever is
            // found counts as a change, which resets watchedSince and `close`.
            target = nullptr;
            PickTarget(game, player);
            return;
        }
    } else if (!watched) {
        // Being watched from further off neither starts nor clears the wait. If it began at 10 s
        // and the human drifts out of range, coming close again at 14.5 s with the victim watched
        // throughout gives up at once, as 4.5 is over 4.
        watchedSince = -1;
    }
    walker.WalkTo(victim->Object()->Position(), KILL_APPROACH);
}

Player_AI* Autopilot::BestVictim(const AGameController& game, Vec3 from, const Player_AI* current,
                                 const Player_AI* excluded) {
    // The lowest score wins. A lone crew member 12 units away scores 12, one with a single watcher
    // 1 unit away scores 101, so the watcher count decides as long as distances differ by well
    // under 100 units. Null when no one qualifies.
    Player_AI* best = nullptr;
    float bestScore = 0;
    for (const Handle<Player_AI>& h : game.playerAIs) {
        Player_AI* ai = h.Get();
        if (!Alive(ai) || ai == excluded) continue;
        // Being alone counts for more than being near; the current victim is kept unless another
        // is clearly better, so the walk does not swing between two.
        float score =
            static_cast<float>(Watchers(game, *ai)) * 100 + Vec3::Distance(from, ai->Object()->Position());
        // With no watchers about, a current victim at 5.5 units scores 4.5 and holds against
        // another at 5, but loses to one at 4.
        if (ai == current) score -= KEEP_BONUS;
        if (!best || score < bestScore) {
            best = ai;
            bestScore = score;
        }
    }
    return best;
}

void Autopilot::PickTarget(AGameController& game, Player& player) {
    nextRetarget = now + RETARGET_SECONDS;
    // The exclusion lapses by time alone; after GIVE_UP_SECONDS the same crew member may be picked
    // again.
    const Player_AI* excluded = now < givenUpUntil ? givenUp.Get() : nullptr;
    Player_AI* best = BestVictim(game, player.Object()->Position(), target.Get(), excluded);
    if (best != target.Get()) {
        watchedSince = -1;
        close = false;
    }
    target = best;
    MaybeVentOnTheWay(game, player);
}

// Returns true when a tap was sent, not when someone died; the death shows up later as a new entry
// in deadAIs. The countdown is looked at before the button, so the wait also runs while the button
// is hidden or greyed out: if it started at 50 s and a watched victim comes in reach at 81 s, 31
// seconds have passed and the kill is pressed.
bool Autopilot::TryKill(AGameController& game) {
    MatchActions* actions = game.actions.Get();
    Button* kill = actions ? actions->killButton.Get() : nullptr;
    // The wait counts from the end of the kill countdown.
    if (!actions || actions->killCoolDown > 0)
        killReadySince = -1;
    else if (killReadySince < 0)
        killReadySince = now;
    if (!kill || !Shown(kill->Object()) || !kill->IsInteractable()) return false;
    // The victim is the one the button would kill; the rules name it in the latest frame. After a
    // long wait with the kill at hand, a watched one will do: the crew may never split up again.
    Player_AI* victim = actions->victim ? actions->victim.Get() : target.Get();
    bool impatient = now - killReadySince > IMPATIENT_SECONDS;
    if (!Alive(victim) || (!impatient && Watchers(game, *victim) > 0)) return false;
    if (!hand.PressButton(kill)) return false;
    ++killPresses;
    killReadySince = -1;
    walker.Stop();
    return true;
}

// The chance is drawn when the button and a nearby body come up together, and the answer holds
// until they go away. A second body coming near in the meantime brings no new draw.
bool Autopilot::TryReport(AGameController& game) {
    MatchActions* actions = game.actions.Get();
    Button* report = actions ? actions->reportButton.Get() : nullptr;
    Player* player = game.player.Get();
    bool bodyNear = false;
    for (const Handle<Player_AI>& body : game.deadAIs)
        if (body && Shown(body->Object()) && player && Between(*player, *body) < Const::VISION)
            bodyNear = true;
    bool shown = report && Shown(report->Object()) && bodyNear;
    if (shown && !reportShown) wantReport = Random::Value() < REPORT_CHANCE;  // once each time it comes up
    reportShown = shown;
    // wantReport stays set when the hand is busy or the button covered, so the press is tried
    // again next frame.
    if (!shown || !wantReport || !hand.PressButton(report)) return false;
    ++reportPresses;
    wantReport = false;
    walker.Stop();
    return true;
}

// Compares the length of deadAIs with the last one seen, which relies on new bodies being added at
// the end. A shorter list lowers the mark, so later bodies count as new again.
void Autopilot::NoteBodies(AGameController& game, Player& player) {
    size_t count = game.deadAIs.size();
    if (count <= bodiesSeen) {
        bodiesSeen = count;
        return;
    }
    bool besideOne = false;
    for (size_t i = bodiesSeen; i < count; ++i) {
        const Player_AI* body = game.deadAIs[i].Get();
        // A new body this close is taken for the human's own kill.
        if (body && Shown(body->Object()) && Between(player, *body) < Const::KILL_DISTANCE) besideOne = true;
    }
    bodiesSeen = count;
    // The draw is made only with a body beside the human. Adding, dropping or reordering draws
    // changes how a seeded match goes from that point on.
    if (!besideOne || Random::Value() >= VENT_AFTER_KILL_CHANCE) return;
    ventGoal = NearestVent(game, player.Object()->Position());
    ventWalkSince = now;
    ventArrivedAt = -1;
}

void Autopilot::MaybeVentOnTheWay(AGameController& game, Player& player) {
    if (ventGoal) return;
    Vent* vent = NearestVent(game, player.Object()->Position());
    if (!vent || Between(player, *vent) > VENT_NEAR) return;
    if (Random::Value() >= VENT_ON_THE_WAY_CHANCE) return;
    ventGoal = vent;
    ventWalkSince = now;
    ventArrivedAt = -1;
}

// Nearest in a straight line, not by walking route; null when the map has no vents.
Vent* Autopilot::NearestVent(const AGameController& game, Vec3 from) const {
    Vent* best = nullptr;
    float bestDistance = 0;
    for (const Handle<Vent>& v : game.vents) {
        if (!v) continue;
        float d = Vec3::Distance(from, v->Object()->Position());
        if (!best || d < bestDistance) {
            best = v.Get();
            bestDistance = d;
        }
    }
    return best;
}

// True means the frame is spent on the vent; false means the goal was dropped and the caller may
// hunt. VENT_WALK_SECONDS limits the whole attempt, including presses that do not get through.
bool Autopilot::WalkToVent(AGameController& game, Player& player) {
    Vent* vent = ventGoal.Get();
    if (!vent || now - ventWalkSince > VENT_WALK_SECONDS) {
        ventGoal = nullptr;
        return false;
    }
    MatchActions* actions = game.actions.Get();
    Button* button = actions ? actions->ventButton.Get() : nullptr;
    // The button comes on within its range; the human walks the last bit into the vent itself.
    if (button && Shown(button->Object()) && button->IsInteractable() &&
        Between(player, *vent) < MatchActions::VENT_RANGE) {
        if (hand.PressButton(button)) {
            ++ventPresses;
            ventGoal = nullptr;
            walker.Stop();
        }
        return true;
    }
    if (!walker.WalkTo(vent->Object()->Position(), VENT_STOP)) {
        // Being pushed off the spot restarts the wait for the button.
        ventArrivedAt = -1;
    } else if (ventArrivedAt < 0) {
        ventArrivedAt = now;
    } else if (now - ventArrivedAt > VENT_WAIT_SECONDS) {
        ventGoal = nullptr;  // standing on it, and the button does not come on: not this one
        ventArrivedAt = -1;
    }
    return true;
}

// --- inside a vent ---

void Autopilot::VentStep(AGameController& game, Player& player) {
    if (!player.insideVent) return;  // walking in, or jumping in or out
    Vent* at = player.vent.Get();
    if (!ventPlanned) {
        ventPlanned = true;
        // The upper bound is exclusive, as in the arrow index below, so this gives 0, 1 or 2 hops.
        hopsLeft = Random::Range(0, MAX_ARROW_HOPS + 1);
        nextVentPress = now + VENT_PAUSE;
        lastVent = at;
    }
    if (at != lastVent.Get()) {  // an arrow carried the human on
        lastVent = at;
        nextVentPress = now + VENT_PAUSE;
    }
    if (now < nextVentPress || hand.IsBusy()) return;
    if (hopsLeft > 0 && at && !at->arrows.empty()) {
        --hopsLeft;  // a hop that cannot be pressed is not tried again
        GameObject* arrow = at->arrows[Random::Range(0, static_cast<int>(at->arrows.size()))].Get();
        Collider* collider = arrow ? arrow->GetComponent<Collider>() : nullptr;
        if (hand.PressCollider(collider)) ++arrowPresses;
        // The pause applies even if the arrow was not pressed, unlike the vent button below, which
        // is tried again on the next free frame.
        nextVentPress = now + VENT_PAUSE;
        return;
    }
    // No hops left, or a vent without arrows: leave by the vent button.
    MatchActions* actions = game.actions.Get();
    Button* button = actions ? actions->ventButton.Get() : nullptr;
    if (hand.PressButton(button)) {
        ++ventPresses;
        nextVentPress = now + VENT_PAUSE;
    }
}

// --- the meeting ---

void Autopilot::ResetMeeting() {
    meetingPlanned = false;
    voteRow = -1;
}

void Autopilot::VoteStep(AGameController& game) {
    MatchMeeting* meeting = game.meeting.Get();
    if (!meeting || !Shown(meeting->chat.Get()) || meeting->voteItems.empty()) return;
    // The first row is taken as the human's own; once it is marked as voted there is nothing more
    // to do.
    VoteItem* mine = meeting->voteItems.front().Get();
    if (!mine || mine->voted) return;
    // Drawn once per meeting, so the choice does not change from frame to frame.
    if (!meetingPlanned) {
        meetingPlanned = true;
        voteAt = now + Random::Range(VOTE_DELAY_MIN, VOTE_DELAY_MAX);
        std::vector<int> rows;
        for (size_t i = 1; i < meeting->voteItems.size(); ++i) {
            VoteItem* row = meeting->voteItems[i].Get();
            auto* ai = row && row->player ? dynamic_cast<Player_AI*>(row->player.Get()) : nullptr;
            if (ai && !ai->isDead) rows.push_back(static_cast<int>(i));
        }
        // The empty check comes first and also guards the index below, which needs at least one
        // row.
        voteSkip = rows.empty() || Random::Value() < SKIP_CHANCE;
        voteRow = voteSkip ? -1 : rows[Random::Range(0, static_cast<int>(rows.size()))];
        GameObject* panel = meeting->chat.Get();
        Button* skip = SceneButtons::BoundTo(panel, "OnSkipVoteClick");
        skipButton = skip ? skip : SceneButtons::Named(panel, "Skip");
    }
    if (now < voteAt || hand.IsBusy()) return;
    // The choice first, then its OK once the panel shows it.
    Button* ok = nullptr;
    Button* choice = nullptr;
    if (voteSkip) {
        ok = meeting->skipVoteOk ? meeting->skipVoteOk->GetComponent<Button>() : nullptr;
        choice = skipButton.Get();
    } else if (VoteItem* row = voteRow < static_cast<int>(meeting->voteItems.size())
                                   ? meeting->voteItems[voteRow].Get()
                                   : nullptr) {
        ok = row->buttonOk.Get();
        choice = row->GetComponent<Button>();
    }
    if (ok && Shown(ok->Object())) {
        if (hand.PressButton(ok)) ++votesCast;
        // With the OK showing, the choice is not pressed again, even if the OK could not be
        // pressed this frame.
        return;
    }
    hand.PressButton(choice);
}

// --- the end screen and what may cover the screen ---

void Autopilot::EndStep(AGameController& game) {
    MatchEnd* ending = game.ending.Get();
    // The first frame of the end screen starts the delay and looks the button up once.
    if (endSeenAt < 0) {
        endSeenAt = now;
        Button* bound = SceneButtons::BoundTo(ending->endScreen.Get(), "OnReplayClick");
        replayButton = bound ? bound : SceneButtons::Named(ending->endScreen.Get(), "Replay");
    }
    if (!pressReplay || now - endSeenAt < REPLAY_DELAY) return;
    GameObject* rateDialog = ending->rateDialog ? ending->rateDialog->Object() : nullptr;
    if (Shown(rateDialog)) {
        // Not now: a demo machine has no one to rate the game.
        for (const char* name : DISMISS_NAMES)
            if (Button* later = SceneButtons::Named(rateDialog, name)) {
                hand.PressButton(later);
                break;
            }
        // Replay waits until the dialog is gone.
        return;
    }
    if (hand.PressButton(replayButton.Get())) ++replayPresses;
}

// True means an ad is showing, not that it was closed; a press that fails is repeated next frame.
bool Autopilot::CloseHouseAd() {
    Button* close = SceneButtons::ShownHouseAdClose();
    if (!close) return false;
    hand.PressButton(close);
    return true;
}

DECLARE_COMPONENT(Autopilot) {
    t.Base<Component>();
    t.Field("pressReplay", &Autopilot::pressReplay);
    t.Field("target", &Autopilot::target);
    t.Field("approaches", &Autopilot::approaches);
    t.Field("killPresses", &Autopilot::killPresses);
    t.Field("ventPresses", &Autopilot::ventPresses);
    t.Field("arrowPresses", &Autopilot::arrowPresses);
    t.Field("reportPresses", &Autopilot::reportPresses);
    t.Field("votesCast", &Autopilot::votesCast);
    t.Field("replayPresses", &Autopilot::replayPresses);
    // Published as a number, Waiting 0 to Ended 4, so reordering Mode changes what readers get.
    t.Property("mode", &Autopilot::ModeNumber);
    t.Property("targetDistance", &Autopilot::TargetDistance);
}
