#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/Registry.h"

// Freed while still taking part (its object freed without the engine tearing it down): it leaves
// the engine's lists, which must never hold a pointer to it.
Component::~Component() {
    if (Engine* engine = Engine::Current(); engine && hookEnabled) engine->ForgetLive(this);
}

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    if (Engine* engine = Engine::Current()) engine->SyncLifecycle(this);
}

// Like a routine, a task asked of a component whose object is inactive ends at once: it would have
// been dropped with the object's activity anyway.
TaskId Component::Invoke(std::function<void()> task, float delaySeconds) {
    if (!owner || !owner->ActiveInHierarchy()) return 0;
    return Scheduler::Get().Schedule(Id(), std::move(task), delaySeconds);
}

TaskId Component::InvokeRepeating(std::function<void()> task, float delaySeconds, float periodSeconds) {
    if (!owner || !owner->ActiveInHierarchy()) return 0;
    return Scheduler::Get().Schedule(Id(), std::move(task), delaySeconds, periodSeconds);
}

void Component::CancelInvoke(TaskId id) {
    Scheduler::Get().Cancel(id);
}
void Component::CancelAllInvokes() {
    Scheduler::Get().CancelOwnedBy(Id(), true, false);
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A routine started on an inactive object would never be resumed: like its tasks, it ends at once.
    if (!owner || !owner->ActiveInHierarchy()) return {};
    return {Scheduler::Get().StartRoutine(Id(), std::move(routine))};
}

void Component::StopRoutine(RoutineHandle& routine) {
    Scheduler::Get().StopRoutine(routine.id);
    routine = {};
}

void Component::StopAllRoutines() {
    Scheduler::Get().CancelOwnedBy(Id(), false, true);
}

DECLARE_COMPONENT(Component) {
    t.Property("enabled", &Component::Enabled, &Component::SetEnabled);
}

// The fields every object answers to, whatever its components.
DECLARE_OBJECT_TYPE(GameObject) {
    t.Field("name", &GameObject::name);
    t.Field("tag", &GameObject::tag);
    t.Field("layer", &GameObject::layer);
    t.Property("active", &GameObject::ActiveSelf, &GameObject::SetActive);
    t.Property("activeInHierarchy", &GameObject::ActiveInHierarchy);
    t.Property("position", &GameObject::Position, &GameObject::SetPosition);
    t.Field("localPosition", &GameObject::localPosition);
    t.Property("rotation", &GameObject::Rotation, &GameObject::SetRotation);
    t.Field("localRotation", &GameObject::localRotation);
    t.Field("localScale", &GameObject::localScale);
    t.Property("path", &GameObject::Path);
    t.Property("childCount", &GameObject::ChildCount);
    t.Method("SetActive", &GameObject::SetActive);
}
