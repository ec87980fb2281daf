// The desktop's transport of Http: libcurl's multi interface, pumped once a frame.
#include <curl/curl.h>

#include <map>
#include <memory>

#include "platform/services/Http.h"

namespace {

// One request from Get until it is answered, cancelled or dropped. libcurl holds raw pointers to
// this object and its error buffer, so it lives behind a unique_ptr and keeps its address while
// ownership moves from the map to Pump's list.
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
    // Null until the first permitted request and again after Shutdown; a later Get then starts it
    // anew.
    CURLM* multi = nullptr;
    Http::RequestId nextId = 1;
    std::map<Http::RequestId, std::unique_ptr<Transfer>> transfers;
    std::vector<std::unique_ptr<Transfer>> refused;  // answered with their error at the next pump
};

State& S() {
    static State state;
    return state;
}

// Called by libcurl for each piece of the body; returning fewer bytes than it was given makes the
// transfer fail. The limit is checked before appending: with maxBytes 1000 and 900 held, a piece
// of 100 fits, while one of 200 aborts.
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

}  // namespace

Http::RequestId Http::Get(const HttpRequest& request, Done done) {
    State& s = S();
    auto t = std::make_unique<Transfer>();
    t->id = s.nextId++;
    t->request = request;
    t->done = std::move(done);
    t->response.url = request.url;
    RequestId id = t->id;

    std::string refusal = Http::Refusal(request);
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
        // Queued rather than answered here, so the callback does not run before the caller has
        // received the id.
        s.refused.push_back(std::move(t));
        return id;
    }

    CURL* e = t->easy;
    // At least one millisecond, because libcurl takes a timeout of 0 as no limit at all.
    long timeoutMs = static_cast<long>(std::max(0.001, request.timeoutSeconds) * 1000);
    curl_easy_setopt(e, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // File is left out, since Refusal checked just the first address and a redirect could
    // otherwise lead to a local file.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    // Stops a response whose announced size is too large; Write catches those that announce none.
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
    // An id is in the refused list or in the map; one found in neither is ignored.
    std::erase_if(s.refused, [id](const std::unique_ptr<Transfer>& t) { return t->id == id; });
    auto it = s.transfers.find(id);
    if (it == s.transfers.end()) return;
    // The handle has to leave the multi handle before it is cleaned up.
    curl_multi_remove_handle(s.multi, it->second->easy);
    curl_easy_cleanup(it->second->easy);
    s.transfers.erase(it);
}

void Http::Pump() {
    State& s = S();
    // Callbacks may start or cancel requests: each finished one is taken out before it is answered.
    std::vector<std::unique_ptr<Transfer>> refused = std::move(s.refused);
    // A moved-from vector has no guaranteed contents, so it is emptied before callbacks add new
    // refusals, which wait for the next pump.
    s.refused.clear();
    for (auto& t : refused) Http::Deliver(t->response, t->done);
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
        // Copied now, because the message does not outlive curl_multi_remove_handle below.
        CURLcode code = msg->data.result;
        long status = 0;
        curl_easy_getinfo(raw->easy, CURLINFO_RESPONSE_CODE, &status);
        raw->response.status = status;
        // Tested first: a transfer aborted by Write also ends with a curl error, whose text would
        // hide the real cause.
        if (raw->tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            raw->response.error = "larger than " + std::to_string(raw->request.maxBytes) + " bytes";
        else if (code != CURLE_OK)
            raw->response.error = raw->errorBuffer[0] ? raw->errorBuffer : curl_easy_strerror(code);
        else if (status >= 400)
            raw->response.error = "HTTP " + std::to_string(status);
        // A partial body or an error page is not passed on, so a failed request is recorded with 0
        // bytes.
        if (!raw->response.Ok()) raw->response.body.clear();
        curl_multi_remove_handle(s.multi, raw->easy);
        curl_easy_cleanup(raw->easy);
        raw->easy = nullptr;
        auto it = s.transfers.find(raw->id);
        done.push_back(std::move(it->second));
        s.transfers.erase(it);
    }
    // Answered after the loop, so a callback's Get or Cancel cannot alter the multi handle while
    // its messages are being read.
    for (auto& t : done) Http::Deliver(t->response, t->done);
}

void Http::WaitForActivity(int milliseconds) {
    State& s = S();
    // With no transfers there is nothing to wake the poll, and it would sit out the full time.
    if (!s.multi || s.transfers.empty()) return;
    curl_multi_poll(s.multi, nullptr, 0, milliseconds, nullptr);
}

size_t Http::Pending() {
    // Refused requests count until they are answered, so the net command runs the frame that
    // delivers them.
    return S().transfers.size() + S().refused.size();
}

void Http::Shutdown() {
    State& s = S();
    // Easy handles are detached and freed before the multi handle that holds them.
    for (auto& [id, t] : s.transfers) {
        curl_multi_remove_handle(s.multi, t->easy);
        curl_easy_cleanup(t->easy);
    }
    s.transfers.clear();
    s.refused.clear();
    if (s.multi) curl_multi_cleanup(s.multi);
    s.multi = nullptr;
}
