// Named analytics events with optional named parameters. Each event is appended as one JSON line to
// analytics.jsonl in the data directory (so a session can be read back), and kept in memory for the
// automation driver's `events`. The names are part of the game's interface: send them exactly. A
// log file that cannot be written is reported once; the events are still kept in memory.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Registry.h"

struct AnalyticsEvent {
    long frame = 0;
    std::string name;
    std::map<std::string, Json> params;  // strings or numbers, as the event's reader expects
};

class Analytics {
public:
    // Where the log file goes; without it events are only kept in memory.
    static void Open(const std::string& dataDir);
    static void Close();
    static void Send(const std::string& name, const std::map<std::string, Json>& params = {});
    static const std::vector<AnalyticsEvent>& Sent();
    static Json SentAsJson();
    static void Clear();
};
