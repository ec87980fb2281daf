/*
 * Loads the named materials of a content directory and hands out shared pointers to them.
 * Material::Get and Material::All both go through MaterialLibrary::Current, which picks the
 * library by directory and loads it the first time. Callers receive the library's own objects, so
 * a colour set through one pointer is seen by every holder of that material.
 */
#include "platform/render/Material.h"

#include <filesystem>
#include <memory>
#include <set>

#include "platform/core/Engine.h"
#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"

struct MaterialLibrary {
    // Each material has its own allocation, so the pointers in `all` and those handed out stay
    // valid while the vectors grow.
    std::vector<std::unique_ptr<Material>> owned;
    std::vector<Material*> all;
    std::set<std::string> reported;

    // Reads the file; every fault is an error naming the file and the entry, and faulty entries are
    // left out, so one bad colour does not take the others with it.
    void Load(const std::string& contentDir) {
        std::filesystem::path path = std::filesystem::path(contentDir) / "materials.json";
        std::error_code ec;
        if (!std::filesystem::exists(path, ec)) return;  // a content without materials is legal
        Json doc;
        std::string error;
        if (!JsonFile::Load(path.string(), doc, error)) {
            Log::Error("materials: ", error);
            return;
        }
        const Json* list = doc.is_object() && doc.contains("materials") ? &doc["materials"] : nullptr;
        if (!list || !list->is_array()) {
            Log::Error("materials: ", path.string(), " should be {\"materials\": [ {\"name\": ..., \"",
                       Material::MAIN_COLOR, "\": \"#RRGGBB\"}, ... ]}");
            return;
        }
        for (size_t i = 0; i < list->size(); ++i) {
            const Json& entry = (*list)[i];
            std::string where = "materials: " + path.string() + " entry " + std::to_string(i);
            if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
                entry["name"].get<std::string>().empty()) {
                Log::Error(where, ": needs a \"name\"");
                continue;
            }
            auto material = std::make_unique<Material>();
            material->name = entry["name"].get<std::string>();
            where += " (" + material->name + ")";
            // One unreadable colour drops the whole material, not just that property; the loop
            // then goes on with the next entry.
            bool ok = true;
            for (auto& [key, value] : entry.items()) {
                if (key == "name") continue;
                Color c;
                std::string why;
                if (!Codec<Color>::FromJson(c, value, ResolveContext::ByPath(), why)) {
                    Log::Error(where, ": ", key, ": ", why);
                    ok = false;
                    break;
                }
                material->colors[key] = c;
            }
            if (!ok) continue;
            // The first entry of a name wins. Find sees just the entries accepted so far, so a
            // name whose earlier entry was rejected can still be used.
            if (Find(material->name)) {
                Log::Error(where, ": a material of that name comes earlier in the file");
                continue;
            }
            if (!material->HasColor(Material::MAIN_COLOR))
                Log::Warn(where, ": has no \"", Material::MAIN_COLOR, "\" and tints white");
            // The raw pointer is taken first, because the move on the next line leaves `material`
            // empty.
            all.push_back(material.get());
            owned.push_back(std::move(material));
        }
    }

    Material* Find(const std::string& name) const {
        for (Material* m : all)
            if (m->name == name) return m;
        return nullptr;
    }

    // One library per content directory, read on first use.
    static MaterialLibrary& Current() {
        static std::map<std::string, std::unique_ptr<MaterialLibrary>> libraries;
        Engine* engine = Engine::Current();
        std::string dir = engine ? engine->GetConfig().contentDir : TRICKSTERS_SOURCE_CONTENT;
        // Libraries are never removed, so materials of one directory outlive a switch to another.
        // A library whose file failed to load is kept too, and the file is not read again.
        auto& lib = libraries[dir];
        if (!lib) {
            lib = std::make_unique<MaterialLibrary>();
            lib->Load(dir);
        }
        return *lib;
    }
};

Color Material::GetColor(const std::string& property) const {
    auto it = colors.find(property);
    // White leaves a colour unchanged when multiplied, so a missing property has no effect on a
    // tint.
    return it == colors.end() ? Color{1, 1, 1, 1} : it->second;
}

Color Material::Tint(const Material* material, Color color) {
    if (!material) return color;
    Color m = material->GetColor();
    // Channel by channel, alpha included: (1, 0.5, 0, 1) times (0.5, 0.5, 1, 0.5) gives (0.5,
    // 0.25, 0, 0.5).
    return {color.r * m.r, color.g * m.g, color.b * m.b, color.a * m.a};
}

Material* Material::Get(const std::string& name) {
    MaterialLibrary& lib = MaterialLibrary::Current();
    if (Material* m = lib.Find(name)) return m;
    // insert reports true just for a name not yet in the set, which keeps a lookup repeated every
    // frame from flooding the log.
    if (lib.reported.insert(name).second)
        Log::Error("material \"", name, "\": no such material in materials.json");
    return nullptr;
}

const std::vector<Material*>& Material::All() {
    return MaterialLibrary::Current().all;
}
