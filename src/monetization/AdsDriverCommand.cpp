// The driver's "ads" command: steers the demo advertisement providers and answers their state.
//
//   {"cmd":"ads","interstitial":"ready"|"none"}
//   {"interstitial":"ready","loads":1,"ok":true,"shown":0}
//
// Every half the command names is checked before any is applied, so a command that fails changes
// nothing: a valid "interstitial" beside a "video" that cannot be steered leaves the interstitial
// as it was.
#include "monetization/Interstitials.h"
#include "platform/automation/Driver.h"

namespace {

Json Fail(const std::string& error) {
    return {{"ok", false}, {"error", error}};
}

// The mode "interstitial" asks for; false with `error` when it cannot be applied.
bool ReadInterstitial(const Json& value, DemoInterstitialProvider* demo, bool& ready, std::string& error) {
    if (!demo) {
        error = "the interstitial provider is not the demo one";
        return false;
    }
    std::string mode = value.is_string() ? value.get<std::string>() : "";
    if (mode != "ready" && mode != "none") {
        error = "\"interstitial\" is \"ready\" or \"none\"";
        return false;
    }
    ready = mode == "ready";
    return true;
}

Json SteerAds(Driver&, const Json& command) {
    DemoInterstitialProvider* demo = Interstitials::Demo();
    bool ready = false;
    std::string error;
    bool steerInterstitial = command.contains("interstitial");
    if (steerInterstitial && !ReadInterstitial(command["interstitial"], demo, ready, error))
        return Fail(error);
    if (command.contains("video")) return Fail("rewarded videos are not available yet");

    if (steerInterstitial) demo->SetReady(ready);
    if (!demo) return {{"ok", true}};
    return {{"ok", true},
            {"interstitial", demo->IsReady() ? "ready" : "none"},
            {"loads", demo->LoadsRequested()},
            {"shown", demo->Shown()}};
}

const bool REGISTERED = [] {
    Driver::RegisterCommand("ads", &SteerAds);
    return true;
}();

}  // namespace
