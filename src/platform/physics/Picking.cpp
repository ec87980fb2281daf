#include "platform/physics/Picking.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace {

Handle<Collider> pressedCollider;
long hoverPicks = 0;

class PickingModule : public EngineModule {
public:
    void OnInputPhase() override { Picking::DeliverPointerHooks(); }
};

PickingModule& PickingModuleInstance() {
    static PickingModule module;
    return module;
}

struct Candidate {
    Collider* collider;
    int drawOrder;
    size_t sceneIndex;
};

// Every collider that takes part, topmost first; from the engine's list of live colliders, which
// is in scene order.
std::vector<Candidate> CollidersTopmostFirst() {
    std::vector<Candidate> found;
    Engine* engine = Engine::Current();
    if (!engine) return found;
    for (Collider* c : engine->LiveComponents<Collider>()) {
        GameObject* o = c->Object();
        if (o->IsDestroyPending() || c->IsRemovePending()) continue;
        found.push_back({c, Renderer::DrawOrderOf(o), found.size()});
    }
    std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        if (a.drawOrder != b.drawOrder) return a.drawOrder > b.drawOrder;
        return a.sceneIndex > b.sceneIndex;
    });
    return found;
}

using Hook = void (Component::*)();

// To the collider's own object only, to its active and enabled components (a scene that has just
// loaded is pressable in its first frame, before the first-frame hooks run); by
// handle, as a hook may destroy or add components.
void Deliver(const Handle<Collider>& collider, Hook hook) {
    Collider* c = collider.Get();
    if (!c) return;
    Handle<GameObject> object = c->Object();
    std::vector<Handle<Component>> receivers;
    for (Component* component : object->GetComponents<Component>()) receivers.emplace_back(component);
    for (const Handle<Component>& receiver : receivers) {
        Component* r = receiver.Get();
        if (!object || object->IsDestroyPending() || !r) return;
        if (r->IsActiveAndEnabled()) (r->*hook)();
    }
}

void Press(Vec2 at) {
    pressedCollider = Picking::Pick(at);
    Deliver(pressedCollider, &Component::OnPointerPressed);
}

void Release(Vec2 at) {
    Handle<Collider> was = pressedCollider;
    pressedCollider.Reset();
    if (!was) return;
    // Tested before the release hooks run: they may move the object (a dropped piece snapping home).
    bool overSame = Picking::Pick(at) == was.Get();
    Deliver(was, &Component::OnPointerReleased);
    if (overSame) Deliver(was, &Component::OnPointerClicked);
}

}  // namespace

void Picking::Install(Engine& engine) {
    engine.RemoveModule(&PickingModuleInstance());
    engine.AddModule(&PickingModuleInstance());
    pressedCollider.Reset();
}

void Picking::Uninstall(Engine& engine) {
    engine.RemoveModule(&PickingModuleInstance());
    pressedCollider.Reset();
}

Collider* Picking::Pick(Vec2 screen) {
    const Camera* camera = Camera::Main();
    if (!camera) return nullptr;
    if (interfaceBlocks && interfaceBlocks(screen)) return nullptr;
    return PickWorld(camera->ScreenToWorld(screen));
}

Collider* Picking::PickWorld(Vec2 world) {
    for (const Candidate& candidate : CollidersTopmostFirst())
        if (candidate.collider->OverlapPoint(world)) return candidate.collider;
    return nullptr;
}

long Picking::HoverPicks() {
    return hoverPicks;
}

Collider* Picking::Pressed() {
    return pressedCollider.Get();
}

void Picking::DeliverPointerHooks() {
    Touch pointer = Input::PrimaryPointer();
    // Both edges in one frame: held at the end means it went up first, then down again.
    bool releasedFirst = pointer.pressed && pointer.released && pointer.held;
    if (releasedFirst) Release(pointer.releasePosition);
    if (pointer.pressed) Press(pointer.pressPosition);
    if (pointer.released && !releasedFirst) Release(pointer.releasePosition);
    if (pointer.held && !pointer.pressed && pressedCollider)
        Deliver(pressedCollider, &Component::OnPointerDragged);
    // The hover pick is the costly part of a frame's input; nobody may want it.
    Engine* engine = Engine::Current();
    if (!engine || engine->PointerOverTakers() == 0) return;
    ++hoverPicks;
    if (Collider* over = Pick(pointer.position)) Deliver(over, &Component::OnPointerOver);
}
