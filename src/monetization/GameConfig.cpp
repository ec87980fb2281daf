#include "monetization/GameConfig.h"

#include <memory>
#include <optional>

#include "app/Prefs.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/services/GameSettings.h"
#include "platform/services/Http.h"
#include "platform/store/Store.h"

namespace {

using Answer = std::shared_ptr<std::optional<HttpResponse>>;

// Starts a GET whose answer lands in the returned slot (the request may outlive its routine).
Answer Fetch(const std::string& url) {
    Answer answer = std::make_shared<std::optional<HttpResponse>>();
    Http::Get({url, Http::TimeoutSetting(), GameConfig::MAX_ANSWER_BYTES, GameSettings::ContentFolder()},
              [answer](const HttpResponse& r) { *answer = r; });
    return answer;
}

}  // namespace

std::string GameConfig::ReadCountryCode(const std::string& answer, std::string& problem) {
    Json doc = Json::parse(answer, nullptr, false);
    if (doc.is_discarded()) {
        problem = "the answer is not JSON";
        return "";
    }
    if (!doc.is_object() || !doc.contains("cc")) {
        problem = "the answer has no \"cc\"";
        return "";
    }
    const Json& cc = doc["cc"];
    std::string code = cc.is_string() ? cc.get<std::string>() : "";
    bool letters = code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
    if (!letters) {
        problem = "\"cc\" is " + cc.dump().substr(0, 40) + ", not two letters A to Z";
        return "";
    }
    return code;
}

Routine GameConfig::GetCountryCode() {
    std::string address = GameSettings::Address("countryLookup");
    if (address.empty()) {
        Log::Info("country lookup: no address is set; the stored code stays");
        co_return;
    }
    Answer answer = Fetch(address);
    // The condition holds a plain pointer; the routine's own `answer` keeps the slot alive. (A
    // shared pointer captured here was released twice when the routine ended, as the address
    // sanitizer showed.)
    std::optional<HttpResponse>* slot = answer.get();
    co_await Until([slot] { return slot->has_value(); });
    const HttpResponse& r = **answer;
    if (!r.Ok() || r.body.empty()) co_return;  // a failed lookup keeps the code stored before
    std::string problem;
    std::string code = ReadCountryCode(r.body, problem);
    if (code.empty()) {
        Log::Warn("country lookup: ", problem, "; the stored code stays");
        co_return;
    }
    Prefs::SetCountryCode(code);
    Store::Flush();
    Log::Info("country lookup: ", code);
}

Routine GameConfig::GetJson() {
    Answer answer = Fetch(url.empty() ? GameSettings::Address("remoteConfig") : url);
    // The condition holds a plain pointer; the routine's own `answer` keeps the slot alive. (A
    // shared pointer captured here was released twice when the routine ended, as the address
    // sanitizer showed.)
    std::optional<HttpResponse>* slot = answer.get();
    co_await Until([slot] { return slot->has_value(); });
    const HttpResponse& r = **answer;
    if (!r.Ok() || r.body.empty()) co_return;
    if (Json::parse(r.body, nullptr, false).is_discarded())
        Log::Warn("remote configuration: ", r.url, " is not JSON");
    else
        Log::Info("remote configuration: read ", r.body.size(), " bytes");
}

DECLARE_RECORD(AdUnitIds) {
    t.Field("androidBanner", &AdUnitIds::androidBanner);
    t.Field("iosBanner", &AdUnitIds::iosBanner);
    t.Field("androidInterstitial", &AdUnitIds::androidInterstitial);
    t.Field("iosInterstitial", &AdUnitIds::iosInterstitial);
    t.Field("androidRewarded", &AdUnitIds::androidRewarded);
    t.Field("iosRewarded", &AdUnitIds::iosRewarded);
}

DECLARE_COMPONENT(GameConfig) {
    t.Base<Component>();
    t.Field("url", &GameConfig::url);
    t.Field("adUnitIds", &GameConfig::adUnitIds);
    t.Field("adPeriod", &GameConfig::adPeriod);
    t.Field("rewardedVideoPeriod", &GameConfig::rewardedVideoPeriod);
    t.Field("rewardedVideoAmount", &GameConfig::rewardedVideoAmount);
    t.Field("androidPackageID", &GameConfig::androidPackageID);
    t.Field("iosAppID", &GameConfig::iosAppID);
    t.Field("windowAppID", &GameConfig::windowAppID);
    t.Static("instance", &GameConfig::instance);
}
