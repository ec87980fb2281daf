// Every sound of the library as samples, made when first needed: read from the disk cache when an
// earlier run made it, else synthesised (and then kept on disk). With a device the audio service has
// a worker thread make them all ahead of time (the effects first, the long music last), so the first
// frame never waits for the synthesiser; a clip asked for before the worker got to it is made on the
// asking thread at once, and only once.
//
// With `streamMusic`, a music track that is kept on disk is not held in memory at all: it is
// checked, and the player streams it from its file (StreamFile).
//
// Whether a sound is silent (a broken description, or no note with any gain) is told from the
// description, without making it.
//
// The worker never logs (the log belongs to the main thread): it leaves its messages to be taken.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/SoundLibrary.h"
#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

class SoundClips {
public:
    struct Message {
        LogLevel level;
        std::string text;
    };

    SoundClips() = default;
    ~SoundClips();
    SoundClips(const SoundClips&) = delete;
    SoundClips& operator=(const SoundClips&) = delete;

    // Takes the library's sounds; nothing is made yet. An empty cacheDir keeps nothing on disk.
    void Load(SoundLibrary library, std::string cacheDir, bool streamMusic = false);
    // Stops the worker and forgets every sound.
    void Clear();
    const SoundLibrary& Library() const { return library; }

    // Starts the worker thread over every sound not made yet. Where there are no threads, the
    // sounds are made on the main thread instead, one each time MakeNextOnThisThread is called.
    void PrepareAllInBackground();
    // Makes the next sound the worker would have made; false when none is left (or a worker runs).
    bool MakeNextOnThisThread();
    // Blocks until the worker has stopped (it finishes the sound it is making).
    void StopWorker();

    bool Has(const std::string& name, bool music) const;
    bool IsSilent(const std::string& name, bool music) const;
    bool IsReady(const std::string& name, bool music) const;
    // The sound's samples, made on this thread if need be; null when there is no such sound.
    // The samples stay put until Clear.
    const Synth::Pcm* Get(const std::string& name, bool music);
    // The kept file a made track streams from; "" when its samples are in memory instead (or it is
    // not made yet).
    std::string StreamFile(const std::string& name) const;

    std::vector<Message> TakeMessages();
    int SynthesisedCount() const { return synthesised; }
    int ReadFromCacheCount() const { return readFromCache; }
    double SecondsSynthesising() const { return microsSynthesising / 1e6; }

private:
    struct Clip {
        const SoundEntry* entry = nullptr;
        std::mutex making;
        std::atomic<bool> ready{false};
        Synth::Pcm pcm;
        std::string streamFile;  // set when the samples stay on disk
    };

    Clip* Find(const std::string& name, bool music) const;
    void Make(Clip& clip);
    bool Streams(const Clip& clip) const;
    void Report(LogLevel level, std::string text);
    void Work();

    SoundLibrary library;
    std::string cacheDir;
    bool streamMusic = false;
    std::map<std::string, std::unique_ptr<Clip>> effects, music;
    std::vector<Clip*> workOrder;

    std::thread worker;
    size_t nextOnThisThread = SIZE_MAX;  // the next of workOrder to make here; SIZE_MAX: none
    std::atomic<bool> stopping{false};
    std::mutex messagesLock;
    std::vector<Message> messages;
    std::atomic<int> synthesised{0}, readFromCache{0};
    std::atomic<long long> microsSynthesising{0};
};
