// A generation-checked reference to an object or a component. It reads null once its target is
// destroyed, so fields, statics and listeners can hold one safely across frames and scenes.
#pragma once

#include <type_traits>

#include "platform/core/Entity.h"

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : id(target ? static_cast<const Entity*>(target)->Id() : EntityId{}) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Handle(const Handle<U>& other) : id(other.RawId()) {}

    static Handle FromId(EntityId id) {
        Handle h;
        h.id = dynamic_cast<T*>(EntityTable::Find(id)) ? id : EntityId{};
        return h;
    }

    T* Get() const { return static_cast<T*>(EntityTable::Find(id)); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& o) const { return id == o.id; }
    bool operator==(const T* p) const { return Get() == p; }

    EntityId RawId() const { return id; }
    void Reset() { id = {}; }

private:
    EntityId id;
};

template <class U, class T>
Handle<U> HandleCast(const Handle<T>& h) {
    return Handle<U>::FromId(h.RawId());
}
