// The Box2D world of the current scene, kept in step with the scene's colliders and bodies.
//
// Install(engine) once (the backend does): the world is made when a scene loads (or on first use,
// for a scene built in code) with the scene settings' "gravity" ([x, y], default (0, -9.81)), and
// goes with the scene. Each 0.02 s physics step, after the components' physics-step hooks:
//   1. sync: every active object with an enabled Rigidbody has a body carrying its colliders and
//      those of its children without a body of their own; every other collider becomes a static
//      body of its object. New, removed or changed colliders (shape, scale, trigger flag) rebuild
//      the body's fixtures; a transform that moved since the pose last written moves the body.
//      Which bodies carry which colliders is worked out again only after the scene's structure
//      changed (Engine::StructureVersion), not at every sync.
//   2. pending MovePosition calls become a velocity for this one step;
//   3. the world steps;
//   4. the pose of each moving body is written back to its object (parents before children).
// Queries (ray casts, overlaps) sync first, so they see what the scene holds right now.
//
// Polygons are decomposed into convex pieces (Geometry::DecomposeConvex), so concave outlines
// collide as drawn; edge chains become two-sided segments, so they stop bodies from either side.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

class b2World;
class b2Body;
class b2Fixture;
class Rigidbody;
struct PhysicsBodyRecord;

class PhysicsWorld : public EngineModule {
public:
    static constexpr Vec2 DEFAULT_GRAVITY{0, -9.81f};

    static void Install(Engine& engine);
    static void Uninstall(Engine& engine);
    static PhysicsWorld& Get();

    // The current world's gravity; the next scene starts again from its own setting.
    void SetGravity(Vec2 gravity);
    Vec2 Gravity() const;

    // Brings the world up to date with the scene (step 1 above).
    void Sync();
    // One physics step of 0.02 s.
    void Step();

    // Null while no world exists (not installed in the running engine).
    b2World* World();
    // The body of an enabled Rigidbody on an active object; null otherwise.
    b2Body* BodyOf(const Rigidbody& rigidbody);
    // The collider a fixture mirrors (null for a fixture that is not ours, or a gone collider).
    static Collider* ColliderOf(b2Fixture* fixture);

    // --- engine phases ---
    void OnPhysicsWorldStep() override { Step(); }
    void OnSceneLoaded(Scene& scene) override;
    void OnSceneUnloading(Scene& scene) override;

    ~PhysicsWorld() override;

private:
    PhysicsWorld();
    bool EnsureWorld();
    void CreateWorld(const Scene& scene);
    void DestroyWorld();
    void Visit(GameObject* object, PhysicsBodyRecord* owner, bool excluded,
               std::vector<PhysicsBodyRecord*>& visited);
    PhysicsBodyRecord* RecordFor(GameObject* object, Rigidbody* rigidbody,
                                 std::vector<PhysicsBodyRecord*>& visited);
    void Plan(const Engine& current);
    void CreateBody(PhysicsBodyRecord& record);
    void DestroyBody(PhysicsBodyRecord& record);
    void ApplyMoves();
    void FinishMoves();
    void WriteBack();

    std::unique_ptr<b2World> world;
    const Engine* engine = nullptr;  // the engine installed into; compared, never followed
    Vec2 gravity = DEFAULT_GRAVITY;
    std::map<uint64_t, std::unique_ptr<PhysicsBodyRecord>> records;  // by object id
    std::vector<PhysicsBodyRecord*> order;                           // scene order, parents first
    bool planned = false;
    uint64_t plannedStructure = 0;  // the engine's structure version the plan was made for
};
