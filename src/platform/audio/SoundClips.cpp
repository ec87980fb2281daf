/*
 * Makes each sound when it is first needed and hands out its samples. Load builds one clip per
 * library entry; then the worker, the main thread's turns or a direct Get may reach a clip first,
 * and whichever does runs Make under that clip's lock. Make tries the disk cache, then the
 * synthesiser, and sets ready last, so a reader that sees ready can take the stream file without
 * the lock. Messages wait in a locked list until they are taken.
 */
#include "platform/audio/SoundClips.h"

#include <chrono>

#include "platform/audio/SoundCache.h"
#include "platform/core/Compat.h"

SoundClips::~SoundClips() {
    // A std::thread destroyed while still joinable ends the program, so the worker is joined
    // first.
    StopWorker();
}

void SoundClips::Load(SoundLibrary loaded, std::string cache, bool stream) {
    Clear();
    // Stored before the clips are built: each clip points at an entry inside this member, so the
    // library must not change until Clear.
    library = std::move(loaded);
    cacheDir = std::move(cache);
    streamMusic = stream;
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
    // The worker holds pointers to the clips and reads the library, so it has to end before either
    // goes. Pointers handed out by Get die here too.
    StopWorker();
    nextOnThisThread = SIZE_MAX;
    effects.clear();
    music.clear();
    workOrder.clear();
    library = SoundLibrary();
    cacheDir.clear();
}

void SoundClips::PrepareAllInBackground() {
    // Joined first, because assigning to a joinable thread object would end the program. The stop
    // flag is lowered only after that, or an old worker could carry on.
    StopWorker();
    stopping = false;
    if (!BACKGROUND_THREADS) {
        nextOnThisThread = 0;
        return;
    }
    worker = std::thread([this] { Work(); });
}

bool SoundClips::MakeNextOnThisThread() {
    while (nextOnThisThread < workOrder.size()) {
        Clip* clip = workOrder[nextOnThisThread++];
        if (clip->ready) continue;
        std::lock_guard<std::mutex> lock(clip->making);
        Make(*clip);
        return true;
    }
    nextOnThisThread = SIZE_MAX;
    return false;
}

void SoundClips::StopWorker() {
    stopping = true;
    if (worker.joinable()) worker.join();
}

void SoundClips::Work() {
    for (Clip* clip : workOrder) {
        if (stopping) return;
        // Get may be making this clip or have made it already, so ready is read under the lock.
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
    // Waits only if this very clip is being made, as other clips have their own locks. A broken or
    // silent sound gives a pointer to empty samples, not null.
    std::lock_guard<std::mutex> lock(clip->making);
    if (!clip->ready) Make(*clip);
    if (!clip->streamFile.empty() && clip->pcm.Empty()) {  // asked for the samples after all
        std::string error;
        // On failure the samples stay empty, so the next call tries the file again.
        if (SoundCache::Load(cacheDir, library.Fingerprint(*clip->entry), Synth::Frames(clip->entry->sound),
                             &clip->pcm, error) != SoundCache::Lookup::Hit)
            Report(LogLevel::Error, "audio: cannot read back '" + name + "': " + error);
    }
    return &clip->pcm;
}

std::string SoundClips::StreamFile(const std::string& name) const {
    Clip* clip = Find(name, true);
    return clip && clip->ready ? clip->streamFile : std::string();
}

bool SoundClips::Streams(const Clip& clip) const {
    // Streaming needs a kept file, so without a cache folder music stays in memory.
    return streamMusic && clip.entry->isMusic && !cacheDir.empty();
}

// Called with the clip's lock held, on whichever thread got there first.
void SoundClips::Make(Clip& clip) {
    const SoundEntry& entry = *clip.entry;
    if (entry.Broken() || Synth::IsSilent(entry.sound)) {
        clip.ready = true;  // silent: nothing to make or keep
        return;
    }
    const std::string kind = entry.isMusic ? "music" : "sound";
    const uint64_t fingerprint = library.Fingerprint(entry);
    const bool streams = Streams(clip);
    std::string error;
    if (!cacheDir.empty()) {
        // A streamed track is only checked, without filling pcm. A missing file is normal on a
        // first run and goes unreported.
        SoundCache::Lookup found = SoundCache::Load(cacheDir, fingerprint, Synth::Frames(entry.sound),
                                                    streams ? nullptr : &clip.pcm, error);
        if (found == SoundCache::Lookup::Hit) {
            if (streams) clip.streamFile = SoundCache::PathOf(cacheDir, fingerprint);
            ++readFromCache;
            clip.ready = true;
            return;
        }
        if (found == SoundCache::Lookup::Broken)
            Report(LogLevel::Error, "audio: the kept " + kind + " '" + entry.name + "' is broken (" + error +
                                        "); synthesising it again");
    }
    auto started = std::chrono::steady_clock::now();
    clip.pcm = library.Render(entry);
    microsSynthesising +=
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started)
            .count();
    ++synthesised;
    // A streamed track gives up its samples only after Store succeeds; if that fails, they stay in
    // memory and streamFile stays empty.
    if (!cacheDir.empty() && !clip.pcm.Empty()) {
        if (!SoundCache::Store(cacheDir, fingerprint, clip.pcm, error)) {
            Report(LogLevel::Warning, "audio: cannot keep the " + kind + " '" + entry.name + "': " + error);
        } else if (streams) {
            clip.streamFile = SoundCache::PathOf(cacheDir, fingerprint);
            Synth::Pcm().samples.swap(clip.pcm.samples);  // the memory goes back at once
        }
    }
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
