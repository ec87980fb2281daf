// Stands in for the puzzle controller where a test only needs its input flag: a component that
// registers as the puzzle host and answers `interactable` from `gate` (open while it is empty).
#pragma once

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "puzzle/PuzzleHost.h"

class GateHost : public Component, public PuzzleHost {
public:
    std::function<bool()> gate;

    void OnCreated() override { PuzzleHost::Register(this, this); }
    void OnDestroyed() override { PuzzleHost::Unregister(this); }
    bool IsCompleted() const override { return false; }
    bool IsInteractable() const override { return !gate || gate(); }
    void OnComplete() override {}
};

// Puts a stand-in controller whose input flag reads `gate` into the engine's scene.
inline GateHost* OpenGateHost(Engine& engine, std::function<bool()> gate) {
    GateHost* host = engine.CreateObject("Controller")->AddComponent<GateHost>();
    host->gate = std::move(gate);
    return host;
}

// Takes the stand-in out before its engine goes, so no later test reaches it.
inline void ForgetGateHost() {
    PuzzleHost::Unregister(PuzzleHost::Current());
}
