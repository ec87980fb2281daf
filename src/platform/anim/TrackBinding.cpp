#include "platform/anim/TrackBinding.h"

#include <cstdlib>

#include "platform/core/GameObject.h"

namespace {
// "Body/Hat#2": child names below `root`, "#n" for the n-th sibling of that name; "" is root itself.
GameObject* FindBelow(GameObject* root, const std::string& objectPath) {
    GameObject* at = root;
    size_t start = 0;
    while (at && start < objectPath.size()) {
        size_t end = objectPath.find('/', start);
        std::string name =
            objectPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
        int nth = 1;
        if (size_t hash = name.rfind('#'); hash != std::string::npos && hash + 1 < name.size()) {
            nth = std::atoi(name.c_str() + hash + 1);
            name.resize(hash);
        }
        GameObject* found = nullptr;
        for (auto& child : at->Children())
            if (child->name == name && --nth == 0) {
                found = child.get();
                break;
            }
        at = found;
        start = end == std::string::npos ? objectPath.size() : end + 1;
    }
    return at;
}
}  // namespace

bool TrackBinding::Bind(GameObject* root, const AnimTrack& track, std::string& error) {
    target = {};
    GameObject* object = FindBelow(root, track.object);
    if (!object) {
        error = "no object \"" + track.object + "\" below " + (root ? root->Path() : std::string("nothing"));
        return false;
    }
    Entity* entity = object;
    if (!track.component.empty()) {
        entity = object->GetComponentByTypeName(track.component);
        if (!entity) {
            error = object->Path() + " has no " + track.component;
            return false;
        }
    }
    const TypeInfo* type = Registry::Of(entity);
    std::string base;
    axis = AnimFieldAxis(type, track.field, base);
    path = axis >= 0 ? base : track.field;
    Json probe;
    if (!Registry::GetPath(entity, type, path, probe, error)) return false;  // a deep path that leads nowhere
    target = entity->Id();
    return true;
}

bool TrackBinding::Write(const Json& value, std::string& error) const {
    Entity* entity = EntityTable::Find(target);
    if (!entity) {
        error = "the animated object is gone";
        return false;
    }
    const TypeInfo* type = Registry::Of(entity);
    if (axis < 0) return Registry::SetPath(entity, type, path, value, ResolveContext::ByPath(), error);
    Json whole;
    if (!Registry::GetPath(entity, type, path, whole, error)) return false;
    if (!whole.is_array() || whole.size() <= static_cast<size_t>(axis)) {
        error = "'" + path + "' has no axis " + std::to_string(axis);
        return false;
    }
    whole[static_cast<size_t>(axis)] = value;
    return Registry::SetPath(entity, type, path, whole, ResolveContext::ByPath(), error);
}
