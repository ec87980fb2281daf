#include "platform/core/ParsedFileCache.h"

#include <atomic>
#include <fstream>
#include <sstream>

#include "platform/core/Compat.h"
#include "platform/core/JsonFile.h"

namespace {
bool ReadText(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = std::move(buffer).str();
    return true;
}
}  // namespace

ParsedFileCache::~ParsedFileCache() {
    JoinWorkers();
}

std::shared_ptr<const Json> ParsedFileCache::Get(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadText(path, text)) {
        error = "cannot be read";
        return nullptr;
    }
    std::unique_lock lock(mutex);
    parsed.wait(lock, [&] { return !inFlight.contains(path); });
    if (auto it = entries.find(path); it != entries.end() && it->second.text == text) return it->second.doc;
    inFlight.insert(path);
    lock.unlock();

    auto doc = std::make_shared<Json>();
    bool ok = JsonFile::Parse(text, *doc, error);

    lock.lock();
    inFlight.erase(path);
    if (ok)
        entries[path] = {std::move(text), doc};
    else
        entries.erase(path);
    parsed.notify_all();
    return ok ? doc : nullptr;
}

void ParsedFileCache::Prefetch(std::vector<std::string> paths) {
    JoinWorkers();
    if (!BACKGROUND_THREADS) return;  // each file is parsed when it is needed
    auto queue = std::make_shared<std::vector<std::string>>(std::move(paths));
    auto next = std::make_shared<std::atomic<size_t>>(0);
    // A few workers share the list, so that the big scene files do not wait for one another.
    for (int i = 0; i < PREFETCH_WORKERS; ++i)
        workers.emplace_back([this, queue, next] {
            // A failure here (memory that runs out) only means the file is parsed when it is needed.
            try {
                for (size_t at = (*next)++; at < queue->size(); at = (*next)++) {
                    std::string ignored;
                    Get((*queue)[at], ignored);
                }
            } catch (const std::exception&) {
            }
        });
}

void ParsedFileCache::JoinWorkers() {
    for (std::thread& w : workers)
        if (w.joinable()) w.join();
    workers.clear();
}
