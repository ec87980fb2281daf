/*
 * Holds the parts of Http that do not depend on the transport. A transport asks Refusal before it
 * starts a request and hands the ended one to Deliver, which adds it to the list behind Finished
 * and FinishedAsJson and then answers the caller. Install hooks Pump into the engine's input
 * phase. TimeoutSetting and Resolve keep no transfer state.
 */
#include "platform/services/Http.h"

#include <charconv>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/GameSettings.h"
#include "platform/time/Time.h"

namespace {

constexpr double DEFAULT_TIMEOUT = 10;

std::vector<HttpRecord>& FinishedList() {
    static std::vector<HttpRecord> finished;
    return finished;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The reason a file address may not be read, or "" when it may.
std::string FileRefusal(const std::string& url, const std::string& root) {
    if (root.empty()) return "a file address is not allowed here";
    std::string path = url.substr(7);  // after "file://"
    if (!StartsWith(path, "/")) return "a file address needs an absolute path";
    // This looks at the raw text, while URL decoding would turn "%2e%2e" into ".." only later, so
    // both spellings are refused here.
    if (path.find('%') != std::string::npos || path.find("..") != std::string::npos)
        return "a file address may not hold '%' or '..'";
    std::error_code ec;
    // Symbolic links in the existing part of the path are resolved, so a link inside the folder is
    // judged by where it leads.
    std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
    std::filesystem::path folder = std::filesystem::weakly_canonical(root, ec);
    if (ec) return "the folder " + root + " cannot be read";
    std::string f = file.string(), d = folder.string();
    // The added slash makes the match end at a folder name: with root "/game/content",
    // "/game/content-old/a" is refused.
    if (!StartsWith(f, (d + "/").c_str())) return "a file address must lie in " + d;
    return "";
}

class PumpModule : public EngineModule {
public:
    void OnInputPhase() override { Http::Pump(); }
};

PumpModule& PumpModuleInstance() {
    static PumpModule module;
    return module;
}

}  // namespace

std::string Http::Refusal(const HttpRequest& request) {
    if (StartsWith(request.url, "file://")) return FileRefusal(request.url, request.fileRoot);
    if (!StartsWith(request.url, "http://") && !StartsWith(request.url, "https://"))
        return request.url.empty() ? "no address" : "only http, https and file addresses are fetched";
    return "";
}

void Http::Deliver(const HttpResponse& response, const Done& done) {
    // Recorded before the callback runs, so a callback that reads Finished finds its own request
    // there.
    FinishedList().push_back(
        {Time::frame, response.url, response.status, response.body.size(), response.error});
    if (!response.Ok()) Log::Warn("web: ", response.url, ": ", response.error);
    if (done) done(response);
}

const std::vector<HttpRecord>& Http::Finished() {
    return FinishedList();
}

Json Http::FinishedAsJson() {
    Json all = Json::array();
    for (const HttpRecord& r : Finished())
        all.push_back({{"frame", r.frame},
                       {"url", r.url},
                       {"status", r.status},
                       {"bytes", r.bytes},
                       {"error", r.error}});
    return all;
}

void Http::Clear() {
    FinishedList().clear();
}

void Http::Install(Engine& engine) {
    // Removed first so that a second Install does not leave the module pumping twice a frame.
    engine.RemoveModule(&PumpModuleInstance());
    engine.AddModule(&PumpModuleInstance());
}

void Http::Uninstall(Engine& engine) {
    engine.RemoveModule(&PumpModuleInstance());
}

double Http::TimeoutSetting() {
    std::string text = GameSettings::Has("httpTimeout") ? GameSettings::Get("httpTimeout") : "";
    double seconds = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text has to be a number: "10s" stops at the 's' and falls back to the default.
    // Writing !(seconds > 0) also catches NaN, which fails every comparison; 600 itself is
    // accepted.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !(seconds > 0) ||
        seconds > 600) {
        static std::string reported;  // once per unreadable text, not once per request
        if (!text.empty() && text != reported) {
            reported = text;
            Log::Warn("settings: httpTimeout \"", text,
                      "\" is not a number of seconds from 0 to 600; using 10");
        }
        return DEFAULT_TIMEOUT;
    }
    return seconds;
}

std::string Http::Resolve(const std::string& base, const std::string& reference) {
    size_t scheme = reference.find("://");
    if (scheme != std::string::npos && reference.find('/') > scheme) return reference;
    size_t baseScheme = base.find("://");
    if (baseScheme == std::string::npos) return reference;
    size_t pathStart = base.find('/', baseScheme + 3);
    std::string origin = pathStart == std::string::npos ? base : base.substr(0, pathStart);
    if (StartsWith(reference, "/")) return origin + reference;
    std::string path = pathStart == std::string::npos ? "/" : base.substr(pathStart);
    // The query goes first, because a slash inside it would pass for the last path separator. Base
    // path "/a/b.json?v=1/2" is cut to "/a/b.json", keeps "/a/", and with reference "c.png" gives
    // "/a/c.png".
    size_t cut = path.find_first_of("?#");
    if (cut != std::string::npos) path = path.substr(0, cut);
    return origin + path.substr(0, path.rfind('/') + 1) + reference;
}
