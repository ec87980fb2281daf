// Keeps the parsed form of the game's JSON content files, so that loading a scene or a template a
// second time does not parse the same text again. An entry is served only while the file on disk
// still holds the very text it was parsed from: the file is read on every request (cheap, it sits
// in the page cache) and compared byte for byte, so an edited file is parsed afresh and never
// served stale, whatever the file system's clock says. A file that cannot be read or parsed is
// not kept: it fails, with its error, on every request.
//
// Prefetch parses files on a few worker threads ahead of use (the game starts it once the first scene
// is up, so the later scenes find their data parsed). The workers do pure data work only; a
// request for a file a worker is parsing at that moment waits for its result instead of
// parsing it twice.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Registry.h"

class ParsedFileCache {
public:
    ParsedFileCache() = default;
    ~ParsedFileCache();
    ParsedFileCache(const ParsedFileCache&) = delete;
    ParsedFileCache& operator=(const ParsedFileCache&) = delete;

    // The parsed file; nullptr with the error (as JsonFile::Load words it) when it is broken.
    std::shared_ptr<const Json> Get(const std::string& path, std::string& error);
    // Parses these files on worker threads; faults are left for the request that needs the file.
    void Prefetch(std::vector<std::string> paths);

private:
    static constexpr int PREFETCH_WORKERS = 3;

    void JoinWorkers();

    struct Entry {
        std::string text;
        std::shared_ptr<const Json> doc;
    };

    std::mutex mutex;
    std::condition_variable parsed;
    std::map<std::string, Entry> entries;
    std::set<std::string> inFlight;
    std::vector<std::thread> workers;
};
