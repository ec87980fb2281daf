#include "platform/services/Http.h"

#include <curl/curl.h>

#include <charconv>
#include <filesystem>
#include <map>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/GameSettings.h"
#include "platform/time/Time.h"

namespace {

constexpr double DEFAULT_TIMEOUT = 10;

struct Transfer {
    Http::RequestId id = 0;
    HttpRequest request;
    Http::Done done;
    CURL* easy = nullptr;
    HttpResponse response;
    bool tooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

struct State {
    CURLM* multi = nullptr;
    Http::RequestId nextId = 1;
    std::map<Http::RequestId, std::unique_ptr<Transfer>> transfers;
    std::vector<std::unique_ptr<Transfer>> refused;  // answered with their error at the next pump
    std::vector<HttpRecord> finished;
};

State& S() {
    static State state;
    return state;
}

bool StartsWith(const std::string& s, const char* prefix) {
    return s.rfind(prefix, 0) == 0;
}

size_t Write(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t n = size * count;
    if (t->response.body.size() + n > t->request.maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->response.body.append(data, n);
    return n;
}

// The reason a file address may not be read, or "" when it may.
std::string FileRefusal(const std::string& url, const std::string& root) {
    if (root.empty()) return "a file address is not allowed here";
    std::string path = url.substr(7);  // after "file://"
    if (!StartsWith(path, "/")) return "a file address needs an absolute path";
    if (path.find('%') != std::string::npos || path.find("..") != std::string::npos)
        return "a file address may not hold '%' or '..'";
    std::error_code ec;
    std::filesystem::path file = std::filesystem::weakly_canonical(path, ec);
    std::filesystem::path folder = std::filesystem::weakly_canonical(root, ec);
    if (ec) return "the folder " + root + " cannot be read";
    std::string f = file.string(), d = folder.string();
    if (!StartsWith(f, (d + "/").c_str())) return "a file address must lie in " + d;
    return "";
}

void Finish(Transfer& t) {
    HttpRecord record{Time::frame, t.response.url, t.response.status, t.response.body.size(),
                      t.response.error};
    S().finished.push_back(record);
    if (!t.response.Ok()) Log::Warn("web: ", t.response.url, ": ", t.response.error);
    if (t.done) t.done(t.response);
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

Http::RequestId Http::Get(const HttpRequest& request, Done done) {
    State& s = S();
    auto t = std::make_unique<Transfer>();
    t->id = s.nextId++;
    t->request = request;
    t->done = std::move(done);
    t->response.url = request.url;
    RequestId id = t->id;

    std::string refusal;
    if (StartsWith(request.url, "file://"))
        refusal = FileRefusal(request.url, request.fileRoot);
    else if (!StartsWith(request.url, "http://") && !StartsWith(request.url, "https://"))
        refusal = request.url.empty() ? "no address" : "only http, https and file addresses are fetched";
    if (refusal.empty() && !s.multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        s.multi = curl_multi_init();
        if (!s.multi) refusal = "the web client could not start";
    }
    if (refusal.empty()) {
        t->easy = curl_easy_init();
        if (!t->easy) refusal = "the web client could not start a request";
    }
    if (!refusal.empty()) {
        t->response.error = refusal;
        s.refused.push_back(std::move(t));
        return id;
    }

    CURL* e = t->easy;
    long timeoutMs = static_cast<long>(std::max(0.001, request.timeoutSeconds) * 1000);
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Write);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
    curl_easy_setopt(e, CURLOPT_USERAGENT, "Tricksters");
    curl_multi_add_handle(s.multi, e);
    s.transfers.emplace(id, std::move(t));
    return id;
}

void Http::Cancel(RequestId id) {
    State& s = S();
    std::erase_if(s.refused, [id](const std::unique_ptr<Transfer>& t) { return t->id == id; });
    auto it = s.transfers.find(id);
    if (it == s.transfers.end()) return;
    curl_multi_remove_handle(s.multi, it->second->easy);
    curl_easy_cleanup(it->second->easy);
    s.transfers.erase(it);
}

void Http::Pump() {
    State& s = S();
    // Callbacks may start or cancel requests: each finished one is taken out before it is answered.
    std::vector<std::unique_ptr<Transfer>> refused = std::move(s.refused);
    s.refused.clear();
    for (auto& t : refused) Finish(*t);
    if (!s.multi || s.transfers.empty()) return;

    int running = 0;
    curl_multi_perform(s.multi, &running);
    std::vector<std::unique_ptr<Transfer>> done;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(s.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        Transfer* raw = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
        if (!raw) continue;
        CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(raw->easy, CURLINFO_RESPONSE_CODE, &status);
        raw->response.status = status;
        if (raw->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            raw->response.error = "larger than " + std::to_string(raw->request.maxBytes) + " bytes";
        else if (code != CURLE_OK)
            raw->response.error = raw->errorBuffer[0] ? raw->errorBuffer : curl_easy_strerror(code);
        else if (status >= 400)
            raw->response.error = "HTTP " + std::to_string(status);
        if (!raw->response.Ok()) raw->response.body.clear();
        curl_multi_remove_handle(s.multi, raw->easy);
        curl_easy_cleanup(raw->easy);
        raw->easy = nullptr;
        auto it = s.transfers.find(raw->id);
        done.push_back(std::move(it->second));
        s.transfers.erase(it);
    }
    for (auto& t : done) Finish(*t);
}

void Http::WaitForActivity(int milliseconds) {
    State& s = S();
    if (!s.multi || s.transfers.empty()) return;
    curl_multi_poll(s.multi, nullptr, 0, milliseconds, nullptr);
}

size_t Http::Pending() {
    return S().transfers.size() + S().refused.size();
}

const std::vector<HttpRecord>& Http::Finished() {
    return S().finished;
}

Json Http::FinishedAsJson() {
    Json all = Json::array();
    for (const HttpRecord& r : S().finished)
        all.push_back({{"frame", r.frame},
                       {"url", r.url},
                       {"status", r.status},
                       {"bytes", r.bytes},
                       {"error", r.error}});
    return all;
}

void Http::Clear() {
    S().finished.clear();
}

void Http::Install(Engine& engine) {
    engine.RemoveModule(&PumpModuleInstance());
    engine.AddModule(&PumpModuleInstance());
}

void Http::Uninstall(Engine& engine) {
    engine.RemoveModule(&PumpModuleInstance());
}

void Http::Shutdown() {
    State& s = S();
    for (auto& [id, t] : s.transfers) {
        curl_multi_remove_handle(s.multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    s.transfers.clear();
    s.refused.clear();
    if (s.multi) curl_multi_cleanup(s.multi);
    s.multi = nullptr;
}

double Http::TimeoutSetting() {
    std::string text = GameSettings::Has("httpTimeout") ? GameSettings::Get("httpTimeout") : "";
    double seconds = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), seconds);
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
    size_t cut = path.find_first_of("?#");
    if (cut != std::string::npos) path = path.substr(0, cut);
    return origin + path.substr(0, path.rfind('/') + 1) + reference;
}
