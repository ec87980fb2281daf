// A video advertising network: it plays full-screen videos that pay a reward when they finish. The
// game initialises it once with its application identifier, asks it to load and play a placement,
// and hears back through three events, always raised on the main loop:
//   onInitialised                      the network is ready to take loads
//   onPlayable(placement, playable)    a placement has (or no longer has) a video ready to play
//   onFinished(placement, result)      a video was closed; `result` says how ("completed", "skipped")
// Which network is in use is the game's choice; none is set until the game sets one.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Event.h"

class VideoNetwork {
public:
    virtual ~VideoNetwork() = default;

    // The network's display name, as the game reports it.
    virtual std::string Name() const = 0;
    virtual void Initialise(const std::string& appId) = 0;
    virtual void Load(const std::string& placement) = 0;
    virtual void Play(const std::string& placement) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;

    Event<> onInitialised;
    Event<std::string, bool> onPlayable;
    Event<std::string, std::string> onFinished;

    // The network in use, or null.
    static VideoNetwork* Current();
    static void Set(std::unique_ptr<VideoNetwork> network);
};
