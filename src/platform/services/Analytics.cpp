#include "platform/services/Analytics.h"

#include <fstream>

#include "platform/core/Log.h"
#include "platform/time/Time.h"
#include "platform/time/WallClock.h"

namespace {
std::vector<AnalyticsEvent> sent;
std::string logPath;
}  // namespace

void Analytics::Open(const std::string& dataDir) { logPath = dataDir.empty() ? "" : dataDir + "/analytics.jsonl"; }
void Analytics::Close() { logPath.clear(); }

void Analytics::Send(const std::string& name, const std::map<std::string, std::string>& params) {
    sent.push_back({Time::frame, name, params});
    Log::Info("analytics: ", name);
    if (logPath.empty()) return;
    std::ofstream out(logPath, std::ios::app);
    if (!out) {
        Log::Warn("analytics: cannot write ", logPath);
        return;
    }
    Json line = {{"time", WallClock::Now()}, {"name", name}, {"params", params}};
    out << line.dump() << "\n";
}

const std::vector<AnalyticsEvent>& Analytics::Sent() { return sent; }

Json Analytics::SentAsJson() {
    Json all = Json::array();
    for (auto& e : sent) all.push_back({{"frame", e.frame}, {"name", e.name}, {"params", e.params}});
    return all;
}

void Analytics::Clear() { sent.clear(); }
