/*
 * Turns the listener lists of scene data into bindings, writes them back, and calls them when an
 * event is raised. Reading resolves targets and referenced arguments to entity ids and checks that
 * a handler could take the call, so a mistake is reported with its binding's index. Calling looks
 * the ids up afresh, picks the arguments and passes the method name to the registry.
 */
#include "platform/core/Event.h"

namespace registry_detail {

// On failure out keeps its old bindings: the new ones gather in a local list that is moved over
// only at the end, so one bad entry rejects the whole list.
bool ReadBindings(std::vector<EventBinding>& out, const Json& in, const ResolveContext& ctx,
                  size_t eventArity, std::string& error) {
    if (!in.is_array()) {
        error = "expected a list of bindings";
        return false;
    }
    std::vector<EventBinding> bindings;
    for (size_t i = 0; i < in.size(); ++i) {
        const Json& b = in[i];
        std::string where = "binding " + std::to_string(i) + ": ";
        if (!b.is_object() || !b.contains("target") || !b.contains("method") || !b["method"].is_string()) {
            error = where + "needs a \"target\" and a \"method\"";
            return false;
        }
        Entity* target = ResolveRef(b["target"], ctx, error);
        if (!target) {
            error = where + error;
            return false;
        }
        if (b.contains("component")) {
            if (!b["component"].is_string()) {
                error = where + "\"component\" is a type name";
                return false;
            }
            // The target may already be a component; only an object can be searched, so adding a
            // component name to such a target fails as not found.
            auto* object = dynamic_cast<GameObject*>(target);
            Component* c =
                object ? object->GetComponentByTypeName(b["component"].get<std::string>()) : nullptr;
            if (!c) {
                error = where + "the target has no component " + b["component"].dump();
                return false;
            }
            target = c;
        }
        EventBinding binding{
            target->Id(), b["method"].get<std::string>(), b.contains("arg"), b.value("arg", Json()), {}};
        // The probe must have the form CallBinding will pass: a referenced argument travels as the
        // reference EntityRef makes, not as the one read from the data.
        Json probeArgument = binding.argument;
        if (binding.argument.is_object() && binding.argument.contains("ref")) {
            Entity* argument = ResolveRef(binding.argument, ctx, error);
            if (!argument) {
                error = where + "arg: " + error;
                return false;
            }
            binding.argumentEntity = argument->Id();
            probeArgument = EntityRef(argument, nullptr);
        }
        const TypeInfo* type = Registry::Of(target);
        auto candidates = type ? type->FindMethods(binding.method) : std::vector<const MethodInfo*>{};
        std::vector<Json> probe =
            binding.hasArgument ? std::vector<Json>{probeArgument} : std::vector<Json>{};
        bool fits = binding.hasArgument ? Registry::ChooseOverload(candidates, probe) != nullptr : false;
        // Without a fixed argument only the parameter count is checked: for an event with one
        // argument, a handler with one parameter or none fits, and one with two does not.
        if (!binding.hasArgument)
            for (auto* m : candidates) fits = fits || m->params.size() == eventArity || m->params.empty();
        if (!fits) {
            error = where + "'" + (type ? type->name : "?") + "' has no handler '" + binding.method +
                    "' for this call";
            return false;
        }
        bindings.push_back(std::move(binding));
    }
    out = std::move(bindings);
    return true;
}

Json WriteBindings(const std::vector<EventBinding>& bindings) {
    Json out = Json::array();
    for (auto& b : bindings) {
        Json j = {{"target", EntityRef(EntityTable::Find(b.target), nullptr)}, {"method", b.method}};
        // Tested before hasArgument, which is also true for a referenced argument; its stored Json
        // still holds the reference as it was read.
        if (b.argumentEntity)
            j["arg"] = EntityRef(EntityTable::Find(b.argumentEntity), nullptr);
        else if (b.hasArgument)
            j["arg"] = b.argument;
        out.push_back(j);
    }
    return out;
}

void CallBinding(const EventBinding& binding, const std::vector<Json>& eventArgs) {
    Entity* target = EntityTable::Find(binding.target);
    if (!target) return;  // its object is gone: nothing to call
    const TypeInfo* type = Registry::Of(target);
    std::vector<Json> args;
    if (binding.argumentEntity) {
        Entity* argument = EntityTable::Find(binding.argumentEntity);
        if (!argument) return;  // the object it names is gone: nothing to pass
        args = {EntityRef(argument, nullptr)};
    } else if (binding.hasArgument) {
        args = {binding.argument};
    } else {
        // A handler taking the event's own arguments, or none at all.
        auto candidates = type ? type->FindMethods(binding.method) : std::vector<const MethodInfo*>{};
        // The event's own arguments are preferred; when no overload takes them, the handler is
        // called with none.
        if (!Registry::ChooseOverload(candidates, eventArgs))
            args = {};
        else
            args = eventArgs;
    }
    Json result;
    std::string error;
    if (!Registry::Call(target, type, binding.method, args, ResolveContext::ByPath(), result, error))
        Log::Error("event: calling ", binding.method, " failed: ", error);
}
}  // namespace registry_detail
