/*
 * Builds, runs and frees two object trees: the services scene, which lasts as long as the engine,
 * and the current scene, whose contents are replaced at a scene change. Loaded, instantiated and
 * cloned objects are assembled while lifecycle hooks are held, then attached, given their scene
 * and passed to SyncLifecycle, which delivers the hooks they are owed. Destroy and LoadScene leave
 * requests that RunFrame carries out after updates, tasks and tweens. Time, Scheduler, Tweens and
 * the current-engine pointer belong to the process, so the constructor resets them for the new
 * engine.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <charconv>

#include "platform/core/JsonFile.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/time/Random.h"
#include "platform/time/Scheduler.h"
#include "platform/time/Tween.h"
#include "platform/time/WallClock.h"

namespace {
Engine* currentEngine = nullptr;

// Descends one level per segment and returns null at the first segment without a match. For
// "/A/B#2/C" it takes root A, then the second child of A named B, then that child's first C.
GameObject* FindInRoots(const std::vector<std::unique_ptr<GameObject>>& roots, const std::string& path) {
    // "/A/B#2/C": each segment a name, "#n" for the n-th sibling of that name.
    if (path.empty() || path[0] != '/') return nullptr;
    const std::vector<std::unique_ptr<GameObject>>* level = &roots;
    GameObject* found = nullptr;
    size_t start = 1;
    // The bound includes the end of the path, so a trailing slash yields one more, empty segment:
    // "/A/" asks for a child of A whose name is empty.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string segment = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        std::string name = segment;
        int nth = 1;
        // Only the last "#" counts, and only with something after it; a name that ends in "#" is
        // taken literally.
        if (size_t hash = segment.rfind('#'); hash != std::string::npos && hash + 1 < segment.size()) {
            name = segment.substr(0, hash);
            // Any n that is not a whole number from 1 within an int names nothing.
            const char* end = segment.data() + segment.size();
            auto [p, ec] = std::from_chars(segment.data() + hash + 1, end, nth);
            if (ec != std::errc() || p != end || nth < 1) return nullptr;
        }
        found = nullptr;
        // The count drops only on a name match: for "B#2" the first B takes nth from 2 to 1, the
        // second to 0, which ends the search.
        for (auto& o : *level)
            if (o->name == name && --nth == 0) {
                found = o.get();
                break;
            }
        if (!found) return nullptr;
        if (end == std::string::npos) break;
        level = &found->Children();
        start = end + 1;
    }
    return found;
}
}  // namespace

const ResolveContext& ResolveContext::ByPath() {
    // The engine is looked up at each call rather than captured, so this one static context also
    // serves an engine made later.
    static const ResolveContext ctx{[](const Json& ref, std::string& error) -> Entity* {
        Engine* engine = Engine::Current();
        if (!ref.is_string() || !engine) {
            error = "a reference here is an object path like \"/Canvas/Button\"";
            return nullptr;
        }
        GameObject* o = engine->FindByPath(ref.get<std::string>());
        if (!o) error = "no object at " + ref.dump();
        return o;
    }};
    return ctx;
}

// A visit that returns false skips the children of that object, not the rest of the walk. Sizes
// are read again at each step, so children appended by the visit are met too.
void Scene::Walk(const std::function<bool(GameObject*)>& visit) const {
    std::function<void(GameObject*)> walk = [&](GameObject* o) {
        if (!visit(o)) return;
        for (size_t i = 0; i < o->ChildCount(); ++i) walk(o->Child(i));
    };
    for (size_t i = 0; i < roots.size(); ++i) walk(roots[i].get());
}

GameObject* Scene::FindByPath(const std::string& path) const {
    return FindInRoots(roots, path);
}

// ---------------------------------------------------------------------------------------------

Engine::Engine(Config c)
    : config(std::move(c)),
      services(std::make_unique<Scene>()),
      current(std::make_unique<Scene>()),
      templates(std::make_unique<TemplateCache>(config.contentDir)) {
    currentEngine = this;
    BumpStructure();
    services->name = "Services";
    Time::now = 0;
    Time::frame = 0;
    Time::deltaTime = 0;
    Scheduler::Get().Clear();
    Tweens::Get().Clear();
    Random::Seed(config.seed);
}

Engine::~Engine() {
    // The current scene goes first, so its disabled and destroyed hooks still find the service
    // objects in place. The scheduler and tweens are cleared after both scenes, which also drops
    // work that those last hooks started.
    UnloadCurrentScene();
    for (auto& root : services->roots) TearDown(root.get());
    services->roots.clear();
    Scheduler::Get().Clear();
    Tweens::Get().Clear();
    if (currentEngine == this) currentEngine = nullptr;
}

Engine* Engine::Current() {
    return currentEngine;
}

// One count for every engine of the process: a version seen with one engine never means the same
// structure in the next.
void Engine::BumpStructure() {
    static uint64_t versions = 0;
    structureVersion = ++versions;
}

bool Engine::LoadSceneList() {
    Json doc;
    std::string error;
    if (!JsonFile::Load(config.contentDir + "/scenes.json", doc, error)) {
        Log::Error("scenes.json: ", error);
        return false;
    }
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
        Log::Error("scenes.json: expected {\"scenes\": [{\"name\": ..., \"file\": ...}, ...]}");
        return false;
    }
    sceneList.clear();
    for (auto& s : doc["scenes"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string()) {
            // Good entries are pushed one by one, so the list size is the position of the bad one:
            // after two good entries it reports scene 2, counting from 0.
            Log::Error("scenes.json: scene ", sceneList.size(), " needs a \"name\" and a \"file\"");
            return false;
        }
        sceneList.push_back({s["name"].get<std::string>(), s["file"].get<std::string>()});
    }
    templateFolders.clear();
    if (doc.contains("templateFolders")) {
        const Json& folders = doc["templateFolders"];
        bool valid = folders.is_array();
        for (const Json& f : folders) valid = valid && f.is_string();
        if (!valid) {
            Log::Error("scenes.json: \"templateFolders\" must be a list of folder names");
            return false;
        }
        for (const Json& f : folders) templateFolders.push_back(f.get<std::string>());
    }
    return true;
}

bool Engine::StartWithScene(int index) {
    // The other scenes' data is parsed beside this one and while it plays, so that a change of
    // scene only builds.
    std::vector<std::string> sceneFiles;
    for (const SceneEntry& entry : sceneList) sceneFiles.push_back(entry.file);
    templates->Prefetch(sceneFiles, templateFolders);
    if (LoadSceneNow(index)) return true;
    // Scene 0 is the home scene; when it was the one that failed, it is not tried a second time.
    if (index != 0) {
        Log::Warn("scene ", index, " could not be loaded; going to the home scene");
        if (LoadSceneNow(0)) return true;
    }
    Log::Error("the home scene could not be loaded; the game cannot go on");
    return false;
}

// Only the latest request in a frame counts, as each overwrites the one before. The index is not
// checked until LoadSceneNow runs.
void Engine::LoadScene(int index) {
    pendingScene = index;
}

bool Engine::LoadSceneNow(int index) {
    if (index < 0 || index >= static_cast<int>(sceneList.size())) {
        Log::Error("there is no scene ", index);
        return false;
    }
    const SceneEntry& entry = sceneList[index];
    std::string error;
    std::shared_ptr<const Json> doc = templates->GetFile(entry.file, error);
    if (!doc) {
        Log::Error(entry.file, ": ", error);
        return false;
    }
    // The new tree is built beside the running scene. A missing file or a failed build returns
    // before anything of the old scene is touched, which is what lets the callers fall back to
    // another scene.
    std::vector<std::unique_ptr<GameObject>> roots;
    SceneBuilder builder(*templates, entry.file);
    HoldLifecycle();
    bool built = builder.BuildScene(*doc, roots, error);
    ReleaseLifecycle();
    if (!built) {
        Log::Error(error);
        return false;
    }
    // The Scene object itself is kept and refilled, because the component index holds a reference
    // to it.
    UnloadCurrentScene();
    current->index = index;
    current->name = entry.name;
    current->settings = doc->value("settings", Json::object());
    current->roots = std::move(roots);
    // This must come before SyncLifecycle, which passes over components whose owner has no scene
    // yet.
    for (auto& root : current->roots) AssignScene(root.get(), current.get());
    NoteAdded();
    // Modules hear of the scene before its components get their first hooks. Those hooks may add
    // root objects, so the loop after this goes by index.
    for (EngineModule* m : modules) m->OnSceneLoaded(*current);
    for (size_t i = 0; i < current->roots.size(); ++i) SyncLifecycle(current->roots[i].get());
    return true;
}

void Engine::UnloadCurrentScene() {
    // Nothing to unload before the first load. A loaded scene without objects still has its index,
    // so modules are told about it; objects created without a loaded scene are torn down as well.
    if (current->roots.empty() && current->index < 0) return;
    for (EngineModule* m : modules) m->OnSceneUnloading(*current);
    // All roots are torn down before any is freed, so a hook can still reach other objects of the
    // same scene.
    for (auto& root : current->roots) TearDown(root.get());
    current->roots.clear();
}

void Engine::AssignScene(GameObject* object, Scene* scene) {
    object->scene = scene;
    for (auto& c : object->children) AssignScene(c.get(), scene);
}

// --- objects -----------------------------------------------------------------------------------

GameObject* Engine::CreateObject(const std::string& name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(name);
    GameObject* raw = object.get();
    // A child takes its parent's scene, so an object made under a service lives in the services
    // scene; without a parent it becomes a root of the current scene.
    Scene* scene = parent ? parent->scene : current.get();
    raw->scene = scene;
    raw->parent = parent;
    (parent ? parent->children : scene->roots).push_back(std::move(object));
    NoteAdded();
    return raw;
}

void Engine::Destroy(GameObject* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0) {
        // The task holds a handle, not the pointer: if the object is freed before the delay ends,
        // the handle reads null and the later call returns at once.
        Handle<GameObject> target = object;
        Scheduler::Get().Schedule(
            {}, [this, target] { Destroy(target.Get()); }, delaySeconds);
        return;
    }
    // A repeated call queues nothing, so an object's id enters the list once.
    if (object->destroyPending) return;
    object->MarkDestroyPending();
    pendingDestroys.push_back(object->Id());
    BumpStructure();  // from now on it takes no part (no hooks, no body, no layout)
}

void Engine::Destroy(Component* component) {
    if (!component || component->removePending) return;
    component->removePending = true;
    pendingDestroys.push_back(component->Id());
    BumpStructure();
}

// Takes only a root that is not already in the services scene; other input is ignored. The subtree
// changes owner without any hook, so live components stay live.
void Engine::KeepAcrossScenes(GameObject* root) {
    if (!root || root->parent || root->scene == services.get()) return;
    auto& from = root->scene->roots;
    auto it = std::find_if(from.begin(), from.end(), [root](auto& p) { return p.get() == root; });
    if (it == from.end()) return;
    services->roots.push_back(std::move(*it));
    from.erase(it);
    AssignScene(services->roots.back().get(), services.get());
    // Counted as a reorder, not an addition: members already listed now come before the rest of
    // the current scene, since services are numbered first, and the lists must be sorted again.
    NoteReordered();
}

GameObject* Engine::Instantiate(const std::string& templateName, GameObject* parent) {
    std::string error;
    SceneBuilder builder(*templates, TemplateCache::FileLabel(templateName));
    HoldLifecycle();
    std::unique_ptr<GameObject> object = builder.BuildTemplate(templateName, error);
    ReleaseLifecycle();
    if (!object) {
        Log::Error(error);
        return nullptr;
    }
    GameObject* raw = object.get();
    Scene* scene = parent ? parent->scene : current.get();
    raw->parent = parent;
    (parent ? parent->children : scene->roots).push_back(std::move(object));
    AssignScene(raw, scene);
    NoteAdded();
    // With the object in its place, hooks can use its parent and scene. Under an inactive parent
    // no created hook runs here; it waits until the object becomes active.
    SyncLifecycle(raw);
    return raw;
}

GameObject* Engine::Instantiate(const std::string& templateName, Vec3 position, GameObject* parent) {
    // The hold nests. The inner Instantiate raises the count from 1 to 2 and back to 1, so its own
    // SyncLifecycle does nothing; the release below brings it to 0 and the final call delivers the
    // hooks.
    HoldLifecycle();  // placed before its hooks run, so OnCreated sees where it stands
    GameObject* o = Instantiate(templateName, parent);
    if (o) o->SetPosition(position);
    ReleaseLifecycle();
    if (o) SyncLifecycle(o);
    return o;
}

GameObject* Engine::Clone(GameObject* original, GameObject* parent) {
    if (!original) return nullptr;
    // Written out with references inside the copy as local ids, and outside ones as live entities.
    WriteContext ctx{[original](const Entity* e) -> Json {
        // A component is judged by the object it sits on, so references to components inside the
        // copied subtree are remapped like those to objects.
        const GameObject* o = dynamic_cast<const GameObject*>(e);
        if (auto* c = dynamic_cast<const Component*>(e)) o = c->Object();
        if (o && o->IsDescendantOf(original)) return {{"ref", "e" + std::to_string(e->Id().index)}};
        return {{"entity", {e->Id().index, e->Id().generation}}};
    }};
    Json desc = SceneBuilder::Serialize(original, &ctx);
    std::string error;
    SceneBuilder builder(*templates, "clone of " + original->Path());
    HoldLifecycle();
    std::unique_ptr<GameObject> copy = builder.BuildObject(desc, error);
    ReleaseLifecycle();
    if (!copy) {
        Log::Error(error);
        return nullptr;
    }
    GameObject* raw = copy.get();
    // Without a given parent the copy becomes the last sibling of the original; the copy of a root
    // goes to the roots of the original's scene, which may be the services scene.
    GameObject* under = parent ? parent : original->parent;
    Scene* scene = under ? under->scene : original->scene;
    raw->parent = under;
    (under ? under->children : scene->roots).push_back(std::move(copy));
    AssignScene(raw, scene);
    NoteAdded();
    SyncLifecycle(raw);
    return raw;
}

GameObject* Engine::FindByPath(const std::string& path) const {
    // The current scene wins when both scenes have an object at the path, the reverse of the order
    // in which Walk visits them.
    if (GameObject* o = current->FindByPath(path)) return o;
    return services->FindByPath(path);
}

void Engine::Walk(const std::function<bool(GameObject*)>& visit) const {
    services->Walk(visit);
    current->Walk(visit);
}

std::vector<GameObject*> Engine::FindWithTag(const std::string& tag) const {
    std::vector<GameObject*> found;
    Walk([&](GameObject* o) {
        // An object that is switched off hides its whole subtree, so tagged children below it are
        // not found.
        if (!o->ActiveSelf()) return false;
        if (o->tag == tag) found.push_back(o);
        return true;
    });
    return found;
}

std::vector<Component*> Engine::FindComponents(const std::string& typeName, bool includeInactive) const {
    std::vector<Component*> found;
    Walk([&](GameObject* o) {
        if (!includeInactive && !o->ActiveSelf()) return false;
        for (auto& c : o->Components()) {
            const TypeInfo* t = Registry::Of(c.get());
            // Components already marked for removal are left out, even when inactive ones are
            // asked for.
            if (t && t->IsA(typeName) && !c->removePending) found.push_back(c.get());
        }
        return true;
    });
    return found;
}

// --- lifecycle ---------------------------------------------------------------------------------

void Engine::SyncLifecycle(Component* c) {
    // Hooks skipped during a hold are not remembered here; whoever holds must sync the object
    // after the release, or they stay undelivered until a later sync.
    if (lifecycleHold > 0 || !c->owner || !c->owner->scene || c->removePending || c->owner->destroyPending)
        return;
    // Copied now because OnCreated may free the component; the id can then still be looked up
    // without touching it.
    EntityId id = c->Id();
    if (!c->created) BumpStructure();  // just added, or waiting on an inactive object: a new part of it
    // Creation needs an active object but not an enabled component: a disabled one on an active
    // object gets OnCreated now and OnEnabled once it is enabled.
    if (!c->created && c->owner->ActiveInHierarchy()) {
        c->created = true;
        c->createdFrame = Time::frame;
        c->OnCreated();
        if (!EntityTable::Find(id)) return;
    }
    // Read again, since OnCreated may have switched the object or the component off.
    bool objectActive = c->owner->ActiveInHierarchy();
    bool want = c->created && c->enabled && objectActive && !c->removePending;
    // hookEnabled remembers which of the two hooks was delivered last, so repeated syncs do
    // nothing. It is set before the hook runs, so that a sync started inside the hook does not
    // deliver it twice.
    if (want && !c->hookEnabled) {
        c->hookEnabled = true;
        index.Enter(c);
        BumpStructure();
        c->OnEnabled();
    } else if (!want && c->hookEnabled) {
        c->hookEnabled = false;
        index.Leave(c);
        BumpStructure();
        c->OnDisabled();
    }
    // Disabling just the component, on an object that stays active, leaves its scheduled tasks
    // running.
    if (!objectActive && c->created) {
        Scheduler::Get().CancelOwnedBy(id);  // timed work ends with the object's activity
    }
}

void Engine::SyncLifecycle(GameObject* object) {
    if (lifecycleHold > 0 || !object) return;
    BumpStructure();  // an activity change, or a new subtree
    // A hook may free the object itself; the handle then reads null and both loops stop before
    // touching its lists.
    Handle<GameObject> keep = object;
    // By index: hooks may add components or children while we go.
    for (size_t i = 0; keep && i < object->components.size(); ++i) SyncLifecycle(object->components[i].get());
    for (size_t i = 0; keep && i < object->children.size(); ++i) {
        // Under an active object, a child that is switched off is passed over with its subtree, as
        // nothing in it can become live.
        GameObject* child = object->children[i].get();
        if (child->activeSelf || !object->ActiveInHierarchy()) SyncLifecycle(child);
    }
}

// A copy: the hooks run over it may add, enable or disable components.
std::vector<Component*> Engine::ActiveComponents() {
    const std::vector<Component*>& live = index.Live<Component>();
    std::vector<Component*> active;
    active.reserve(live.size());
    for (Component* c : live)
        if (!c->removePending && !c->owner->destroyPending) active.push_back(c);
    return active;
}

// A component still takes part when it is alive, enabled and not being destroyed.
static bool StillLive(Component* c) {
    return c->IsActiveAndEnabled() && !c->Object()->IsDestroyPending();
}

void Engine::RunStarts(const std::vector<Component*>& active) {
    for (Component* c : active) {
        // A component created in frame 5 gets OnStart in frame 6 at the earliest. One created
        // before the first frame has createdFrame 0 and starts in frame 1.
        if (c->started || c->createdFrame >= Time::frame || !StillLive(c) || c->removePending) continue;
        c->started = true;
        c->OnStart();
    }
}

void Engine::RunPhysicsSteps() {
    // Physics time trails game time by less than a step, and the remainder carries over. If a step
    // were 3 ticks and a frame 2, the first frame would run no step, the second would reach 3 and
    // the third 6.
    while (physicsTime + PHYSICS_STEP_TICKS <= Time::now) {
        physicsTime += PHYSICS_STEP_TICKS;
        // The list is taken anew for each step, so components enabled by one step join the next.
        // Steps come before OnStart in a frame, so a component's first step falls in a later frame
        // than its start.
        for (Component* c : ActiveComponents())
            if (c->started && StillLive(c) && !c->removePending) c->OnPhysicsStep();
        for (EngineModule* m : modules) m->OnPhysicsWorldStep();
    }
}

void Engine::RunFrame(Ticks frameTicks) {
    ++Time::frame;
    Time::now += frameTicks;
    Time::deltaTime = static_cast<float>(TicksToSeconds(frameTicks));
    Log::SetFrame(Time::frame);
    WallClock::AdvanceGameTime(TicksToSeconds(frameTicks));

    for (EngineModule* m : modules) m->OnInputPhase();
    RunPhysicsSteps();

    // Starts and updates share this one snapshot: a component enabled by a hook during either
    // waits for the next frame, while one disabled meanwhile is caught by the checks at its turn.
    std::vector<Component*> active = ActiveComponents();
    RunStarts(active);
    for (Component* c : active)
        if (c->started && StillLive(c) && !c->removePending) c->OnUpdate();

    Scheduler::Get().RunDue(Time::now);
    Tweens::Get().Run(Time::now);

    // Destroys come first, so objects already due to go are freed before a new scene is built and
    // its hooks run.
    ProcessDestroys();
    if (pendingScene >= 0) {
        int index = pendingScene;
        // Cleared before loading, so a LoadScene call made by a hook during the change survives as
        // a request for the next frame.
        pendingScene = -1;
        // A failed scene falls back to scene 0 unless it was scene 0. If that fails too, the old
        // scene is still in place and the rest of this frame completes; Quit only sets a flag.
        if (!LoadSceneNow(index) && !(index != 0 && LoadSceneNow(0))) {
            Log::Error("the home scene could not be loaded; the game cannot go on");
            Quit(1);
        }
    }
    for (EngineModule* m : modules) m->OnEndOfFrame();
}

void Engine::ProcessDestroys() {
    while (!pendingDestroys.empty()) {
        std::vector<EntityId> batch;
        // Hooks run below may ask for more destroys. These collect in the emptied list and the
        // outer loop handles them in the same frame.
        batch.swap(pendingDestroys);
        for (EntityId id : batch) {
            // Ids are looked up afresh because an earlier entry may have freed this one: with a
            // parent and then its child queued, the child is gone with the parent and its id finds
            // null.
            Entity* e = EntityTable::Find(id);
            if (auto* o = dynamic_cast<GameObject*>(e))
                DestroyNow(o);
            else if (auto* c = dynamic_cast<Component*>(e)) {
                TearDown(c);
                auto& list = c->owner->components;
                std::erase_if(list, [c](auto& p) { return p.get() == c; });
            }
        }
    }
}

void Engine::DestroyNow(GameObject* object) {
    // The hooks run while the object is still attached and its subtree whole; only afterwards is
    // it taken out of its list.
    TearDown(object);
    BumpStructure();
    auto& list = object->parent ? object->parent->children : object->scene->roots;
    auto it = std::find_if(list.begin(), list.end(), [object](auto& p) { return p.get() == object; });
    if (it != list.end()) list.erase(it);  // frees the subtree; every handle to it now reads null
}

// Delivers only the hooks that are owed: OnDisabled if OnEnabled was the last one delivered,
// OnDestroyed if OnCreated ever ran. Cancelling comes last, so tasks scheduled by these two hooks
// are dropped as well.
void Engine::TearDown(Component* c) {
    if (c->hookEnabled) {
        c->hookEnabled = false;
        index.Leave(c);
        BumpStructure();
        c->OnDisabled();
    }
    if (c->created) c->OnDestroyed();
    Scheduler::Get().CancelOwnedBy(c->Id());
}

void Engine::TearDown(GameObject* object) {
    // Set before any hook of the object runs, so that SyncLifecycle ignores its components and
    // none is enabled again halfway through. The object's own components go before its children.
    object->destroyPending = true;
    for (size_t i = 0; i < object->components.size(); ++i) TearDown(object->components[i].get());
    for (size_t i = 0; i < object->children.size(); ++i) TearDown(object->children[i].get());
    Tweens::Get().KillObject(object->Id());
}
