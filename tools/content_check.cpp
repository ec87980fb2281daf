// Loads every scene of the scene list and every template of a content directory, the way the game
// does, and reports each fault. Exit code 0 only when every file loads.
#include <filesystem>
#include <iostream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/anim/AnimController.h"
#include "platform/core/SceneLoader.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: content_check CONTENT_DIR\n";
        return 2;
    }
    std::string dir = argv[1];
    Engine engine({dir, 0});
    int faults = 0, checked = 0;
    if (!engine.LoadSceneList()) return 1;

    std::vector<SceneEntry> scenes = engine.SceneList();
    for (size_t i = 0; i < scenes.size(); ++i) {
        // Each scene on its own: with a list of just that scene, so no fallback hides a fault.
        engine.SetSceneList({scenes[i]});
        size_t before = Log::Problems().size();
        if (!engine.StartWithScene(0) || Log::Problems().size() > before) ++faults;
        ++checked;
    }
    std::error_code ec;
    for (auto& entry : std::filesystem::directory_iterator(dir + "/templates", ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string name = entry.path().stem().string();
        GameObject* o = engine.Instantiate(name);
        if (!o) ++faults;
        else engine.Destroy(o);
        ++checked;
    }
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
