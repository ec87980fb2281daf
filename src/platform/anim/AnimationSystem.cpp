/*
 * Hands out one shared controller per name and steps the live animators when the engine calls the
 * module at the end of a frame. The constructor registers the system with the engine and makes it
 * the current one; the destructor undoes both.
 */
#include "platform/anim/AnimationSystem.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"

namespace {
AnimationSystem* current = nullptr;
}

AnimationSystem::AnimationSystem(Engine& e) : engine(e) {
    engine.AddModule(this);
    current = this;
}

AnimationSystem::~AnimationSystem() {
    engine.RemoveModule(this);
    // A system created later may have taken this place, and its pointer must stay.
    if (current == this) current = nullptr;
}

AnimationSystem* AnimationSystem::Current() {
    return current;
}

std::shared_ptr<const AnimController> AnimationSystem::Controller(const std::string& name) {
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::string error;
    std::shared_ptr<const AnimController> loaded =
        AnimController::Load(engine.GetConfig().contentDir, name, error);
    if (!loaded) Log::Error(error);
    // A failed load is stored as null, so later requests neither read the file nor log again.
    cache[name] = loaded;
    return loaded;
}

void AnimationSystem::OnEndOfFrame() {
    // Gathered first: events may create, hide or destroy objects while the animators step.
    std::vector<Handle<Animator>> animators;
    for (Animator* a : engine.LiveComponents<Animator>())
        if (!a->Object()->IsDestroyPending() && !a->IsRemovePending()) animators.emplace_back(a);
    Ticks ticks = SecondsToTicks(Time::deltaTime);
    for (Handle<Animator>& handle : animators)
        if (Animator* a = handle.Get(); a && a->IsActiveAndEnabled()) a->Step(ticks);
}
