/*
 * Turns parsed JSON scene and template files into trees of game objects, and writes such trees
 * back as JSON. A build runs in passes: Create makes the objects and components and records their
 * ids, ApplyFields then fills component fields, and ApplySets lays instance overrides on top.
 * Values wait for the later passes so that a reference can name an object defined further down the
 * file. Each template is built to completion by a nested builder with its own label and template
 * stack. The waiting entries point into the JSON, so the document must outlive the build.
 */
#include "platform/core/SceneLoader.h"

#include <algorithm>
#include <charconv>
#include <filesystem>

#include "platform/core/Component.h"

namespace {
// A key outside this list stops the build, so a misspelt key is reported instead of being ignored.
// A new object key has to be added here as well as where it is read.
const char* const OBJECT_KEYS[] = {"id",       "name",  "tag",        "layer",    "active",   "position",
                                   "rotation", "scale", "components", "children", "template", "set"};
// CreateComponents deals with these keys itself; ApplyFields treats every other key of a component
// as a field name.
const char* const COMPONENT_KEYS[] = {"type", "id", "enabled"};

// Templates inside templates: the game nests a handful; a longer chain is a fault, not a deep stack.
constexpr size_t MAX_TEMPLATE_NESTING = 32;

// The object's "name" when it is a text, else the fallback (a wrong type is reported where the
// name is applied).
std::string NameOr(const Json& desc, const std::string& fallback) {
    if (desc.contains("name") && desc["name"].is_string()) return desc["name"].get<std::string>();
    return fallback;
}

// "Name#n": the name and n from 1; false for an n that is not a whole number from 1.
bool SplitSibling(const std::string& segment, std::string& name, int& nth) {
    name = segment;
    nth = 1;
    // The last '#' is the separator, so a name that itself holds one needs an explicit number:
    // "Gem#1#1" is the first child named "Gem#1". Without a '#', the whole segment is the name and
    // n stays 1.
    size_t hash = segment.rfind('#');
    if (hash == std::string::npos) return true;
    name = segment.substr(0, hash);
    const char* begin = segment.data() + hash + 1;
    const char* end = segment.data() + segment.size();
    auto [p, ec] = std::from_chars(begin, end, nth);
    // The number must use up the rest of the segment: "Hat#2" gives 2, while "Hat#", "Hat#2x" and
    // "Hat#0" are refused.
    return ec == std::errc() && p == end && nth >= 1;
}

bool IsOneOf(const std::string& key, const auto& keys) {
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

// Follows a relative path like "Body/Hat" (with "#n" for the n-th sibling of a name) below an object.
GameObject* Descend(GameObject* from, const std::string& path) {
    // An empty path gives the starting object itself, which is how a set without a path reaches
    // the instance root.
    GameObject* at = from;
    size_t start = 0;
    while (at && start < path.size()) {
        size_t end = path.find('/', start);
        std::string segment = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? path.size() : end + 1;
        // Empty segments are skipped, so "Body//Hat" and "/Body/Hat" lead to the same place as
        // "Body/Hat".
        if (segment.empty()) continue;
        std::string name;
        int nth;
        if (!SplitSibling(segment, name, nth)) return nullptr;
        GameObject* next = nullptr;
        // The count drops only on a name match, because && tests the name first. For "Hat#2" among
        // Hat, Belt, Hat it goes 2, 1, 1, 0 and picks the third child. With too few matches, next
        // stays null and the outer loop ends with a null result.
        for (auto& c : at->Children())
            if (c->name == name && --nth == 0) {
                next = c.get();
                break;
            }
        at = next;
    }
    return at;
}
}  // namespace

// Returns the whole document, with its "object" entry already checked, so a caller may index that
// entry directly. On failure the result is null and error holds the reason, without the file
// label, which BuildTemplate puts in front.
std::shared_ptr<const Json> TemplateCache::Get(const std::string& name, std::string& error) {
    // The name becomes part of a path under dir, so absolute names and anything containing ".."
    // are refused before a file is looked up. This also rules out a harmless name such as "a..b".
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') {
        error = "\"" + name + "\" is not a template name";
        return nullptr;
    }
    auto doc = GetFile(FileLabel(name), error);
    if (!doc) return nullptr;
    if (!doc->is_object() || !doc->contains("object") || !(*doc)["object"].is_object()) {
        error = "a template file holds {\"object\": {...}}";
        return nullptr;
    }
    return doc;
}

std::shared_ptr<const Json> TemplateCache::GetFile(const std::string& relativePath, std::string& error) {
    return files.Get(dir + "/" + relativePath, error);
}

void TemplateCache::Prefetch(const std::vector<std::string>& relativePaths,
                             const std::vector<std::string>& templateFolders) {
    std::vector<std::string> paths;
    for (const std::string& p : relativePaths) paths.push_back(dir + "/" + p);
    std::vector<std::string> folders{"templates"};
    folders.insert(folders.end(), templateFolders.begin(), templateFolders.end());
    for (const std::string& folder : folders) {
        std::error_code ec;
        // The error_code forms make a missing or unreadable folder end the loop instead of
        // throwing. The scan does not enter subfolders; those have to be listed in
        // templateFolders.
        for (std::filesystem::directory_iterator it(dir + "/" + folder, ec), end; !ec && it != end;
             it.increment(ec))
            if (it->path().extension() == ".json") paths.push_back(it->path().string());
    }
    files.Prefetch(std::move(paths));
}

SceneBuilder::SceneBuilder(TemplateCache& t, std::string label, std::vector<std::string> templateStack)
    : templates(t), file(std::move(label)), stack(std::move(templateStack)) {}

std::string SceneBuilder::Fault(const std::string& where, const std::string& what) const {
    // With the file "a.json", the place "/Hero" and the text "bad", this gives "a.json: /Hero:
    // bad"; an empty place is left out together with its colon.
    return file + ": " + (where.empty() ? "" : where + ": ") + what;
}

bool SceneBuilder::BuildScene(const Json& doc, std::vector<std::unique_ptr<GameObject>>& roots,
                              std::string& error) {
    // The checks below return faults; this catches what they missed (a value of an unexpected
    // kind deep in a codec, memory that runs out), so a file can never take the game down.
    try {
        return BuildSceneChecked(doc, roots, error);
    } catch (const std::exception& e) {
        error = Fault("", std::string("cannot be built: ") + e.what());
        return false;
    }
}

bool SceneBuilder::BuildSceneChecked(const Json& doc, std::vector<std::unique_ptr<GameObject>>& roots,
                                     std::string& error) {
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        error = Fault("", "a scene file holds {\"objects\": [...]}");
        return false;
    }
    // The objects collect in a local list and reach roots only after all passes succeed. A failed
    // build destroys the partial tree and leaves the caller's roots as they were.
    std::vector<std::unique_ptr<GameObject>> built;
    for (const Json& desc : doc["objects"]) {
        std::unique_ptr<GameObject> object;
        if (!Create(desc, "", object, error)) return false;
        built.push_back(std::move(object));
    }
    if (!ApplyFields(error) || !ApplySets(error)) return false;
    roots = std::move(built);
    return true;
}

std::unique_ptr<GameObject> SceneBuilder::BuildTemplate(const std::string& name, std::string& error) {
    // The stack holds the templates now being built around this one, so both direct and indirect
    // cycles are caught here, before the file is fetched.
    if (std::find(stack.begin(), stack.end(), name) != stack.end()) {
        error = Fault("", "template \"" + name + "\" contains itself");
        return nullptr;
    }
    if (stack.size() >= MAX_TEMPLATE_NESTING) {
        error = Fault("", "templates nest deeper than " + std::to_string(MAX_TEMPLATE_NESTING) + " at \"" +
                              name + "\"");
        return nullptr;
    }
    // This pointer must stay held until BuildObject returns, because the nested builder keeps
    // pointers into the document while its passes run.
    std::shared_ptr<const Json> doc = templates.Get(name, error);
    if (!doc) {
        error = templates.FileLabel(name) + ": " + error;
        return nullptr;
    }
    // The nested builder gets a copy, so the name is on the stack only for what lies inside this
    // template. Two instances of one template side by side are therefore not taken for a cycle.
    auto nested = stack;
    nested.push_back(name);
    SceneBuilder builder(templates, templates.FileLabel(name), nested);
    return builder.BuildObject((*doc)["object"], error);
}

// Runs the same three passes as a scene, for one root object. Exceptions are caught here too, so
// one thrown inside a template is reported under that template's own label.
std::unique_ptr<GameObject> SceneBuilder::BuildObject(const Json& desc, std::string& error) {
    try {
        std::unique_ptr<GameObject> object;
        if (!Create(desc, "", object, error) || !ApplyFields(error) || !ApplySets(error)) return nullptr;
        return object;
    } catch (const std::exception& e) {
        error = Fault("", std::string("cannot be built: ") + e.what());
        return nullptr;
    }
}

// Builds one object and its whole subtree depth first, without touching component fields.
// parentPath serves only the fault messages: a child "Hat" under "/Body" is reported as
// "/Body/Hat".
bool SceneBuilder::Create(const Json& desc, const std::string& parentPath, std::unique_ptr<GameObject>& out,
                          std::string& error) {
    if (!desc.is_object()) {
        error = Fault(parentPath, "an object must be a JSON object");
        return false;
    }
    if (desc.contains("template")) return CreateInstance(desc, parentPath, out, error);

    std::string name = NameOr(desc, "Object");
    std::string where = parentPath + "/" + name;
    for (auto& [key, value] : desc.items())
        if (!IsOneOf(key, OBJECT_KEYS)) {
            error = Fault(where, "unknown key \"" + key + "\"");
            return false;
        }
    auto object = std::make_unique<GameObject>(name);
    if (!ApplyObjectKeys(desc, *object, where, error) || !Remember(desc, object.get(), where, error))
        return false;
    if (desc.contains("components") && !CreateComponents(desc["components"], *object, where, error))
        return false;
    if (desc.contains("children")) {
        if (!desc["children"].is_array()) {
            error = Fault(where, "\"children\" must be a list");
            return false;
        }
        for (const Json& childSpec : desc["children"]) {
            std::unique_ptr<GameObject> child;
            if (!Create(childSpec, where, child, error)) return false;
            // The parent link is a plain pointer, while the children list owns the child. It stays
            // valid when the object is handed on, since moving a unique_ptr does not move the
            // object it owns.
            child->parent = object.get();
            object->children.push_back(std::move(child));
        }
    }
    out = std::move(object);
    return true;
}

bool SceneBuilder::CreateInstance(const Json& desc, const std::string& parentPath,
                                  std::unique_ptr<GameObject>& out, std::string& error) {
    const Json& name = desc["template"];
    // The place is worked out before the type check so that even a wrong "template" value can be
    // located; it then shows as "?" unless the instance has a name.
    std::string where = parentPath + "/" + NameOr(desc, name.is_string() ? name.get<std::string>() : "?");
    if (!name.is_string()) {
        error = Fault(where, "\"template\" must be a template name");
        return false;
    }
    // An instance changes what is inside its template only through "set"; components and children
    // of its own are refused rather than merged.
    for (auto& [key, value] : desc.items())
        if (key == "components" || key == "children" || !IsOneOf(key, OBJECT_KEYS)) {
            error = Fault(where, "a template instance cannot have \"" + key + "\"");
            return false;
        }
    // The template comes back complete, with its own fields and sets applied, so whatever this
    // instance applies afterwards wins.
    auto object = BuildTemplate(name.get<std::string>(), error);
    if (!object) {
        // The inner message already carries the template's label, and this adds the outer file and
        // place in front. With nested templates the text reads as a trail from the outermost file
        // to the fault.
        error = Fault(where, error);
        return false;
    }
    if (!ApplyObjectKeys(desc, *object, where, error) || !Remember(desc, object.get(), where, error))
        return false;
    // Overrides wait for ApplySets because their values may refer to ids that this file defines
    // later.
    if (desc.contains("set")) pendingSets.push_back({object.get(), &desc["set"], where});
    out = std::move(object);
    return true;
}

// Keys that are absent leave the object as it is. For a plain object that means the defaults, for
// an instance the values its template root already has.
bool SceneBuilder::ApplyObjectKeys(const Json& desc, GameObject& object, const std::string& where,
                                   std::string& error) {
    // The resolver is left empty because the names, numbers and vectors read here hold no
    // references.
    const ResolveContext none;
    // The target's type picks the codec. An absent key counts as success, and the first failing
    // key ends the chain below with its name in the message.
    auto read = [&](const char* key, auto& target) {
        if (!desc.contains(key)) return true;
        std::string e;
        if (Codec<std::decay_t<decltype(target)>>::FromJson(target, desc[key], none, e)) return true;
        error = Fault(where, std::string(key) + ": " + e);
        return false;
    };
    bool active = object.ActiveSelf();
    if (!read("name", object.name) || !read("tag", object.tag) || !read("layer", object.layer) ||
        !read("active", active) || !read("position", object.localPosition) ||
        !read("rotation", object.localRotation) || !read("scale", object.localScale))
        return false;
    object.activeSelf = active;
    return true;
}

bool SceneBuilder::CreateComponents(const Json& list, GameObject& object, const std::string& where,
                                    std::string& error) {
    if (!list.is_array()) {
        error = Fault(where, "\"components\" must be a list");
        return false;
    }
    for (const Json& desc : list) {
        if (!desc.is_object() || !desc.contains("type") || !desc["type"].is_string()) {
            error = Fault(where, "a component needs a \"type\"");
            return false;
        }
        std::string type = desc["type"].get<std::string>();
        Component* c = object.AddComponent(type);
        if (!c) {
            error = Fault(where, "unknown component \"" + type + "\"");
            return false;
        }
        if (desc.contains("enabled")) {
            if (!desc["enabled"].is_boolean()) {
                error = Fault(where, type + ".enabled: expected a boolean");
                return false;
            }
            c->enabled = desc["enabled"].get<bool>();
        }
        // The address is recorded now although the fields are still unset: a reference needs only
        // the pointer, not a finished component.
        if (!Remember(desc, c, where + ": " + type, error)) return false;
        // desc refers to the element inside the document, not to a copy, so this pointer holds as
        // long as the document is neither changed nor freed.
        pendingFields.push_back({c, &desc, where});
    }
    return true;
}

// Objects and components share one set of ids within a builder, so a component cannot reuse the id
// of an object. A template has a builder of its own, and its ids neither clash with nor show up in
// the file that uses it.
bool SceneBuilder::Remember(const Json& desc, Entity* entity, const std::string& where, std::string& error) {
    if (!desc.contains("id")) return true;
    if (!desc["id"].is_string()) {
        error = Fault(where, "\"id\" must be a string");
        return false;
    }
    std::string id = desc["id"].get<std::string>();
    if (!ids.emplace(id, entity).second) {
        error = Fault(where, "the id \"" + id + "\" is used twice");
        return false;
    }
    return true;
}

// Accepts two forms: {"ref": "door"} looks up an id of this file, and {"entity": [12, 3]} looks up
// a live entity with index 12 and generation 3 in the entity table.
Entity* SceneBuilder::Resolve(const Json& ref, std::string& error) const {
    if (ref.is_object() && ref.contains("ref") && ref["ref"].is_string()) {
        auto it = ids.find(ref["ref"].get<std::string>());
        if (it != ids.end()) return it->second;
        error = "the file defines no id \"" + ref["ref"].get<std::string>() + "\"";
        return nullptr;
    }
    if (ref.is_object() && ref.contains("entity") && ref["entity"].is_array() && ref["entity"].size() == 2) {
        EntityId id;
        if (!registry_detail::ReadInteger(ref["entity"][0], id.index, error) ||
            !registry_detail::ReadInteger(ref["entity"][1], id.generation, error))
            return nullptr;
        if (Entity* e = EntityTable::Find(id)) return e;
        error = "the referenced object no longer exists";
        return nullptr;
    }
    error = "a reference is {\"ref\": \"id\"} or null";
    return nullptr;
}

// Must run after Create has gone through the whole file, since only then does ids hold every
// target a field may name.
bool SceneBuilder::ApplyFields(std::string& error) {
    ResolveContext ctx{[this](const Json& ref, std::string& e) { return Resolve(ref, e); }};
    for (auto& p : pendingFields) {
        const TypeInfo* type = Registry::Of(p.target);
        for (auto& [key, value] : p.desc->items()) {
            if (IsOneOf(key, COMPONENT_KEYS)) continue;
            const FieldInfo* f = type->FindField(key);
            // Static fields and fields without a setter are reported like unknown ones, so a file
            // can write only to the component it describes.
            if (!f || !f->set || f->isStatic) {
                error = Fault(p.where, type->name + " has no field \"" + key + "\"");
                return false;
            }
            std::string e;
            if (!f->set(Registry::Self(p.target), value, ctx, e)) {
                error = Fault(p.where + ": " + type->name + "." + key, e);  // the text only when it is needed
                return false;
            }
        }
    }
    pendingFields.clear();
    return true;
}

// Runs after ApplyFields, in file order, so when two sets write the same field the later one
// stays. References in the values resolve against the ids of the file that holds the instance, not
// those of the template.
bool SceneBuilder::ApplySets(std::string& error) {
    ResolveContext ctx{[this](const Json& ref, std::string& e) { return Resolve(ref, e); }};
    for (auto& p : pendingSets) {
        if (!p.desc->is_array()) {
            error = Fault(p.where, "\"set\" must be a list");
            return false;
        }
        for (const Json& s : *p.desc) {
            if (!s.is_object() || (s.contains("path") && !s["path"].is_string()) ||
                (s.contains("component") && !s["component"].is_string())) {
                error = Fault(p.where,
                              "a set is {\"path\": \"Child\", \"component\": \"Type\", \"field\": ..., "
                              "\"value\": ...}");
                return false;
            }
            std::string path = s.value("path", std::string());
            // The template's objects are already in place below the instance, including those from
            // templates nested in it, so a path may lead through them.
            GameObject* at = Descend(p.instance, path);
            std::string where = p.where + (path.empty() ? "" : "/" + path);
            if (!at) {
                error = Fault(where, "the template has no such object");
                return false;
            }
            if (!s.contains("field") || !s["field"].is_string() || !s.contains("value")) {
                error = Fault(where, "a set needs a \"field\" and a \"value\"");
                return false;
            }
            // Without a "component" the field belongs to the game object itself.
            Entity* target = at;
            if (s.contains("component")) {
                target = at->GetComponentByTypeName(s["component"].get<std::string>());
                if (!target) {
                    error = Fault(where, "no component " + s["component"].dump());
                    return false;
                }
            }
            std::string e;
            if (!Registry::SetPath(target, Registry::Of(target), s["field"].get<std::string>(), s["value"],
                                   ctx, e)) {
                error = Fault(where, s["field"].get<std::string>() + ": " + e);
                return false;
            }
        }
    }
    pendingSets.clear();
    return true;
}

// Writes an object and its subtree with the keys Create reads. What came from a template is
// written out in full, as ordinary components and children, with no link back to the template.
Json SceneBuilder::Serialize(const GameObject* object, const WriteContext* ctx) {
    Json desc = {{"name", object->name},
                 {"tag", object->tag},
                 {"layer", object->layer},
                 {"active", object->ActiveSelf()},
                 {"position", Codec<Vec3>::ToJson(object->localPosition, nullptr)},
                 {"rotation", Codec<float>::ToJson(object->localRotation, nullptr)},
                 {"scale", Codec<Vec3>::ToJson(object->localScale, nullptr)}};
    // The id is the same text that the context puts into references, so references and the objects
    // they name match in the output. Without a context no ids are written.
    if (ctx && ctx->ref) desc["id"] = ctx->ref(object)["ref"];
    Json components = Json::array();
    for (auto& c : object->Components()) {
        const TypeInfo* type = Registry::Of(c.get());
        // A component with no registered type has no name or field list to write, so it is left
        // out.
        if (!type) continue;
        Json cs = {{"type", type->name}, {"enabled", c->Enabled()}};
        if (ctx && ctx->ref) cs["id"] = ctx->ref(c.get())["ref"];
        for (const FieldInfo* f : type->AllFields())
            if (f->authored && !f->isStatic) cs[f->name] = f->get(Registry::Self(c.get()), ctx);
        components.push_back(std::move(cs));
    }
    desc["components"] = std::move(components);
    Json children = Json::array();
    for (auto& child : object->Children()) children.push_back(Serialize(child.get(), ctx));
    desc["children"] = std::move(children);
    return desc;
}
