// Every object and component is an Entity: it has a slot in one table, and a generation that changes
// when the slot is reused. Handles remember both, so a handle to something destroyed reads null
// instead of dangling.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct EntityId {
    uint32_t index = 0;  // 0 is never used: the null id
    uint32_t generation = 0;
    constexpr bool operator==(const EntityId&) const = default;
    constexpr explicit operator bool() const { return index != 0; }
};

class Entity {
public:
    Entity();
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    EntityId Id() const { return id; }

private:
    EntityId id;
};

class EntityTable {
public:
    static Entity* Find(EntityId id);
    static EntityId Register(Entity* entity);
    static void Unregister(EntityId id);
    static size_t LiveCount();
};
