// Loads every scene of the scene list and every template of a content directory, the way the game
// does, and reports each fault. Exit code 0 only when every file loads.
//
// A scene with a nav grid must also let the crew reach every floor the human can walk to (see
// FloorReach.h). `--scene FILE` checks that one scene file instead of the scene list, with the
// content directory's templates: for test maps kept outside the content.
#include <unistd.h>
#include <charconv>
#include <filesystem>
#include <iostream>

#include "FloorReach.h"
#include "platform/anim/AnimController.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/store/Store.h"

namespace {

// Without the locale, like every number the game writes.
std::string OneDecimal(float v) {
    char text[32];
    auto end = std::to_chars(text, text + sizeof text, v, std::chars_format::fixed, 1).ptr;
    return std::string(text, end);
}

// Reports the floor of the loaded scene that the crew cannot reach; false when there is any.
bool CrewReachesTheFloor(Engine& engine, const std::string& file) {
    FloorReach reach = CheckFloorReach(engine);
    if (!reach.hasGrid) return true;
    if (!reach.error.empty()) {
        Log::Error("content check: ", file, ": ", reach.error);
        return false;
    }
    for (const UnreachableFloor& piece : reach.unreachable)
        Log::Error("content check: ", file, ": the crew cannot reach the floor around (",
                   OneDecimal(piece.centre.x), ", ", OneDecimal(piece.centre.y), ") (x ",
                   OneDecimal(piece.min.x), " to ", OneDecimal(piece.max.x), ", y ", OneDecimal(piece.min.y),
                   " to ", OneDecimal(piece.max.y), ", ", piece.cells,
                   " cells) that the human walks to: its way in is narrower than the nav agent radius ",
                   reach.crewRadius, " allows (human collider radius ", reach.humanRadius, ")");
    return reach.unreachable.empty();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 && !(argc == 4 && std::string(argv[2]) == "--scene")) {
        std::cerr << "usage: content_check CONTENT_DIR [--scene SCENE_FILE]\n";
        return 2;
    }
    std::string dir = argv[1];
    // Scenes read and write settings as they start (the puzzle's language choice): give them a
    // store of their own, fresh as a new installation's, that is gone afterwards.
    std::filesystem::path storeDir =
        std::filesystem::temp_directory_path() / ("content_check_" + std::to_string(::getpid()));
    std::filesystem::create_directories(storeDir);
    Store::Open(storeDir.string());
    struct RemoveAfter {
        std::filesystem::path dir;
        ~RemoveAfter() {
            Store::Close();
            std::error_code ec;
            std::filesystem::remove_all(dir, ec);
        }
    } removeStore{storeDir};
    Engine engine({dir, 0});
    int faults = 0, checked = 0;
    std::vector<SceneEntry> scenes;
    if (argc == 4) {
        std::filesystem::path scene = std::filesystem::absolute(argv[3]);
        scenes.push_back({scene.stem().string(),
                          std::filesystem::relative(scene, std::filesystem::absolute(dir)).string()});
    } else {
        if (!engine.LoadSceneList()) return 1;
        scenes = engine.SceneList();
    }
    for (size_t i = 0; i < scenes.size(); ++i) {
        // Each scene on its own: with a list of just that scene, so no fallback hides a fault.
        engine.SetSceneList({scenes[i]});
        size_t before = Log::Problems().size();
        bool loaded = engine.StartWithScene(0);
        if (!loaded || Log::Problems().size() > before || !CrewReachesTheFloor(engine, scenes[i].file))
            ++faults;
        ++checked;
    }
    if (argc == 4) {
        std::cout << "content check: " << checked << " files, " << faults << " with faults\n";
        return faults == 0 ? 0 : 1;
    }
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir + "/templates", ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        GameObject* o = engine.Instantiate(name);
        if (!o)
            ++faults;
        else
            engine.Destroy(o);
        ++checked;
    }
    // The puzzle levels are templates kept in a folder of their own.
    for (auto& entry : std::filesystem::directory_iterator(dir + "/levels", ec)) {
        if (entry.path().extension() != ".json") continue;
        GameObject* o = engine.Instantiate("levels/" + entry.path().stem().string());
        if (!o)
            ++faults;
        else
            engine.Destroy(o);
        ++checked;
    }
    ec.clear();
    for (auto& entry : std::filesystem::directory_iterator(dir + "/anim", ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        if (!AnimController::Load(dir, entry.path().stem().string(), error)) {
            Log::Error(error);
            ++faults;
        }
        ++checked;
    }
    engine.RunFrame();
    std::cout << "content check: " << checked << " files, " << faults << " with faults\n";
    return faults == 0 ? 0 : 1;
}
