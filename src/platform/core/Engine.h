// The engine owns the scenes and runs the frame. One frame, in this order:
//   input; zero or more physics steps (every-physics-step hooks, then the physics world);
//   first-frame hooks of components that have not had theirs; every-frame hooks;
//   delayed tasks and routines that fall due; tweens;
//   at the end of the frame: destroys, then a requested scene change; then the backend renders.
// Subsystems (input, physics, audio, the driver) plug in as modules that get their phase calls.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentIndex.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/time/Time.h"

class TemplateCache;

class EngineModule {
public:
    virtual ~EngineModule() = default;
    virtual void OnInputPhase() {}
    virtual void OnPhysicsWorldStep() {}  // after the every-physics-step hooks of one step
    virtual void OnSceneUnloading(Scene&) {}
    virtual void OnSceneLoaded(Scene&) {}
    virtual void OnEndOfFrame() {}
};

struct SceneEntry {
    std::string name;
    std::string file;  // relative to the content directory
};

class Engine {
public:
    struct Config {
        std::string contentDir;
        uint64_t seed = 0;
    };

    explicit Engine(Config config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* Current();
    const Config& GetConfig() const { return config; }

    // --- scenes ---
    // Reads the scene list ("scenes.json" in the content directory); false with a logged error if broken.
    bool LoadSceneList();
    const std::vector<SceneEntry>& SceneList() const { return sceneList; }
    void SetSceneList(std::vector<SceneEntry> list) { sceneList = std::move(list); }
    // Folders of the content directory, besides templates/, whose files are templates to parse
    // ahead of use (scenes.json's "templateFolders").
    const std::vector<std::string>& TemplateFolders() const { return templateFolders; }
    // Loads a scene at once (before the first frame). A broken scene falls back to the home scene;
    // false when the home scene itself cannot be loaded.
    bool StartWithScene(int index);
    void LoadScene(int index);  // at the end of this frame
    void ReloadScene() { LoadScene(current->index); }
    bool SceneChangePending() const { return pendingScene >= 0; }
    Scene& CurrentScene() { return *current; }
    const std::vector<std::unique_ptr<GameObject>>& CurrentSceneRoots() const { return current->roots; }
    Scene& Services() { return *services; }

    // --- objects ---
    GameObject* CreateObject(const std::string& name, GameObject* parent = nullptr);
    // Destruction takes effect at the end of the frame (or after the delay); handles read null from then on.
    void Destroy(GameObject* object, float delaySeconds = 0);
    void Destroy(Component* component);
    // Moves a root object into the services scene, which survives scene changes.
    void KeepAcrossScenes(GameObject* root);

    // Templates are JSON files under templates/ in the content directory, loaded on first use and cached.
    GameObject* Instantiate(const std::string& templateName, GameObject* parent = nullptr);
    GameObject* Instantiate(const std::string& templateName, Vec3 position, GameObject* parent = nullptr);
    // A copy of a live object and its subtree; references inside it point to the copy.
    GameObject* Clone(GameObject* original, GameObject* parent = nullptr);
    TemplateCache& Templates() { return *templates; }

    GameObject* FindByPath(const std::string& path) const;
    std::vector<GameObject*> FindWithTag(const std::string& tag) const;
    std::vector<Component*> FindComponents(const std::string& typeName, bool includeInactive = true) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        Walk([&](GameObject* o) {
            if (!includeInactive && !o->ActiveSelf()) return false;
            for (T* t : o->GetComponents<T>()) found.push_back(t);
            return true;
        });
        return found;
    }
    template <class T>
    T* FindObjectOfType() const {
        auto all = FindObjectsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    // Every object: the services scene first, then the current scene; depth first, children in order.
    void Walk(const std::function<bool(GameObject*)>& visit) const;

    // The live components of type T (and types derived from it): those between their enabled and
    // disabled hooks, in scene order; see ComponentIndex. This is what per-frame code reads instead
    // of walking the scene. Copy the list before running hooks over it.
    template <class T>
    const std::vector<T*>& LiveComponents() {
        return index.Live<T>();
    }
    // How many live components take pointer-over hooks.
    int PointerOverTakers() const { return index.PointerOverTakers(); }
    // Changes with the scenes' structure: objects added, destroyed, activated, deactivated, moved or
    // reordered, and components starting or stopping to take part. An equal version means the same
    // objects and live components in the same places (their fields may still have changed); no two
    // engines of a process share a version.
    uint64_t StructureVersion() const { return structureVersion; }
    // A component freed without being torn down (it was live) leaves the lists.
    void ForgetLive(Component* component) { index.Leave(component); }
    // An object moved to another parent or another place among its siblings.
    void NoteReordered() {
        index.ObjectsReordered();
        BumpStructure();
    }

    // --- the frame ---
    void RunFrame(Ticks frameTicks = FRAME_TICKS);
    void AddModule(EngineModule* module) { modules.push_back(module); }
    void RemoveModule(EngineModule* module) { std::erase(modules, module); }
    void Quit(int exitCode = 0) {
        quitRequested = true;
        quitCode = exitCode;
    }
    bool QuitRequested() const { return quitRequested; }
    int QuitCode() const { return quitCode; }

    // Delivers created/enabled/disabled hooks after a component was added or an object's activity changed.
    void SyncLifecycle(GameObject* object);
    void SyncLifecycle(Component* component);
    // While held, new components get no hooks yet: a scene or template is still being assembled.
    void HoldLifecycle() { ++lifecycleHold; }
    void ReleaseLifecycle() { --lifecycleHold; }

private:
    void RunPhysicsSteps();
    void RunStarts(const std::vector<Component*>& active);
    std::vector<Component*> ActiveComponents();
    void NoteAdded() {
        index.ObjectsAdded();
        BumpStructure();
    }
    void BumpStructure();
    void ProcessDestroys();
    void DestroyNow(GameObject* object);
    void TearDown(GameObject* object);
    void TearDown(Component* component);
    void UnloadCurrentScene();
    static void AssignScene(GameObject* object, Scene* scene);
    bool LoadSceneNow(int index);

    Config config;
    std::unique_ptr<Scene> services;
    std::unique_ptr<Scene> current;
    std::unique_ptr<TemplateCache> templates;
    ComponentIndex index{*services, *current};
    uint64_t structureVersion = 0;
    std::vector<SceneEntry> sceneList;
    std::vector<std::string> templateFolders;
    std::vector<EngineModule*> modules;
    std::vector<EntityId> pendingDestroys;
    int pendingScene = -1;
    int lifecycleHold = 0;
    Ticks physicsTime = 0;
    bool quitRequested = false;
    int quitCode = 0;
};
