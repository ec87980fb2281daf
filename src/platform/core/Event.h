// An event is a list of listeners: lambdas added by code, and bindings set by scene data (a handler on
// a target, optionally with a fixed argument). Raising an event without listeners does nothing.
// Lambdas that touch objects should capture handles and check them: the event does not know them.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Registry.h"

struct EventBinding {
    EntityId target;
    std::string method;
    bool hasArgument = false;
    Json argument;
    // An argument that names an object or component of the same file ({"ref": id}) is resolved when
    // the file is built and kept as the entity itself, so it still reaches it after the object is
    // renamed or moved; it is passed by its path at the call.
    EntityId argumentEntity;
};

namespace registry_detail {
bool ReadBindings(std::vector<EventBinding>& out, const Json& in, const ResolveContext& ctx,
                  size_t eventArity, std::string& error);
Json WriteBindings(const std::vector<EventBinding>& bindings);
void CallBinding(const EventBinding& binding, const std::vector<Json>& eventArgs);
}  // namespace registry_detail

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener) {
        listeners.push_back({nextId, std::move(listener)});
        return nextId++;
    }
    void RemoveListener(int id) {
        std::erase_if(listeners, [id](auto& l) { return l.first == id; });
    }
    void RemoveAllListeners() { listeners.clear(); }
    size_t ListenerCount() const { return listeners.size() + bindings.size(); }

    void Invoke(Args... args) const {
        // Copies, so that a listener may add or remove listeners while the event is raised.
        auto currentListeners = listeners;
        auto currentBindings = bindings;
        for (auto& [id, fn] : currentListeners) fn(args...);
        if (currentBindings.empty()) return;
        std::vector<Json> json{Codec<Plain<Args>>::ToJson(args, nullptr)...};
        for (auto& b : currentBindings) registry_detail::CallBinding(b, json);
    }

    std::vector<EventBinding> bindings;

private:
    std::vector<std::pair<int, Listener>> listeners;
    int nextId = 1;
};

template <class... Args>
struct Codec<Event<Args...>> {
    static constexpr TypeDesc::Kind KIND = TypeDesc::Kind::Event;
    static const char* Name() { return "event"; }
    static Json ToJson(const Event<Args...>& e, const WriteContext*) {
        return registry_detail::WriteBindings(e.bindings);
    }
    static bool FromJson(Event<Args...>& e, const Json& in, const ResolveContext& ctx, std::string& err) {
        return registry_detail::ReadBindings(e.bindings, in, ctx, sizeof...(Args), err);
    }
    static int Match(const Json& j) { return j.is_array() ? 1 : 0; }
};
