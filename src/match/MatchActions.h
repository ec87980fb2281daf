// Play on the map: what the human could act on (the nearest victim, vent and body, searched every
// frame), the three action buttons and their keys (E kill, space vent, R report), the kill
// countdown, and the actions themselves with the crew's suspicion they raise: the kill, the
// human's report, the vent action and the watch on the human's jumps into and out of vents.
//
// Expects of its scene: the three buttons (whose clicks call Kill, Vent and ReportBody), the kill
// and vent buttons' images and their enabled and disabled faces, the countdown text, the overlay
// that darkens the map after the final kill, and the kill flash's template.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/time/Routine.h"

class AGameController;
class Button;
class Image;
class Label;
class Player_AI;
class Sprite;
class Vent;

class MatchActions : public Component {
public:
    static constexpr float VENT_RANGE = 0.75f;
    static constexpr int START_KILL_COOLDOWN = 10;  // seconds, at the start of play and after a meeting
    static constexpr float OBSERVE_VENTING_PERIOD = 0.03f;

    // The nearest searches start beyond any distance on the map.
    static constexpr float FAR_AWAY = 2147483648.0f;  // 2^31

    // The kill: a flash over the killer, who lands just beside the body.
    static constexpr Vec3 KILL_FLASH_OFFSET{0, 0.3f, 0};
    static constexpr float KILL_FLASH_SECONDS = 0.1f;
    static constexpr Vec3 KILL_LANDING_OFFSET{0.1f, 0.1f, 0};
    static constexpr float FINAL_FADE_SECONDS = 0.7f;  // the map darkens, then the end screen

    // Suspicion, on the crew's 0..100 scale.
    static constexpr float WITNESS_SUSPICION = 70;  // saw a kill, or a jump into or out of a vent
    static constexpr float BODY_SUSPICION = 60;     // found a fresh body with the human close by
    static constexpr float BODY_NEAR_DISTANCE = 3;
    static constexpr float BODY_FRESH_SECONDS = 8;
    // A report by the human: 50 / (crew left + 1) + 10 + 5 per report made so far.
    static constexpr float SELF_REPORT_SHARE = 50;
    static constexpr float SELF_REPORT_BASE = 10;
    static constexpr float SELF_REPORT_STEP = 5;

    // A vent witness walks to the meeting table to call a meeting.
    static constexpr Vec3 EMERGENCY_POINT{-0.35f, 0.2f, 0};
    static constexpr float EMERGENCY_DELAY_MIN = 0.6f, EMERGENCY_DELAY_MAX = 1.0f;

    // --- set on the scene ---
    Handle<Button> killButton, ventButton, reportButton;
    Handle<Label> killCoolDownText;
    const Sprite* killButtonEnable = nullptr;
    const Sprite* killButtonDisable = nullptr;
    const Sprite* ventButtonEnable = nullptr;
    const Sprite* ventButtonDisable = nullptr;
    Handle<Image> killButtonImage, ventButtonImage;
    std::string killFlashTemplate;
    Handle<Image> gameOverlay;  // darkens the map between the final kill and the end screen

    // --- run-time state, recomputed every frame or kept across the match ---
    Handle<Player_AI> victim;
    Handle<Player_AI> deadBody;
    Handle<::Vent> vent;
    int killCoolDown = 0;
    RoutineHandle killTimerHandle;
    int selfReportTimes = 0;

    void OnUpdate() override;  // the per-frame step, once play has started

    // --- searches ---
    Player_AI* GetVictim() const;
    ::Vent* GetVent() const;
    Player_AI* GetBody() const;
    Player_AI* GetNearestPlayer() const;
    std::vector<Handle<Player_AI>> GetVisiblePlayers() const;

    void UpdateKillButton(bool hasVictim);
    void UpdateVentButton(bool hasVent);
    void UpdateReportButton(bool hasBody);

    // --- kill countdown ---
    int GetKillCoolDown() const { return killCoolDown; }
    void SetKillCoolDown(int value);  // writes the text; hides it at exactly 0
    Routine SetKillTimer(int time);   // a timed sequence; the caller starts it
    void StartKillTimer(int time);    // starts SetKillTimer and keeps its handle
    void StopKillTimer();

    // --- actions ---
    void Kill();
    void ReportBody();  // the human's report of the latest frame's body
    void Vent();
    void ObserveNearBody(Player_AI* ai, Player_AI* body);
    void ObserveVenting();
    // Starts the repeating watch on the human's vent jumps.
    void StartObservingVenting();

private:
    AGameController* Game() const;
    // The keys, in their order of precedence; at most one action a frame.
    void HandleKeys();
    // The living crew member nearest to `point`, among `candidates`, when nearer than `range`.
    static Player_AI* NearestLiving(const std::vector<Handle<Player_AI>>& candidates, Vec3 point,
                                    float range);
    // The match's last living crew member is gone: the map darkens and the end screen follows.
    void FinishMatch();
    void RaiseSuspicion(Player_AI* ai, float value);
};
