/*
 * Hands out an id for each living entity and turns ids back into pointers. An id pairs a slot with
 * its generation, so a reused slot does not answer to older ids: after {5, 1} is freed, the next
 * occupant of slot 5 is {5, 2}.
 */
#include "platform/core/Entity.h"

namespace {
struct Slot {
    Entity* entity = nullptr;
    uint32_t generation = 1;
};
// Slot 0 stays empty so that a zero id is null.
std::vector<Slot> slots(1);
std::vector<uint32_t> freeSlots;
size_t liveCount = 0;
}  // namespace

Entity::Entity() : id(EntityTable::Register(this)) {}
Entity::~Entity() {
    EntityTable::Unregister(id);
}

Entity* EntityTable::Find(EntityId id) {
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.entity : nullptr;
}

EntityId EntityTable::Register(Entity* entity) {
    uint32_t index;
    // The slot freed last is reused first; the table grows only when none is free.
    if (!freeSlots.empty()) {
        index = freeSlots.back();
        freeSlots.pop_back();
    } else {
        index = static_cast<uint32_t>(slots.size());
        slots.push_back({});
    }
    slots[index].entity = entity;
    ++liveCount;
    return {index, slots[index].generation};
}

void EntityTable::Unregister(EntityId id) {
    // A stale or null id is ignored, so a slot cannot enter the free list twice.
    if (!Find(id)) return;
    Slot& slot = slots[id.index];
    slot.entity = nullptr;
    ++slot.generation;  // every handle to the old occupant now reads null
    freeSlots.push_back(id.index);
    --liveCount;
}

size_t EntityTable::LiveCount() {
    return liveCount;
}
