#include "platform/audio/SoundClips.h"

#include <chrono>

#include "platform/audio/SoundCache.h"

SoundClips::~SoundClips() {
    StopWorker();
}

void SoundClips::Load(SoundLibrary loaded, std::string cache) {
    Clear();
    library = std::move(loaded);
    cacheDir = std::move(cache);
    synthesised = 0;
    readFromCache = 0;
    microsSynthesising = 0;
    for (auto [entries, clips] : {std::pair{&library.effects, &effects}, std::pair{&library.music, &music}})
        for (const SoundEntry& entry : *entries) {
            auto clip = std::make_unique<Clip>();
            clip->entry = &entry;
            workOrder.push_back(clip.get());
            (*clips)[entry.name] = std::move(clip);
        }
}

void SoundClips::Clear() {
    StopWorker();
    effects.clear();
    music.clear();
    workOrder.clear();
    library = SoundLibrary();
    cacheDir.clear();
}

void SoundClips::PrepareAllInBackground() {
    StopWorker();
    stopping = false;
    worker = std::thread([this] { Work(); });
}

void SoundClips::StopWorker() {
    stopping = true;
    if (worker.joinable()) worker.join();
}

void SoundClips::Work() {
    for (Clip* clip : workOrder) {
        if (stopping) return;
        std::lock_guard<std::mutex> lock(clip->making);
        if (!clip->ready) Make(*clip);
    }
}

SoundClips::Clip* SoundClips::Find(const std::string& name, bool isMusic) const {
    const auto& clips = isMusic ? music : effects;
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second.get();
}

bool SoundClips::Has(const std::string& name, bool isMusic) const {
    return Find(name, isMusic) != nullptr;
}

bool SoundClips::IsSilent(const std::string& name, bool isMusic) const {
    Clip* clip = Find(name, isMusic);
    return !clip || clip->entry->Broken() || Synth::IsSilent(clip->entry->sound);
}

bool SoundClips::IsReady(const std::string& name, bool isMusic) const {
    Clip* clip = Find(name, isMusic);
    return clip && clip->ready;
}

const Synth::Pcm* SoundClips::Get(const std::string& name, bool isMusic) {
    Clip* clip = Find(name, isMusic);
    if (!clip) return nullptr;
    if (!clip->ready) {
        std::lock_guard<std::mutex> lock(clip->making);
        if (!clip->ready) Make(*clip);
    }
    return &clip->pcm;
}

// Called with the clip's lock held, on whichever thread got there first.
void SoundClips::Make(Clip& clip) {
    const SoundEntry& entry = *clip.entry;
    if (entry.Broken() || Synth::IsSilent(entry.sound)) {
        clip.ready = true;  // silent: nothing to make or keep
        return;
    }
    const char* kind = entry.isMusic ? "music" : "sound";
    uint64_t fingerprint = library.Fingerprint(entry);
    std::string error;
    if (!cacheDir.empty()) {
        SoundCache::Lookup found =
            SoundCache::Load(cacheDir, fingerprint, Synth::Frames(entry.sound), clip.pcm, error);
        if (found == SoundCache::Lookup::Hit) {
            ++readFromCache;
            clip.ready = true;
            return;
        }
        if (found == SoundCache::Lookup::Broken)
            Report(LogLevel::Error, "audio: the kept " + std::string(kind) + " '" + entry.name +
                                        "' is broken (" + error + "); synthesising it again");
    }
    auto started = std::chrono::steady_clock::now();
    clip.pcm = library.Render(entry);
    microsSynthesising +=
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count();
    ++synthesised;
    if (!cacheDir.empty() && !clip.pcm.Empty() && !SoundCache::Store(cacheDir, fingerprint, clip.pcm, error))
        Report(LogLevel::Warning,
               "audio: cannot keep the " + std::string(kind) + " '" + entry.name + "': " + error);
    clip.ready = true;
}

void SoundClips::Report(LogLevel level, std::string text) {
    std::lock_guard<std::mutex> lock(messagesLock);
    messages.push_back({level, std::move(text)});
}

std::vector<SoundClips::Message> SoundClips::TakeMessages() {
    std::lock_guard<std::mutex> lock(messagesLock);
    return std::exchange(messages, {});
}
