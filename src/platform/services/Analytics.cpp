#include "platform/services/Analytics.h"

#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/time/WallClock.h"

namespace {
std::vector<AnalyticsEvent> sent;
std::string logPath;
// A log file that cannot be written (a full disk, no permission) is reported once, not once per
// event; a line that lands again re-arms the report.
bool failureReported = false;

// Appends one line and answers whether all of it reached the file.
bool AppendLine(const std::string& line) {
    std::ofstream out(logPath, std::ios::app);
    out << line << '\n';
    out.flush();
    return out.good();
}
}  // namespace

void Analytics::Open(const std::string& dataDir) {
    logPath = dataDir.empty() ? "" : dataDir + "/analytics.jsonl";
    failureReported = false;
}
void Analytics::Close() {
    logPath.clear();
}

void Analytics::Send(const std::string& name, const std::map<std::string, Json>& params) {
    sent.push_back({Time::frame, name, params});
    Log::Info("analytics: ", name);
    if (logPath.empty()) return;
    Json line = {{"time", WallClock::Now()}, {"name", name}, {"params", params}};
    errno = 0;
    if (AppendLine(line.dump())) {
        failureReported = false;
        return;
    }
    if (failureReported) return;
    failureReported = true;
    Log::Warn("analytics: cannot write ", logPath, " (", errno ? std::strerror(errno) : "write failed",
              "); events are kept in memory only until it can");
}

const std::vector<AnalyticsEvent>& Analytics::Sent() {
    return sent;
}

Json Analytics::SentAsJson() {
    Json all = Json::array();
    for (auto& e : sent) all.push_back({{"frame", e.frame}, {"name", e.name}, {"params", e.params}});
    return all;
}

void Analytics::Clear() {
    sent.clear();
}
