/*
 * Ties the lifetime of the platform's subsystems to one object: the constructor installs them and
 * links application pause to the sound, and the destructor undoes those steps backwards.
 */
#include "platform/backend/PlatformModules.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/Audio.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Picking.h"
#include "platform/services/Http.h"
#include "platform/ui/UiSystem.h"

PlatformModules::PlatformModules(Engine& e) : engine(e) {
    Input::Install(engine);
    Http::Install(engine);
    Picking::Install(engine);
    UiSystem::Install(engine);
    PhysicsWorld::Install(engine);
    animation = std::make_unique<AnimationSystem>(engine);
    Audio::Attach(engine);
    pauseListener = Input::onApplicationPause.AddListener([](bool paused) { Audio::SetPaused(paused); });
}

PlatformModules::~PlatformModules() {
    Input::onApplicationPause.RemoveListener(pauseListener);
    Audio::Detach(engine);
    // Reset by hand, since the member's own destruction would come only after this body, when the
    // modules installed before it are already gone.
    animation.reset();
    PhysicsWorld::Uninstall(engine);
    UiSystem::Uninstall(engine);
    Picking::Uninstall(engine);
    Http::Uninstall(engine);
    Input::Uninstall(engine);
}
