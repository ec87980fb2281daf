#include "platform/automation/DriverSeams.h"

#include "monetization/Interstitials.h"
#include "platform/anim/Animator.h"
#include "platform/audio/Audio.h"
#include "platform/automation/Driver.h"
#include "platform/services/Analytics.h"
#include "platform/services/Toasts.h"
#include "platform/services/WebPages.h"
#include "platform/ui/UiInfo.h"

namespace {
// {"cmd":"ads","interstitial":"ready"|"none"}: steers the demo advertisement provider.
Json SteerAds(Driver&, const Json& command) {
    DemoInterstitialProvider* demo = Interstitials::Demo();
    if (command.contains("interstitial")) {
        std::string mode = command["interstitial"].is_string() ? command["interstitial"].get<std::string>() : "";
        if (!demo) return {{"ok", false}, {"error", "the interstitial provider is not the demo one"}};
        if (mode != "ready" && mode != "none")
            return {{"ok", false}, {"error", "\"interstitial\" is \"ready\" or \"none\""}};
        demo->SetReady(mode == "ready");
    }
    if (command.contains("video")) return {{"ok", false}, {"error", "rewarded videos are not available yet"}};
    if (!demo) return {{"ok", true}};
    return {{"ok", true}, {"interstitial", demo->IsReady() ? "ready" : "none"}, {"loads", demo->LoadsRequested()},
            {"shown", demo->Shown()}};
}
}  // namespace

void InstallDriverSeams() {
    Driver::RegisterLog("events", &Analytics::SentAsJson);
    Driver::RegisterLog("sounds", &Audio::PlaysAsJson);
    Driver::RegisterLog("toasts", &Toasts::ShownAsJson);
    Driver::RegisterLog("urls", &WebPages::OpenedAsJson);
    Driver::RegisterCommand("ads", &SteerAds);
    // Interface elements: their screen rectangle, text, alpha and interactable flag.
    Driver::RegisterFindDetail("interface", &UiInfo::Describe);
    Driver::RegisterFindDetail("state", [](const GameObject& object, Json& entry) {
        if (const Animator* animator = object.GetComponent<Animator>()) entry["state"] = animator->CurrentStateName();
    });
}
