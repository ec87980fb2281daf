// The driver's "ads" command: steers the demo advertisement providers and answers their state.
//
//   {"cmd":"ads","interstitial":"ready"|"none","video":"ready"|"none"}
//   {"interstitial":"ready","loads":1,"ok":true,"shown":0,
//    "video":{"initialised":true,"loads":1,"played":0,"playing":false,"ready":true}}
//
// Every half the command names is checked before any is applied, so a command that fails changes
// nothing: a valid "interstitial" beside an invalid "video" leaves the interstitial as it was.
#include "monetization/DemoVideoNetwork.h"
#include "monetization/Interstitials.h"
#include "monetization/VideoAdController.h"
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

bool ReadVideo(const Json& value, DemoVideoNetwork* video, bool& ready, std::string& error) {
    if (!video) {
        error = "the video network is not the demo one";
        return false;
    }
    std::string mode = value.is_string() ? value.get<std::string>() : "";
    if (mode != "ready" && mode != "none") {
        error = "\"video\" is \"ready\" or \"none\"";
        return false;
    }
    ready = mode == "ready";
    return true;
}

Json SteerAds(Driver&, const Json& command) {
    DemoInterstitialProvider* demo = Interstitials::Demo();
    DemoVideoNetwork* video = dynamic_cast<DemoVideoNetwork*>(&VideoAdController::Network());
    bool ready = false, videoReady = false;
    std::string error;
    bool steerInterstitial = command.contains("interstitial");
    bool steerVideo = command.contains("video");
    if (steerInterstitial && !ReadInterstitial(command["interstitial"], demo, ready, error))
        return Fail(error);
    if (steerVideo && !ReadVideo(command["video"], video, videoReady, error)) return Fail(error);

    if (steerInterstitial) demo->SetReady(ready);
    if (steerVideo) video->SetReady(videoReady);
    Json answer = {{"ok", true}};
    if (demo) {
        answer["interstitial"] = demo->IsReady() ? "ready" : "none";
        answer["loads"] = demo->LoadsRequested();
        answer["shown"] = demo->Shown();
    }
    if (video)
        answer["video"] = {{"initialised", video->IsInitialised()},
                           {"ready", video->IsReady()},
                           {"playing", video->IsPlaying()},
                           {"loads", video->LoadsRequested()},
                           {"played", video->Played()}};
    return answer;
}

const bool REGISTERED = [] {
    Driver::RegisterCommand("ads", &SteerAds);
    return true;
}();

}  // namespace
