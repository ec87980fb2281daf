// The platform's per-frame subsystems, installed into the engine in the order their phases must run
// (input before picking, so picking sees this frame's pointer), and removed in reverse. Both
// backends own one, so the window and headless runs play the same game.
#pragma once

#include <memory>

class Engine;
class AnimationSystem;

class PlatformModules {
public:
    explicit PlatformModules(Engine& engine);
    ~PlatformModules();
    PlatformModules(const PlatformModules&) = delete;
    PlatformModules& operator=(const PlatformModules&) = delete;

private:
    Engine& engine;
    std::unique_ptr<AnimationSystem> animation;
    int pauseListener = 0;
};
