#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Box2dMath.h"
#include "platform/physics/Geometry.h"
#include "platform/physics/Rigidbody.h"
#include "platform/time/Time.h"

namespace {

const float STEP_SECONDS = static_cast<float>(TicksToSeconds(PHYSICS_STEP_TICKS));
constexpr int VELOCITY_ITERATIONS = 8;
constexpr int POSITION_ITERATIONS = 3;
constexpr float FRICTION = 0.4f;
// Shapes this close (world units) to what was built are the same shapes: the rounding of a pose
// written back after a step must not rebuild the fixtures every step.
constexpr float SHAPE_TOLERANCE = 1e-4f;

uint64_t Key(const GameObject* object) {
    EntityId id = object->Id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
}

struct Pose {
    Vec2 position;
    float degrees = 0;
    bool operator==(const Pose&) const = default;
};

Pose PoseOf(const GameObject* object) {
    return {object->Position().XY(), object->Rotation()};
}

// World points into the frame of a body standing at a pose: its turn worked out once, the points
// moved where they are.
struct IntoFrame {
    explicit IntoFrame(const Pose& p)
        : pose(p), c(std::cos(-p.degrees * DEG2RAD)), s(std::sin(-p.degrees * DEG2RAD)) {}
    Vec2 operator()(Vec2 p) const {
        Vec2 d = p - pose.position;
        return {c * d.x - s * d.y, s * d.x + c * d.y};
    }
    void InPlace(std::vector<Vec2>& points) const {
        for (Vec2& p : points) p = (*this)(p);
    }
    const Pose& pose;
    float c, s;
};

b2BodyType TypeOf(Rigidbody::BodyType type) {
    switch (type) {
        case Rigidbody::BodyType::Kinematic:
            return b2_kinematicBody;
        case Rigidbody::BodyType::Static:
            return b2_staticBody;
        case Rigidbody::BodyType::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

bool Near(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= SHAPE_TOLERANCE && std::fabs(a.y - b.y) <= SHAPE_TOLERANCE;
}

bool Near(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!Near(a[i], b[i])) return false;
    return true;
}

// Points closer than Box2D's tolerance would be welded by it (or make it fail); drop them first.
std::vector<Vec2> Welded(const std::vector<Vec2>& points, bool closed) {
    std::vector<Vec2> kept;
    for (Vec2 p : points)
        if (kept.empty() || Vec2::Distance(kept.back(), p) > b2_linearSlop) kept.push_back(p);
    while (closed && kept.size() > 1 && Vec2::Distance(kept.front(), kept.back()) <= b2_linearSlop)
        kept.pop_back();
    return kept;
}

// False for a piece Box2D cannot take (it would replace it with a unit box).
bool MakePolygon(const std::vector<Vec2>& piece, b2PolygonShape& shape) {
    std::vector<Vec2> points = Welded(piece, true);
    if (points.size() < 3 || points.size() > b2_maxPolygonVertices) return false;
    if (std::fabs(Geometry::SignedArea(points)) <= b2_linearSlop * b2_linearSlop) return false;
    std::vector<b2Vec2> vertices;
    for (Vec2 p : points) vertices.push_back(ToBox2d(p));
    shape.Set(vertices.data(), static_cast<int32>(vertices.size()));
    return true;
}

}  // namespace

// What one collider asks of its body, in the body's frame.
struct PhysicsShapeSpec {
    Handle<Collider> collider;
    ColliderShape shape;
    bool isTrigger = false;
    float density = 0;

    bool SameAs(const PhysicsShapeSpec& o) const {
        if (!(collider == o.collider) || shape.kind != o.shape.kind || isTrigger != o.isTrigger ||
            density != o.density || shape.morePolygons.size() != o.shape.morePolygons.size())
            return false;
        if (std::fabs(shape.radius - o.shape.radius) > SHAPE_TOLERANCE ||
            !Near(shape.center, o.shape.center) || !Near(shape.points, o.shape.points))
            return false;
        for (size_t i = 0; i < shape.morePolygons.size(); ++i)
            if (!Near(shape.morePolygons[i], o.shape.morePolygons[i])) return false;
        return true;
    }
};

// Box2D keeps a plain pointer per fixture; it points here, and the handle says whether the
// collider still exists.
struct PhysicsFixtureTag {
    Handle<Collider> collider;
};

struct PhysicsBodyRecord {
    Handle<GameObject> object;
    bool ownBody = false;  // true: driven by a Rigidbody; false: the static body of bare colliders
    Handle<Rigidbody> rigidbody;
    b2Body* body = nullptr;
    std::vector<PhysicsShapeSpec> built, wanted;
    std::vector<Handle<Collider>> colliders;  // what it carries, as the last plan found
    std::vector<std::unique_ptr<PhysicsFixtureTag>> tags;
    Pose lastPose;  // the object's pose as last written or followed
    b2Vec2 lastBodyPosition{0, 0};
    float lastBodyAngle = 0;
    float appliedMass = 0;
    bool seen = false;
    // A MovePosition under way: what the step borrowed from the body, to give back after it.
    bool moving = false;
    b2Vec2 savedVelocity{0, 0};
    float savedGravityScale = 1, savedDamping = 0;
};

namespace {

PhysicsShapeSpec SpecOf(const Collider& collider, const Pose& bodyPose, float density) {
    PhysicsShapeSpec desc;
    desc.collider = const_cast<Collider*>(&collider);
    desc.isTrigger = collider.isTrigger;
    desc.density = density;
    desc.shape = collider.WorldShape();
    IntoFrame into(bodyPose);
    desc.shape.center = into(desc.shape.center);
    into.InPlace(desc.shape.points);
    for (auto& polygon : desc.shape.morePolygons) into.InPlace(polygon);
    return desc;
}

void AddPolygonFixtures(b2Body* body, b2FixtureDef& def, const std::vector<Vec2>& outline) {
    for (const auto& piece : Geometry::DecomposeConvex(outline, b2_maxPolygonVertices)) {
        b2PolygonShape shape;
        if (!MakePolygon(piece, shape)) continue;
        def.shape = &shape;
        body->CreateFixture(&def);
    }
}

// Two-sided segments: Box2D's chains collide from one side only, and a floor must hold from both.
void AddChainFixtures(b2Body* body, b2FixtureDef& def, const std::vector<Vec2>& chain) {
    std::vector<Vec2> points = Welded(chain, false);
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        b2EdgeShape shape;
        shape.SetTwoSided(ToBox2d(points[i]), ToBox2d(points[i + 1]));
        def.shape = &shape;
        body->CreateFixture(&def);
    }
}

void AddFixtures(PhysicsBodyRecord& record, const PhysicsShapeSpec& desc) {
    auto tag = std::make_unique<PhysicsFixtureTag>();
    tag->collider = desc.collider;
    b2FixtureDef def;
    def.isSensor = desc.isTrigger;
    def.friction = FRICTION;
    def.density = desc.density;
    def.userData.pointer = reinterpret_cast<uintptr_t>(tag.get());
    const ColliderShape& s = desc.shape;
    switch (s.kind) {
        case ColliderShape::Kind::Circle:
            if (s.radius > b2_linearSlop) {
                b2CircleShape circle;
                circle.m_p = ToBox2d(s.center);
                circle.m_radius = s.radius;
                def.shape = &circle;
                record.body->CreateFixture(&def);
            }
            break;
        case ColliderShape::Kind::Polygon:
            AddPolygonFixtures(record.body, def, s.points);
            for (const auto& polygon : s.morePolygons) AddPolygonFixtures(record.body, def, polygon);
            break;
        case ColliderShape::Kind::Chain:
            AddChainFixtures(record.body, def, s.points);
            break;
    }
    record.tags.push_back(std::move(tag));
}

// Box2D gives a body the mass of its fixtures' area; a set mass rescales it (inertia with it).
void ApplyMass(b2Body* body, float mass) {
    if (body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    if (!(mass > 0)) return;
    b2MassData data;
    body->GetMassData(&data);
    data.I = data.mass > 0 ? data.I * (mass / data.mass) : 0;
    data.mass = mass;
    body->SetMassData(&data);
}

// True when the fixtures were rebuilt.
bool UpdateFixtures(PhysicsBodyRecord& record) {
    const auto& want = record.wanted;
    bool same = want.size() == record.built.size() &&
                std::equal(want.begin(), want.end(), record.built.begin(),
                           [](const PhysicsShapeSpec& a, const PhysicsShapeSpec& b) { return a.SameAs(b); });
    if (same) return false;
    for (b2Fixture* f = record.body->GetFixtureList(); f;) {
        b2Fixture* next = f->GetNext();
        record.body->DestroyFixture(f);
        f = next;
    }
    record.tags.clear();
    for (const PhysicsShapeSpec& desc : want) AddFixtures(record, desc);
    record.built = want;
    return true;
}

void ApplySettings(PhysicsBodyRecord& record, bool fixturesRebuilt) {
    Rigidbody* rb = record.rigidbody.Get();
    b2Body* body = record.body;
    if (!rb) return;
    bool massChanged = fixturesRebuilt || rb->mass != record.appliedMass;
    if (body->GetType() != TypeOf(rb->bodyType)) {
        body->SetType(TypeOf(rb->bodyType));
        massChanged = true;
    }
    if (body->IsFixedRotation() != rb->fixedRotation) {
        body->SetFixedRotation(rb->fixedRotation);
        massChanged = true;
    }
    body->SetGravityScale(rb->gravityScale);
    body->SetLinearDamping(std::max(0.0f, rb->linearDamping));
    body->SetAngularDamping(std::max(0.0f, rb->angularDamping));
    if (massChanged) ApplyMass(body, rb->mass);
    record.appliedMass = rb->mass;
}

void RememberPose(PhysicsBodyRecord& record) {
    record.lastPose = PoseOf(record.object.Get());
    record.lastBodyPosition = record.body->GetPosition();
    record.lastBodyAngle = record.body->GetAngle();
}

// A transform moved by code (or a tween, or a parent) since the last write carries its body along.
void FollowTransform(PhysicsBodyRecord& record) {
    Pose now = PoseOf(record.object.Get());
    if (now == record.lastPose) return;
    record.body->SetTransform(ToBox2d(now.position), now.degrees * DEG2RAD);
    record.body->SetAwake(true);
    RememberPose(record);
}

}  // namespace

// --- the module ------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    records.clear();  // the records point into the world
    world.reset();
}

PhysicsWorld& PhysicsWorld::Get() {
    static PhysicsWorld instance;
    return instance;
}

void PhysicsWorld::Install(Engine& e) {
    PhysicsWorld& w = Get();
    e.RemoveModule(&w);
    e.AddModule(&w);
    w.DestroyWorld();
    w.engine = &e;
}

void PhysicsWorld::Uninstall(Engine& e) {
    PhysicsWorld& w = Get();
    e.RemoveModule(&w);
    w.DestroyWorld();
    if (w.engine == &e) w.engine = nullptr;
}

void PhysicsWorld::OnSceneLoaded(Scene& scene) {
    if (Engine::Current() == engine) CreateWorld(scene);
}

void PhysicsWorld::OnSceneUnloading(Scene&) {
    DestroyWorld();
}

void PhysicsWorld::CreateWorld(const Scene& scene) {
    DestroyWorld();
    gravity = DEFAULT_GRAVITY;
    const Json& setting = scene.settings.is_object() ? scene.settings.value("gravity", Json()) : Json();
    if (setting.is_array() && setting.size() == 2 && setting[0].is_number() && setting[1].is_number())
        gravity = {setting[0].get<float>(), setting[1].get<float>()};
    else if (!setting.is_null())
        Log::Warn("scene '", scene.name, "': settings.gravity should be [x, y]; using the default");
    world = std::make_unique<b2World>(ToBox2d(gravity));
}

void PhysicsWorld::DestroyWorld() {
    records.clear();
    order.clear();
    planned = false;
    world.reset();
    gravity = DEFAULT_GRAVITY;
}

bool PhysicsWorld::EnsureWorld() {
    Engine* current = Engine::Current();
    if (!current || current != engine) return false;
    if (!world) CreateWorld(current->CurrentScene());
    return true;
}

b2World* PhysicsWorld::World() {
    return EnsureWorld() ? world.get() : nullptr;
}

void PhysicsWorld::SetGravity(Vec2 g) {
    EnsureWorld();  // made now, so that the scene's own setting does not replace this later
    gravity = g;
    if (world) world->SetGravity(ToBox2d(g));
}

Vec2 PhysicsWorld::Gravity() const {
    return gravity;
}

// --- bodies ----------------------------------------------------------------------------------

void PhysicsWorld::CreateBody(PhysicsBodyRecord& record) {
    GameObject* object = record.object.Get();
    Pose pose = PoseOf(object);
    b2BodyDef def;
    def.position = ToBox2d(pose.position);
    def.angle = pose.degrees * DEG2RAD;
    def.type = b2_staticBody;
    if (Rigidbody* rb = record.rigidbody.Get()) {
        def.type = TypeOf(rb->bodyType);
        def.linearVelocity = ToBox2d(rb->velocityWithoutBody);
        def.fixedRotation = rb->fixedRotation;
    }
    record.body = world->CreateBody(&def);
    record.appliedMass = -1;  // the first settings pass sets it
    RememberPose(record);
}

void PhysicsWorld::DestroyBody(PhysicsBodyRecord& record) {
    if (!record.body) return;
    // A body that comes back later (its object shown again) goes on as it was going.
    if (Rigidbody* rb = record.rigidbody.Get())
        rb->velocityWithoutBody = FromBox2d(record.body->GetLinearVelocity());
    world->DestroyBody(record.body);
    record.body = nullptr;
}

PhysicsBodyRecord* PhysicsWorld::RecordFor(GameObject* object, Rigidbody* rb,
                                           std::vector<PhysicsBodyRecord*>& visited) {
    auto& slot = records[Key(object)];
    if (slot && (slot->ownBody != (rb != nullptr) || (rb && slot->rigidbody.Get() != rb))) {
        DestroyBody(*slot);  // a body added, removed or replaced: start again
        slot.reset();
    }
    if (!slot) {
        slot = std::make_unique<PhysicsBodyRecord>();
        slot->object = object;
        slot->ownBody = rb != nullptr;
        slot->rigidbody = rb;
        CreateBody(*slot);
    }
    if (!slot->seen) {
        slot->seen = true;
        slot->colliders.clear();
        visited.push_back(slot.get());
    }
    return slot.get();
}

void PhysicsWorld::Visit(GameObject* object, PhysicsBodyRecord* owner, bool excluded,
                         std::vector<PhysicsBodyRecord*>& visited) {
    if (!object->ActiveSelf() || object->IsDestroyPending()) return;
    if (Rigidbody* rb = object->GetComponent<Rigidbody>()) {
        excluded = !rb->IsActiveAndEnabled();
        owner = excluded ? nullptr : RecordFor(object, rb, visited);
    }
    if (!excluded) {
        PhysicsBodyRecord* target = owner;
        for (Collider* c : object->GetComponents<Collider>()) {
            if (!c->IsActiveAndEnabled()) continue;
            if (!target) target = RecordFor(object, nullptr, visited);
            target->colliders.emplace_back(c);
        }
    }
    for (size_t i = 0; i < object->ChildCount(); ++i) Visit(object->Child(i), owner, excluded, visited);
}

// Which bodies there are and which colliders each carries follows from the scene's structure alone
// (objects, their activity, enabled components): planned again only when that changed.
void PhysicsWorld::Plan(const Engine& current) {
    for (auto& [key, record] : records) record->seen = false;
    std::vector<PhysicsBodyRecord*> visited;
    const auto& roots = current.CurrentSceneRoots();
    for (size_t i = 0; i < roots.size(); ++i) Visit(roots[i].get(), nullptr, false, visited);
    for (auto it = records.begin(); it != records.end();) {
        if (it->second->seen) {
            ++it;
            continue;
        }
        DestroyBody(*it->second);
        it = records.erase(it);
    }
    order = std::move(visited);
    plannedStructure = current.StructureVersion();
    planned = true;
}

void PhysicsWorld::Sync() {
    if (!EnsureWorld()) return;
    const Engine& current = *Engine::Current();
    if (!planned || plannedStructure != current.StructureVersion()) Plan(current);
    for (PhysicsBodyRecord* record : order) {
        Rigidbody* rb = record->rigidbody.Get();
        Pose pose = PoseOf(record->object.Get());
        record->wanted.clear();
        for (const Handle<Collider>& collider : record->colliders)
            if (const Collider* c = collider.Get())
                record->wanted.push_back(SpecOf(*c, pose, rb ? rb->density : 0));
        ApplySettings(*record, UpdateFixtures(*record));
        FollowTransform(*record);
    }
}

b2Body* PhysicsWorld::BodyOf(const Rigidbody& rb) {
    if (!EnsureWorld() || !rb.Object()) return nullptr;
    auto find = [&]() -> b2Body* {
        auto it = records.find(Key(rb.Object()));
        if (it == records.end() || it->second->rigidbody.Get() != &rb) return nullptr;
        return it->second->body;
    };
    if (b2Body* body = find()) return body;
    Sync();  // a body added since the last step gets its place in the world now
    return find();
}

Collider* PhysicsWorld::ColliderOf(b2Fixture* fixture) {
    auto* tag = reinterpret_cast<const PhysicsFixtureTag*>(fixture->GetUserData().pointer);
    return tag ? tag->collider.Get() : nullptr;
}

// --- the step --------------------------------------------------------------------------------

void PhysicsWorld::Step() {
    if (!EnsureWorld()) return;
    Sync();
    ApplyMoves();
    world->Step(STEP_SECONDS, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    FinishMoves();
    WriteBack();
}

// The move becomes this step's velocity, with gravity and damping out of the way, so that the
// body arrives where it was sent unless something stops it.
void PhysicsWorld::ApplyMoves() {
    for (PhysicsBodyRecord* record : order) {
        Rigidbody* rb = record->rigidbody.Get();
        if (!rb || !rb->pendingMove) continue;
        Vec2 target = *rb->pendingMove;
        rb->pendingMove.reset();
        b2Body* body = record->body;
        if (body->GetType() == b2_staticBody) {  // nothing moves a static body but a teleport
            GameObject* object = record->object.Get();
            object->SetPosition(Vec3(target.x, target.y, object->Position().z));
            FollowTransform(*record);
            continue;
        }
        record->moving = true;
        record->savedVelocity = body->GetLinearVelocity();
        record->savedGravityScale = body->GetGravityScale();
        record->savedDamping = body->GetLinearDamping();
        body->SetLinearVelocity((1.0f / STEP_SECONDS) * (ToBox2d(target) - body->GetPosition()));
        body->SetGravityScale(0);
        body->SetLinearDamping(0);
        body->SetAwake(true);
    }
}

void PhysicsWorld::FinishMoves() {
    for (PhysicsBodyRecord* record : order) {
        if (!record->moving) continue;
        record->moving = false;
        record->body->SetLinearVelocity(record->savedVelocity);
        record->body->SetGravityScale(record->savedGravityScale);
        record->body->SetLinearDamping(record->savedDamping);
    }
}

// Parents before children (scene order), so a child's world pose is written after its parent moved.
// Only what the body changed is written: rewriting an unchanged pose would let rounding creep in.
void PhysicsWorld::WriteBack() {
    for (PhysicsBodyRecord* record : order) {
        GameObject* object = record->object.Get();
        b2Body* body = record->body;
        if (!object || body->GetType() == b2_staticBody) continue;
        b2Vec2 p = body->GetPosition();
        if (p != record->lastBodyPosition) object->SetPosition(Vec3(p.x, p.y, object->Position().z));
        if (body->GetAngle() != record->lastBodyAngle) object->SetRotation(body->GetAngle() / DEG2RAD);
    }
    for (PhysicsBodyRecord* record : order)
        if (record->object) RememberPose(*record);
}
