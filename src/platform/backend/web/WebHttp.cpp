// The browser's transport of Http: the page's fetch (emscripten_fetch). The browser answers between
// frames; the answers wait for the next pump, so they reach the game in the main loop as on the
// desktop. A file address is read from the page's own file system (the packed content).
#include "platform/services/Http.h"

#ifdef __EMSCRIPTEN__

#include <emscripten/fetch.h>

#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace {

struct Transfer {
    HttpRequest request;
    Http::Done done;
    emscripten_fetch_t* fetch = nullptr;  // null once answered
    HttpResponse response;
};

struct State {
    Http::RequestId nextId = 1;
    std::map<Http::RequestId, std::unique_ptr<Transfer>> inFlight;
    std::vector<std::unique_ptr<Transfer>> answered;  // delivered at the next pump
};

State& S() {
    static State state;
    return state;
}

void Answer(Http::RequestId id) {
    State& s = S();
    auto it = s.inFlight.find(id);
    if (it == s.inFlight.end()) return;
    s.answered.push_back(std::move(it->second));
    s.inFlight.erase(it);
}

// Called by the browser, between frames, when a fetch succeeded or failed.
void Fetched(emscripten_fetch_t* fetch) {
    // emscripten_fetch_close of a fetch in flight (a cancel) calls here too; it frees it itself.
    if (fetch->status == static_cast<unsigned short>(-1)) return;
    auto id = static_cast<Http::RequestId>(reinterpret_cast<uintptr_t>(fetch->userData));
    auto it = S().inFlight.find(id);
    if (it != S().inFlight.end()) {
        Transfer& t = *it->second;
        t.fetch = nullptr;
        HttpResponse& r = t.response;
        r.status = fetch->status;
        if (fetch->status == 0)
            r.error = "no answer (offline, timed out, or refused by the browser's cross-origin rules)";
        else if (fetch->status >= 400)
            r.error = "HTTP " + std::to_string(fetch->status);
        else if (fetch->numBytes > t.request.maxBytes)
            r.error = "larger than " + std::to_string(t.request.maxBytes) + " bytes";
        else
            r.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
        Answer(id);
    }
    emscripten_fetch_close(fetch);
}

void ReadFile(Transfer& t) {
    std::ifstream in(t.request.url.substr(7), std::ios::binary);  // after "file://"
    std::ostringstream text;
    if (!in || !(text << in.rdbuf())) {
        t.response.error = "cannot be read";
        return;
    }
    t.response.body = std::move(text).str();
    if (t.response.body.size() > t.request.maxBytes) {
        t.response.body.clear();
        t.response.error = "larger than " + std::to_string(t.request.maxBytes) + " bytes";
    }
}

}  // namespace

Http::RequestId Http::Get(const HttpRequest& request, Done done) {
    State& s = S();
    RequestId id = s.nextId++;
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->done = std::move(done);
    t->response.url = request.url;
    t->response.error = Refusal(request);
    if (t->response.Ok() && request.url.rfind("file://", 0) == 0) ReadFile(*t);
    if (!t->response.Ok() || request.url.rfind("file://", 0) == 0) {
        s.answered.push_back(std::move(t));
        return id;
    }
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(request.timeoutSeconds * 1000);
    attr.userData = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
    attr.onsuccess = &Fetched;
    attr.onerror = &Fetched;
    Transfer& kept = *t;
    s.inFlight[id] = std::move(t);
    kept.fetch = emscripten_fetch(&attr, request.url.c_str());
    return id;
}

void Http::Cancel(RequestId id) {
    State& s = S();
    auto it = s.inFlight.find(id);
    if (it == s.inFlight.end()) return;
    emscripten_fetch_t* fetch = it->second->fetch;
    s.inFlight.erase(it);
    if (fetch) emscripten_fetch_close(fetch);  // aborts it
}

void Http::Pump() {
    // Callbacks may start or cancel requests: the answered ones are taken out first.
    std::vector<std::unique_ptr<Transfer>> answered = std::move(S().answered);
    S().answered.clear();
    for (auto& t : answered) Deliver(t->response, t->done);
}

void Http::WaitForActivity(int) {
    // The browser answers only between frames, never while the game waits.
}

size_t Http::Pending() {
    return S().inFlight.size() + S().answered.size();
}

void Http::Shutdown() {
    State& s = S();
    auto inFlight = std::move(s.inFlight);
    s.inFlight.clear();
    s.answered.clear();
    for (auto& [id, t] : inFlight)
        if (t->fetch) emscripten_fetch_close(t->fetch);
}

#endif
