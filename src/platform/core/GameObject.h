// An object of a scene: a name, a tag, an active flag, a transform in a tree of ordered children, and
// the components that give it behaviour. Objects are owned by their parent (or their scene, for a
// root); everything else refers to them through handles.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class Component;
class Scene;

class GameObject : public Entity {
public:
    explicit GameObject(std::string name = "Object");
    ~GameObject() override;

    std::string name;
    std::string tag;
    int layer = 0;

    // --- activity ---
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool IsDestroyPending() const { return destroyPending; }

    // --- transform: local values are stored, world values derived through the parents ---
    Vec3 localPosition;
    float localRotation = 0;  // degrees about z, never wrapped
    Vec3 localScale{1, 1, 1};

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec3 LossyScale() const;
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // --- hierarchy ---
    GameObject* Parent() const { return parent; }
    Scene* GetScene() const { return scene; }
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }
    size_t ChildCount() const { return children.size(); }
    GameObject* Child(size_t index) const {
        return index < children.size() ? children[index].get() : nullptr;
    }
    GameObject* FindChild(const std::string& childName) const;
    // Moves this object under a new parent (nullptr: a root of its scene), by default keeping its world pose.
    void SetParent(GameObject* newParent, bool keepWorldPose = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    bool IsDescendantOf(const GameObject* other) const;
    // Unique path from the scene root, e.g. "/Canvas/Panel/Button#2" for the second sibling of that name.
    std::string Path() const;

    // --- components ---
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        std::unique_ptr<T> owned = T::template Make<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }
    // Adds a registered component by its type name; nullptr when no such type is registered.
    Component* AddComponent(const std::string& typeName);
    template <class T>
    T* GetComponent() const {
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !IsRemoved(c.get())) found.push_back(t);
        return found;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    Component* GetComponentByTypeName(const std::string& typeName) const;

private:
    friend class Engine;
    friend class SceneBuilder;
    friend class ComponentIndex;

    void Attach(std::unique_ptr<Component> component);
    static bool IsRemoved(const Component* c);
    void MarkDestroyPending();
    void SyncActivation();  // delivers enable/disable hooks after a change of hierarchy activity
    struct Affine;
    Affine WorldMatrix() const;

    bool activeSelf = true;
    bool destroyPending = false;
    uint32_t sceneOrder = 0;  // its place in a walk of the scenes, as last numbered (see ComponentIndex)
    GameObject* parent = nullptr;
    Scene* scene = nullptr;
    std::vector<std::unique_ptr<GameObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& c : children)
        if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !ActiveInHierarchy()) return found;
    for (T* t : GetComponents<T>()) found.push_back(t);
    for (auto& c : children)
        for (T* t : c->GetComponentsInChildren<T>(includeInactive)) found.push_back(t);
    return found;
}

// Shows or hides an object a scene may leave unset: a reference left null is simply skipped.
inline void SetActiveIfSet(const Handle<GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}
