/*
 * Turns the home screen's button presses into scene loads, analytics events, advertisement
 * requests and a web page. Creation makes sure of the app-wide services through the base class and
 * then publishes the instance; start-up queues one advertisement; each update looks for the back
 * key.
 */
#include "app/HomeController.h"

#include "app/SceneFlow.h"
#include "monetization/Interstitials.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"
#include "platform/services/Analytics.h"
#include "platform/services/GameSettings.h"
#include "platform/services/WebPages.h"

void HomeController::OnCreated() {
    // Must stay: the base creates the services object that presents the advertisement queued in
    // OnStart.
    BaseController::OnCreated();
    instance = this;
}

// The delayed task captures nothing, so it does not depend on this controller's members when it
// runs.
void HomeController::OnStart() {
    // Not gated: whenever one is ready it shows, and it closes the gate for the period.
    Invoke([] { Interstitials::ShowNow(); }, STARTUP_AD_DELAY);
}

void HomeController::OnUpdate() {
    if (Input::GetKeyDown("Escape")) Engine::Current()->Quit(0);  // the back key leaves at once
}

void HomeController::OnPlayClick() {
    SceneFlow::Load(SCENE_LOBBY);
}
void HomeController::OnCrewmateClick() {
    Analytics::Send("Crewmate Click");
}
void HomeController::OnImpostorClick() {
    Analytics::Send("Impostor Click");
}

void HomeController::OnQuizmoClick() {
    SceneFlow::Load(SCENE_PUZZLE);
    Analytics::Send("Quizmo Click");
}

// Unlike the start-up advertisement this request is gated, so opening a tip may bring none; the
// event is sent either way.
void HomeController::OnOpenATip() {
    Interstitials::RequestGated();
    Analytics::Send("Open A Tip");
}

void HomeController::OnBuyClick() {
    // The address is read from the settings under "buyPage", so it can change without touching
    // this code.
    WebPages::Open(GameSettings::Get("buyPage"));
    Analytics::Send("Buy Click");
}

DECLARE_COMPONENT(HomeController) {
    t.Base<BaseController>();
    t.Static("instance", &HomeController::instance);
    t.Method("OnPlayClick", &HomeController::OnPlayClick);
    t.Method("OnCrewmateClick", &HomeController::OnCrewmateClick);
    t.Method("OnImpostorClick", &HomeController::OnImpostorClick);
    t.Method("OnQuizmoClick", &HomeController::OnQuizmoClick);
    t.Method("OnOpenATip", &HomeController::OnOpenATip);
    t.Method("OnBuyClick", &HomeController::OnBuyClick);
}
