/*
 * Keeps lists of the components taking part, and numbers objects in scene order. Fill seeds one
 * list by walking both scenes, services first; Enter and Leave then keep the lists current. A
 * component's indexMask records which lists took it, so Leave can skip the others.
 */
#include "platform/core/ComponentIndex.h"

#include "platform/core/Scene.h"

namespace {
constexpr size_t MASK_BITS = 64;

// Slot 3 gives 8; slot 64 and up give 0, since shifting that far is undefined.
uint64_t BitOf(size_t slot) {
    return slot < MASK_BITS ? uint64_t{1} << slot : 0;
}

template <class Visit>
void EachObject(GameObject* o, const Visit& visit) {
    visit(o);
    for (auto& child : o->Children()) EachObject(child.get(), visit);
}

template <class Visit>
void EachObject(const Scene& scene, const Visit& visit) {
    for (auto& root : scene.roots) EachObject(root.get(), visit);
}
}  // namespace

ComponentIndex::ComponentIndex(const Scene& s, const Scene& c) : services(s), current(c) {}

size_t ComponentIndex::NextSlot() {
    static size_t next = 0;
    return next++;
}

// Each Enter needs one matching Leave, or pointerOverTakers drifts.
void ComponentIndex::Enter(Component* c) {
    for (auto& list : lists)
        if (list && list->Offer(c)) c->indexMask |= BitOf(list->slot);
    if (c->takesPointerOver) ++pointerOverTakers;
}

void ComponentIndex::Leave(Component* c) {
    // Past the 64 masked slots a list is simply searched: it holds no pointer it was not given.
    for (auto& list : lists)
        if (list && (list->slot >= MASK_BITS || (c->indexMask & BitOf(list->slot)))) list->Remove(c);
    c->indexMask = 0;
    if (c->takesPointerOver) --pointerOverTakers;
}

void ComponentIndex::Fill(ListBase& list) {
    auto offer = [&](GameObject* o) {
        for (auto& c : o->Components())
            if (c->IsActiveAndEnabled() && list.Offer(c.get())) c->indexMask |= BitOf(list.slot);
    };
    EachObject(services, offer);
    EachObject(current, offer);
}

// Parents get lower numbers than their children, and services' objects lower than current's,
// counting from 1.
void ComponentIndex::EnsureNumbered() {
    if (numbered) return;
    uint32_t next = 0;
    auto number = [&next](GameObject* o) { o->sceneOrder = ++next; };
    EachObject(services, number);
    EachObject(current, number);
    numbered = true;
}
