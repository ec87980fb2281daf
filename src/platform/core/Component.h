// A behaviour attached to an object. The engine calls its hooks at fixed moments of the frame:
//   OnCreated      once, when its object is first active (at load, or when first activated)
//   OnEnabled / OnDisabled   when it starts or stops taking part (component flag and object activity)
//   OnStart        once, at the start of the first frame's update after it was created
//   OnUpdate       every frame;  OnPhysicsStep  every physics step (0.02 s)
//   OnDestroyed    when it is destroyed, at the end of the frame in which that was asked
// and the pointer hooks of its object's collider or interface element.
// Delayed tasks, repeating calls and routines started here belong to this component: they end when
// it is destroyed or its object is deactivated.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/time/Routine.h"
#include "platform/time/Scheduler.h"

class GameObject;
struct PointerEventData;

class Component : public Entity {
public:
    Component() = default;
    ~Component() override;

    GameObject* Object() const { return owner; }
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // True while the component takes part in the frame: enabled, created and its object active.
    bool IsActiveAndEnabled() const { return hookEnabled; }
    bool HasStarted() const { return started; }
    // Destroy was asked for this component alone; it goes at the end of the frame.
    bool IsRemovePending() const { return removePending; }

    template <class T>
    T* GetComponent() const;

    // --- timed work owned by this component ---
    TaskId Invoke(std::function<void()> task, float delaySeconds);
    TaskId InvokeRepeating(std::function<void()> task, float delaySeconds, float periodSeconds);
    void CancelInvoke(TaskId id);
    void CancelAllInvokes();
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& routine);
    void StopAllRoutines();

    // --- lifecycle hooks ---
    virtual void OnCreated() {}
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    virtual void OnPhysicsStep() {}
    virtual void OnDestroyed() {}

    // --- pointer hooks of the object's collider (delivered to this object only) ---
    virtual void OnPointerPressed() {}
    virtual void OnPointerDragged() {}   // every frame while held after a press, moved or not
    virtual void OnPointerReleased() {}  // after a press, wherever the pointer is
    virtual void OnPointerClicked() {}   // released over the same collider it was pressed on
    virtual void OnPointerOver() {}      // every frame the pointer is over the collider

    // --- pointer hooks of interface elements, per finger ---
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}

    // Whether the interface pointer hooks above are overridden; the input layer asks before it
    // treats an element as a receiver.
    virtual bool ReceivesInterfacePointer() const { return false; }
    // Whether a drag of this receiver begins with the first movement instead of after the
    // interface's drag threshold (a joystick follows the finger from the first pixel); such a drag
    // cancels the click at once, so it suits receivers that are never clicked.
    virtual bool DragsFromFirstPixel() const { return false; }

    // Makes a component of type T and notes which optional hooks the type overrides, so that the
    // engine does the work behind a hook (a hover pick) only while some live component takes it.
    // Every component is made this way (AddComponent and the registry call it).
    template <class T, class... Args>
    static std::unique_ptr<T> Make(Args&&... args) {
        auto made = std::make_unique<T>(std::forward<Args>(args)...);
        static_cast<Component*>(made.get())->takesPointerOver =
            !std::is_same_v<decltype(&T::OnPointerOver), void (Component::*)()>;
        return made;
    }
    bool TakesPointerOver() const { return takesPointerOver; }

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneBuilder;
    friend class ComponentIndex;

    GameObject* owner = nullptr;
    bool enabled = true;
    bool created = false;
    bool hookEnabled = false;
    bool started = false;
    bool removePending = false;
    bool takesPointerOver = false;
    long createdFrame = 0;
    uint64_t addedOrder = 0;  // increases with every component added: its place among its object's
    uint64_t indexMask = 0;   // the engine's type lists it is on (see ComponentIndex)
};

#include "platform/core/GameObject.h"

template <class T>
T* Component::GetComponent() const {
    return owner ? owner->GetComponent<T>() : nullptr;
}

// Shows or hides the object of a component a scene may leave unset: a null reference is skipped.
template <class T>
void ShowObjectOf(const Handle<T>& component, bool shown) {
    if (component && component->Object()) component->Object()->SetActive(shown);
}

// Whether a component a scene may leave unset is there and shown on the screen.
template <class T>
bool IsShown(const Handle<T>& component) {
    return component && component->Object() && component->Object()->ActiveInHierarchy();
}
