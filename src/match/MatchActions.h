// Play on the map: what the human could act on (the nearest victim, vent and body, searched every
// frame), the three action buttons and their keys (E kill, space vent, R report), the kill
// countdown, and the actions themselves with the crew's suspicion they raise: the kill, the
// human's report, the vent action and the watch on the human's jumps into and out of vents.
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
    bool ventSightingNoted = false;
};
