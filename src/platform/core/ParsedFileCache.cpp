#include "platform/core/ParsedFileCache.h"

#include <fstream>
#include <sstream>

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
    if (worker.joinable()) worker.join();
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
    if (worker.joinable()) worker.join();
    worker = std::thread([this, paths = std::move(paths)] {
        // A failure here (memory that runs out) only means the file is parsed when it is needed.
        try {
            for (const std::string& path : paths) {
                std::string ignored;
                Get(path, ignored);
            }
        } catch (const std::exception&) {
        }
    });
}
