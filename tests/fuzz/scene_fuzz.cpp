// A content file as the engine loads it: read from disk through the content cache, then built as a
// scene ({"objects": [...]}) and as a template or level ({"object": {...}}), components, fields,
// references, template instances and bindings included, and the built objects written back out.
//
// The file lies in a content folder of its own whose other entries are the game's own content, so
// the templates, art and animations an input names are the real ones.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "FuzzInput.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneLoader.h"

namespace fs = std::filesystem;

namespace {

const char* const INPUT_NAME = "fuzz_input";

// A content folder that mirrors the game's through links, with a templates/ folder of real files'
// links plus the input. Removed when the run ends.
struct FuzzContent {
    fs::path dir = fs::temp_directory_path() / ("tricksters_scene_fuzz_" + std::to_string(::getpid()));

    FuzzContent() {
        fs::path game = TRICKSTERS_SOURCE_CONTENT;
        fs::remove_all(dir);
        fs::create_directories(dir / "templates");
        for (const fs::directory_entry& entry : fs::directory_iterator(game)) {
            if (entry.path().filename() != "templates")
                fs::create_symlink(entry.path(), dir / entry.path().filename());
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(game / "templates"))
            fs::create_symlink(entry.path(), dir / "templates" / entry.path().filename());
    }
    ~FuzzContent() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Write(const uint8_t* data, size_t size) const {
        std::ofstream(dir / "templates" / (std::string(INPUT_NAME) + ".json"), std::ios::binary)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
};

void WriteOut(const std::vector<std::unique_ptr<GameObject>>& roots) {
    for (const auto& root : roots) SceneBuilder::Serialize(root.get(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzContent content;
    static Engine engine({content.dir.string(), 0});
    Fuzz::FreshLog();
    content.Write(data, size);
    const std::string file = TemplateCache::FileLabel(INPUT_NAME);

    std::string error;
    if (std::shared_ptr<const Json> doc = engine.Templates().GetFile(file, error)) {
        std::vector<std::unique_ptr<GameObject>> roots;
        SceneBuilder scene(engine.Templates(), file);
        engine.HoldLifecycle();
        if (scene.BuildScene(*doc, roots, error)) WriteOut(roots);
        engine.ReleaseLifecycle();
    }

    SceneBuilder instance(engine.Templates(), file);
    engine.HoldLifecycle();
    std::vector<std::unique_ptr<GameObject>> roots;
    if (std::unique_ptr<GameObject> object = instance.BuildTemplate(INPUT_NAME, error))
        roots.push_back(std::move(object));
    WriteOut(roots);
    engine.ReleaseLifecycle();
    return 0;
}
