// A loaded scene: its root objects in order, and the settings its file declares (orientation,
// reference resolution). The services scene holds the app-wide objects that outlive scene changes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

class Scene {
public:
    int index = -1;
    std::string name;
    Json settings = Json::object();
    std::vector<std::unique_ptr<GameObject>> roots;

    // Depth first, children in order; `visit` returns false to skip an object's subtree.
    void Walk(const std::function<bool(GameObject*)>& visit) const;
    GameObject* FindByPath(const std::string& path) const;
};
