// Builds objects from the game's JSON content. A scene file:
//   { "name": "Demo", "settings": {...}, "objects": [ OBJECT, ... ] }
// OBJECT:
//   { "id": "door", "name": "Door", "tag": "", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": degrees, "scale": [x, y, z],          (all local)
//     "components": [ { "type": "Spinner", "id": "spin", "enabled": true, "speed": 90,
//                       "target": {"ref": "door"}, "onDone": [BINDING, ...] } ],
//     "children": [ OBJECT, ... ] }
// or a template instance, which may set fields inside its copy:
//   { "template": "Coin", "id": "coin", "name": "Coin", "position": [...],
//     "set": [ { "path": "Shine", "component": "Spinner", "field": "speed", "value": 10 } ] }
// BINDING: { "target": {"ref": "door"}, "component": "Door", "method": "Open", "arg": 2 }
// Ids are local to their file; a reference left null is legal. A template file holds
//   { "object": OBJECT }
// Every fault is reported with the file, the object path and the field, and nothing is built.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/ParsedFileCache.h"
#include "platform/core/Registry.h"

class Engine;

// The content files a load reads, parsed once and kept across scenes (see ParsedFileCache).
class TemplateCache {
public:
    explicit TemplateCache(std::string contentDir) : dir(std::move(contentDir)) {}
    // The parsed template file, loaded on first use; nullptr with an error when it is broken.
    std::shared_ptr<const Json> Get(const std::string& name, std::string& error);
    // Any content file by its path relative to the content directory (a scene file).
    std::shared_ptr<const Json> GetFile(const std::string& relativePath, std::string& error);
    // Parses these content files and every template (of templates/ and of `templateFolders`) on
    // worker threads, ahead of their first use.
    void Prefetch(const std::vector<std::string>& relativePaths,
                  const std::vector<std::string>& templateFolders = {});
    // A plain name is a file under templates/; a name with a folder ("levels/001") is a path under
    // the content directory, so content kept in folders of its own can be instantiated the same way.
    static std::string FileLabel(const std::string& name) {
        return (name.find('/') == std::string::npos ? "templates/" : "") + name + ".json";
    }

private:
    std::string dir;
    ParsedFileCache files;
};

class SceneBuilder {
public:
    SceneBuilder(TemplateCache& templates, std::string fileLabel,
                 std::vector<std::string> templateStack = {});

    bool BuildScene(const Json& doc, std::vector<std::unique_ptr<GameObject>>& roots, std::string& error);
    std::unique_ptr<GameObject> BuildTemplate(const std::string& name, std::string& error);
    // An object description, as a template holds or Serialize writes. References of the form
    // {"entity": [index, generation]} name live entities outside the description.
    std::unique_ptr<GameObject> BuildObject(const Json& desc, std::string& error);

    // Writes an object and its subtree as an object description: every registered field of its components.
    static Json Serialize(const GameObject* object, const WriteContext* ctx);

private:
    struct PendingFields {
        Entity* target;
        const Json* desc;
        std::string where;
    };
    struct PendingSet {
        GameObject* instance;
        const Json* desc;
        std::string where;
    };

    bool BuildSceneChecked(const Json& doc, std::vector<std::unique_ptr<GameObject>>& roots,
                           std::string& error);
    bool Create(const Json& desc, const std::string& parentPath, std::unique_ptr<GameObject>& out,
                std::string& error);
    bool CreateInstance(const Json& desc, const std::string& parentPath, std::unique_ptr<GameObject>& out,
                        std::string& error);
    bool ApplyObjectKeys(const Json& desc, GameObject& object, const std::string& where, std::string& error);
    bool CreateComponents(const Json& list, GameObject& object, const std::string& where, std::string& error);
    bool Remember(const Json& desc, Entity* entity, const std::string& where, std::string& error);
    bool ApplyFields(std::string& error);
    bool ApplySets(std::string& error);
    Entity* Resolve(const Json& ref, std::string& error) const;
    std::string Fault(const std::string& where, const std::string& what) const;

    TemplateCache& templates;
    std::string file;
    std::vector<std::string> stack;  // templates being built, to catch one that contains itself
    std::map<std::string, Entity*> ids;
    std::vector<PendingFields> pendingFields;
    std::vector<PendingSet> pendingSets;
};
