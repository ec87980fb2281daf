// Web requests through libcurl's multi interface (the browser's fetch in the web build). A request is started
// from the main loop and its completion is delivered there too: the engine pumps the transfers once a frame
// without ever waiting on a socket, so a slow or silent server never stalls a frame. Only the automation
// driver waits on the network, between frames (the `net` command).
//
// Addresses are http, https or file. A file address is read only when the request names a folder
// it must lie in (the game's content), so an address that arrived over the network can never read
// the player's files. Redirects stay on http and https. Every request has a time limit and a size
// limit; a response beyond either is an error, and so is an HTTP status of 400 or more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Registry.h"

class Engine;

struct HttpResponse {
    std::string url;
    long status = 0;  // the HTTP status, 0 for a file or when no answer came
    std::string body;
    std::string error;  // empty on success
    bool Ok() const { return error.empty(); }
};

struct HttpRequest {
    std::string url;
    double timeoutSeconds = 10;
    size_t maxBytes = 1 << 20;
    std::string fileRoot;  // a file address is read only inside this folder; empty: never
};

struct HttpRecord {
    long frame = 0;  // the frame the request ended in
    std::string url;
    long status = 0;
    size_t bytes = 0;
    std::string error;
};

class Http {
public:
    using RequestId = uint64_t;
    using Done = std::function<void(const HttpResponse&)>;

    // Starts a GET; `done` is called once, from a later pump, unless the request is cancelled.
    static RequestId Get(const HttpRequest& request, Done done);
    static void Cancel(RequestId id);
    // Moves every transfer on and delivers the finished ones; never waits.
    static void Pump();
    // Waits up to `milliseconds` for network activity (the driver, between frames; never a frame).
    static void WaitForActivity(int milliseconds);
    static size_t Pending();
    // Every request that ended since the start (or Clear), for the driver.
    static const std::vector<HttpRecord>& Finished();
    static Json FinishedAsJson();
    static void Clear();

    // The module that pumps the transfers at the start of every frame.
    static void Install(Engine& engine);
    static void Uninstall(Engine& engine);
    // Drops every transfer unfinished, without calling anyone (the end of the run).
    static void Shutdown();

    // The "httpTimeout" setting in seconds (10 when unset or unreadable).
    static double TimeoutSetting();
    // For the transports (libcurl on the desktop, the browser's fetch on the web): why a request
    // may not be made ("" when it may), and the end of one (recorded, logged when it failed, answered).
    static std::string Refusal(const HttpRequest& request);
    static void Deliver(const HttpResponse& response, const Done& done);

    // Resolves `reference` against `base` as a browser would: an absolute address stays as it is,
    // "/x" keeps the base's scheme and host, "x" replaces the base's last path segment.
    static std::string Resolve(const std::string& base, const std::string& reference);
};
