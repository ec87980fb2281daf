// Materials: named colours shared by renderers and interface images. They are authored in
// content/materials.json,
//   { "materials": [ { "name": "Red", "Color_A3840B17": "#C51111" }, ... ] }
// where every key but "name" is a colour property ("#RRGGBB", "#RRGGBBAA" or [r, g, b, a]) and
// "Color_A3840B17" is the material's main colour, the one it tints with. A renderer draws in its own
// colour times its material's, read every frame, so changing a material's colour changes every
// renderer that uses it from the next frame on. Materials live for the whole run (a change outlives
// a scene change); in data a material is its name.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Registry.h"

class Material {
public:
    static constexpr const char* MAIN_COLOR = "Color_A3840B17";

    std::string name;

    Color GetColor() const { return GetColor(MAIN_COLOR); }
    void SetColor(Color c) { SetColor(MAIN_COLOR, c); }
    // A colour property; white when the material has none of that name.
    Color GetColor(const std::string& property) const;
    void SetColor(const std::string& property, Color c) { colors[property] = c; }
    bool HasColor(const std::string& property) const { return colors.count(property) > 0; }

    // A renderer's colour times its material's main colour (the colour itself without a material).
    static Color Tint(const Material* material, Color color);

    // The material of that name in the content's materials.json (read on first use); null with a
    // logged error, once per name, when there is none.
    static Material* Get(const std::string& name);
    // Every material of the content, in the file's order.
    static const std::vector<Material*>& All();

private:
    std::map<std::string, Color> colors;
    friend struct MaterialLibrary;
};

// A material in data is its name; an unknown name reads as none, with the material's logged error.
template <>
struct Codec<Material*> {
    static const char* Name() { return "material"; }
    static Json ToJson(Material* const& m, const WriteContext*) { return m ? Json(m->name) : Json(nullptr); }
    static bool FromJson(Material*& m, const Json& in, const ResolveContext&, std::string& e) {
        if (in.is_null() || (in.is_string() && in.get<std::string>().empty())) {
            m = nullptr;
            return true;
        }
        if (!in.is_string()) {
            e = "expected a material name";
            return false;
        }
        m = Material::Get(in.get<std::string>());
        return true;
    }
    static int Match(const Json& j) { return j.is_string() || j.is_null() ? 2 : 0; }
};
