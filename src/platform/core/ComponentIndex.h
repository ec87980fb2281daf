// The live components of the running scenes, kept in one list per C++ type that someone asked for,
// so that no per-frame system has to walk the scene, cast its way through it or compare names.
//
// "Live" is the engine's own notion: a component is listed from the moment its enabled hook runs
// until its disabled hook runs (created, enabled and its object active in the hierarchy). A list of
// a type holds that type and every type derived from it. Components being destroyed stay listed
// until the end of the frame, as they stay active until then; those who iterate skip them when it
// matters (IsRemovePending, IsDestroyPending).
//
// Order: scene order, as a walk would meet them. The services scene first, then the current scene;
// depth first, children in their order; on one object, its components in the order they were added.
// A list is brought into that order when it is read, not when it changes: the objects are numbered
// by one tight walk after the hierarchy changed (an object added, moved or reordered), the new
// members merged in, and a list re-sorted only after an object was moved or reordered.
//
// A list is made the first time its type is asked for, from one walk, and kept for the engine's life.
// Reading a list never runs a hook; code that runs hooks while it goes copies the list first.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"

class Scene;

class ComponentIndex {
public:
    ComponentIndex(const Scene& services, const Scene& current);

    // The live components of type T (and types derived from it), in scene order.
    template <class T>
    const std::vector<T*>& Live() {
        return ListOf<T>().Items(*this);
    }

    // How many live components take pointer-over hooks (override OnPointerOver).
    int PointerOverTakers() const { return pointerOverTakers; }

    // --- kept current by the engine ---
    void Enter(Component* c);  // its enabled hook is about to run
    void Leave(Component* c);  // its disabled hook is about to run, or it is being freed
    // An object was added to a scene: new numbers are due, but nothing listed changed its order.
    void ObjectsAdded() { numbered = false; }
    // An object was moved in the hierarchy or among its siblings: numbers and orders are stale.
    void ObjectsReordered() {
        numbered = false;
        ++reorders;
    }

private:
    class ListBase {
    public:
        virtual ~ListBase() = default;
        virtual bool Offer(Component* c) = 0;  // joins when of the list's type; true when it did
        virtual void Remove(Component* c) = 0;
        size_t slot = 0;
    };

    template <class T>
    class List : public ListBase {
    public:
        bool Offer(Component* c) override {
            T* t = dynamic_cast<T*>(c);
            if (t) pending.push_back(t);
            return t != nullptr;
        }
        void Remove(Component* c) override {
            if (!EraseFrom(pending, c)) EraseFrom(items, c);
        }
        const std::vector<T*>& Items(ComponentIndex& index) {
            if (!pending.empty() || reorders != index.reorders) index.Order(items, pending, reorders);
            return items;
        }
        std::vector<T*> items;    // in scene order
        std::vector<T*> pending;  // joined since the list was last read
        uint64_t reorders = 0;    // the index's count of reorders when the list was last sorted

    private:
        // Compared as components: `c` may be on its way out, past its own type's destructor.
        static bool EraseFrom(std::vector<T*>& list, const Component* c) {
            for (size_t i = list.size(); i-- > 0;)
                if (static_cast<const Component*>(list[i]) == c) {
                    list.erase(list.begin() + static_cast<long>(i));
                    return true;
                }
            return false;
        }
    };

    // One slot per type ever asked for, the same in every engine.
    static size_t NextSlot();
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

    template <class T>
    List<T>& ListOf() {
        size_t slot = SlotOf<T>();
        if (slot >= lists.size()) lists.resize(slot + 1);
        if (!lists[slot]) {
            auto list = std::make_unique<List<T>>();
            list->slot = slot;
            lists[slot] = std::move(list);
            Fill(*lists[slot]);
        }
        return static_cast<List<T>&>(*lists[slot]);
    }

    // The first reading of a list: every live component of the scenes is offered to it.
    void Fill(ListBase& list);
    // Numbers every object of both scenes in scene order, when the hierarchy changed since.
    void EnsureNumbered();

    template <class T>
    void Order(std::vector<T*>& items, std::vector<T*>& pending, uint64_t& listReorders);

    static bool InSceneOrder(const Component* a, const Component* b) {
        if (a->owner != b->owner) return a->owner->sceneOrder < b->owner->sceneOrder;
        return a->addedOrder < b->addedOrder;
    }

    const Scene& services;
    const Scene& current;
    std::vector<std::unique_ptr<ListBase>> lists;  // by slot; null until asked for
    bool numbered = false;
    uint64_t reorders = 0;
    int pointerOverTakers = 0;
};

template <class T>
void ComponentIndex::Order(std::vector<T*>& items, std::vector<T*>& pending, uint64_t& listReorders) {
    EnsureNumbered();
    auto before = [](const T* a, const T* b) { return InSceneOrder(a, b); };
    if (listReorders != reorders) {
        // A move may have carried members past each other; usually it did not.
        if (!std::is_sorted(items.begin(), items.end(), before))
            std::stable_sort(items.begin(), items.end(), before);
        listReorders = reorders;
    }
    if (pending.empty()) return;
    std::sort(pending.begin(), pending.end(), before);
    size_t kept = items.size();
    items.insert(items.end(), pending.begin(), pending.end());
    pending.clear();
    std::inplace_merge(items.begin(), items.begin() + static_cast<long>(kept), items.end(), before);
}
