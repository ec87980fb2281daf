// Steps the animators and keeps the animation data files. Whoever runs the engine creates one
// beside it (and destroys it before the engine):
//
//   Engine engine(config);
//   AnimationSystem animation(engine);
//
// Phase: the engine's end-of-frame module call, which comes after the frame's hooks, tasks,
// routines and tweens, and after the frame's destroys and scene change. There every active animator
// (scene order, services scene first) takes one step of Time::deltaTime × its speed: the state's
// time moves on and its pose is written, the events passed are fired, an exit time that was reached
// leaves the state; then, when no state change happened yet in that step, a set trigger may take a
// transition and be consumed. So a trigger set in a frame's hooks changes the state at the end of
// that frame, and the next frame's hooks see the new state.
//
// Controllers (anim/<name>.json under the content directory) are loaded on first use and kept for
// the engine's life, across scenes; a broken file is reported once and gives no controller.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/anim/AnimController.h"
#include "platform/core/Engine.h"

class AnimationSystem : public EngineModule {
public:
    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;
    AnimationSystem(const AnimationSystem&) = delete;
    AnimationSystem& operator=(const AnimationSystem&) = delete;

    // The system of the running engine, or nullptr when none was created.
    static AnimationSystem* Current();

    // The controller named `name`, loaded on first use; nullptr when its file is missing or broken.
    std::shared_ptr<const AnimController> Controller(const std::string& name);

    void OnEndOfFrame() override;

private:
    Engine& engine;
    std::map<std::string, std::shared_ptr<const AnimController>> cache;  // broken files cached as null
};
