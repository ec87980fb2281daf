/*
 * Keeps a tree of objects whose stored transforms are local and whose world values are worked out
 * through the parents on request. An object owns its children and components, so reparenting moves
 * its owning pointer between lists and keeps the parent and scene pointers in step. Changes of
 * activity, order or components are reported to the current engine; without one the data still
 * changes but nothing is notified.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

// A 2D affine transform with a separate depth: x' = a x + c y + tx, y' = b x + d y + ty.
struct GameObject::Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, z = 0;

    // Scales first, then rotates, then moves. With 90 degrees and scale (2, 1), b is 2 and c is
    // -1, so the point (1, 0) lands at pos + (0, 2).
    static Affine Local(Vec3 pos, float degrees, Vec3 scale) {
        float s = std::sin(degrees * DEG2RAD), co = std::cos(degrees * DEG2RAD);
        return {co * scale.x, s * scale.x, -s * scale.y, co * scale.y, pos.x, pos.y, pos.z};
    }
    // Applies l first and this second, so a parent's matrix goes on the left. Depths only add up.
    Affine Then(const Affine& l) const {  // this ∘ l
        return {a * l.a + c * l.b,
                b * l.a + d * l.b,
                a * l.c + c * l.d,
                b * l.c + d * l.d,
                a * l.tx + c * l.ty + tx,
                b * l.tx + d * l.ty + ty,
                z + l.z};
    }
    Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, z + p.z}; }
    Vec3 Invert(Vec3 p) const {
        // One zero scale axis is enough to make this 0, and dividing by it would give infinities
        // or NaN.
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f)
            return {0, 0, p.z - z};  // collapsed to a point: every point is its origin
        float x = p.x - tx, y = p.y - ty;
        return {(d * x - c * y) / det, (-b * x + a * y) / det, p.z - z};
    }
};

GameObject::GameObject(std::string n) : name(std::move(n)) {}

// The explicit clears matter: left to themselves, members are destroyed in reverse order of
// declaration, components before children.
GameObject::~GameObject() {
    // Children first, then components, so nothing outlives the object it points back to.
    children.clear();
    components.clear();
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent)
        if (!o->activeSelf) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    SyncActivation();
}

void GameObject::SyncActivation() {
    if (Engine* engine = Engine::Current()) engine->SyncLifecycle(this);
}

GameObject::Affine GameObject::WorldMatrix() const {
    Affine local = Affine::Local(localPosition, localRotation, localScale);
    return parent ? parent->WorldMatrix().Then(local) : local;
}

Vec3 GameObject::Position() const {
    return parent ? parent->TransformPoint(localPosition) : localPosition;
}
void GameObject::SetPosition(Vec3 world) {
    localPosition = parent ? parent->InverseTransformPoint(world) : world;
}

float GameObject::Rotation() const {
    return parent ? parent->Rotation() + localRotation : localRotation;
}
void GameObject::SetRotation(float world) {
    // Angles are not wrapped: world 10 under a parent at 350 stores -340.
    localRotation = parent ? world - parent->Rotation() : world;
}

// Multiplies axis by axis and ignores rotation, so it is only approximate when a turned child sits
// under an unevenly scaled parent.
Vec3 GameObject::LossyScale() const {
    return parent ? Vec3::Scale(parent->LossyScale(), localScale) : localScale;
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
    return WorldMatrix().Apply(local);
}
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
    return WorldMatrix().Invert(world);
}

GameObject* GameObject::FindChild(const std::string& childName) const {
    for (auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

// An object counts as its own descendant, which lets SetParent refuse both itself and anything
// below it with one test.
bool GameObject::IsDescendantOf(const GameObject* other) const {
    for (const GameObject* o = this; o; o = o->parent)
        if (o == other) return true;
    return false;
}

namespace {
void SetSceneRecursive(GameObject* o, Scene* s, void (*assign)(GameObject*, Scene*)) {
    assign(o, s);
    for (auto& c : o->Children()) SetSceneRecursive(c.get(), s, assign);
}
}  // namespace

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    if (newParent == parent || (newParent && newParent->IsDescendantOf(this))) return;
    // Pose and activity are read before the move, since both derive from the old parents.
    Vec3 pos = Position(), scale = LossyScale();
    float rot = Rotation();
    bool wasActive = ActiveInHierarchy();

    if (!scene) return;
    auto& from = parent ? parent->children : scene->roots;
    auto it = std::find_if(from.begin(), from.end(), [this](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    Scene* newScene = newParent ? newParent->scene : scene;
    parent = newParent;
    (parent ? parent->children : newScene->roots).push_back(std::move(self));
    // The lambda is written inside a member so that it may set the private scene field, which the
    // free helper cannot.
    SetSceneRecursive(this, newScene, [](GameObject* o, Scene* s) { o->scene = s; });

    if (keepWorldPose) {
        SetPosition(pos);
        SetRotation(rot);
        Vec3 ps = parent ? parent->LossyScale() : Vec3{1, 1, 1};
        // For world scale 3, a parent at 2 gives a local 1.5; a parent at 0 cannot be undone, so 3
        // is kept.
        auto safeDiv = [](float a, float b) { return std::fabs(b) > 1e-12f ? a / b : a; };
        localScale = {safeDiv(scale.x, ps.x), safeDiv(scale.y, ps.y), safeDiv(scale.z, ps.z)};
    }
    if (Engine* engine = Engine::Current()) engine->NoteReordered();
    if (wasActive != ActiveInHierarchy()) SyncActivation();
}

int GameObject::SiblingIndex() const {
    if (!scene && !parent) return 0;
    auto& list = parent ? parent->children : scene->roots;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    if (!scene && !parent) return;
    auto& list = parent ? parent->children : scene->roots;
    int from = SiblingIndex();
    int to = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    if (from == to) return;
    std::unique_ptr<GameObject> self = std::move(list[from]);
    list.erase(list.begin() + from);
    // The index counts places after the removal: moving A to 2 in A B C D gives B C A D.
    list.insert(list.begin() + to, std::move(self));
    if (Engine* engine = Engine::Current()) engine->NoteReordered();
}

std::string GameObject::Path() const {
    std::string segment = name;
    const auto* siblings = parent ? &parent->children : (scene ? &scene->roots : nullptr);
    if (siblings) {
        int nth = 0;
        for (auto& s : *siblings) {
            if (s->name == name) ++nth;
            if (s.get() == this) break;
        }
        // The first of a name has no suffix and the second gets #2, so reordering siblings can
        // change a path.
        if (nth > 1) segment.append("#").append(std::to_string(nth));
    }
    std::string path = parent ? parent->Path() : std::string();
    return path.append("/").append(segment);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // One counter serves all objects, so addedOrder ranks components across the whole run. Owner
    // and order are set before the engine sees the component.
    static uint64_t added = 0;
    component->owner = this;
    component->addedOrder = ++added;
    Component* raw = component.get();
    components.push_back(std::move(component));
    if (Engine* engine = Engine::Current()) engine->SyncLifecycle(raw);
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* info = Registry::Find(typeName);
    if (!info || !info->create) return nullptr;
    std::unique_ptr<Component> c = info->create();
    Component* raw = c.get();
    Attach(std::move(c));
    return raw;
}

Component* GameObject::GetComponentByTypeName(const std::string& typeName) const {
    for (auto& c : components) {
        const TypeInfo* info = Registry::Of(c.get());
        if (info && info->IsA(typeName) && !IsRemoved(c.get())) return c.get();
    }
    return nullptr;
}

// Defined here because the header's templates see only a forward declaration of Component and
// cannot read its fields.
bool GameObject::IsRemoved(const Component* c) {
    return c->removePending;
}

// Only sets flags, on the whole subtree; nothing is freed here.
void GameObject::MarkDestroyPending() {
    destroyPending = true;
    for (auto& c : children) c->MarkDestroyPending();
}
