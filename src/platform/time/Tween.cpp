/*
 * Moves values towards a target over game time through getter and setter pairs. The Do functions
 * wrap a property in such a pair and pass it to Start, which only records it. Run later waits out
 * the delay, has Begin read the starting value once and Apply write the current one, then calls
 * the callbacks. A Tween holds just an id that is looked up on each call, so its methods do
 * nothing once the record has ended. Stopping a tween only marks its record; Run removes the
 * marked ones at its end.
 */
#include "platform/time/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

Tweens& Tweens::Get() {
    static Tweens tweens;
    return tweens;
}

// The pointer leads into the vector, so it holds only until the next Start, which may move the
// records. Ended tweens count as missing, and id 0 of a default Tween matches nothing because ids
// begin at 1.
Tweens::Data* Tweens::Find(TweenId id) {
    for (auto& d : tweens)
        if (d.id == id && !d.dead) return &d;
    return nullptr;
}

Tween Tweens::Start(TweenSpec desc) {
    Data d;
    d.id = nextId++;
    d.desc = std::move(desc);
    d.created = Time::now;
    // For a speed-based tween this number has no meaning yet; Begin replaces it once the distance
    // is known.
    d.duration = SecondsToTicks(d.desc.duration);
    tweens.push_back(std::move(d));
    return Tween(tweens.back().id);
}

Tween Tweens::StartPath(GameObject* object, std::vector<Vec3> waypoints, float speed,
                        std::function<void(int)> onWaypoint) {
    Handle<GameObject> target = object;
    TweenSpec desc{object->Id(), "position", 3,
                   [target] {
                       Vec3 p = target ? target->Position() : Vec3{};
                       return TweenValue{p.x, p.y, p.z, 0};
                   },
                   [target](const TweenValue& v) {
                       if (target) target->SetPosition({v[0], v[1], v[2]});
                   }};
    // The speed travels in the duration field until Begin divides the path length by it.
    desc.duration = speed;
    Tween t = Start(std::move(desc));
    // Cannot be null, as the record was added just now; the pointer is used before another Start
    // could move it.
    Data* d = Find(t.Id());
    d->speedBased = true;
    // With a curve other than linear the object would not keep a constant speed along the path.
    d->ease = Ease::Linear;
    d->waypoints = std::move(waypoints);
    d->onWaypoint = std::move(onWaypoint);
    return t;
}

void Tweens::Kill(TweenId id) {
    // Marked rather than erased, because Run may be in the middle of its pass and erasing would
    // shift the other records.
    if (Data* d = Find(id)) d->dead = true;
}

void Tweens::KillObject(EntityId object) {
    for (auto& d : tweens)
        if (d.desc.object == object) d.dead = true;
}

// The channel must match exactly: stopping "position" ends DoMove and DoPath tweens but leaves
// "position.x" from DoMoveX running.
void Tweens::KillTarget(EntityId object, const std::string& channel) {
    for (auto& d : tweens)
        if (d.desc.object == object && d.desc.channel == channel) d.dead = true;
}

bool Tweens::IsActive(TweenId id) const {
    return std::any_of(tweens.begin(), tweens.end(), [id](const Data& d) { return d.id == id && !d.dead; });
}

namespace {
float PathLength(const Vec3& from, const std::vector<Vec3>& points) {
    float length = 0;
    Vec3 at = from;
    for (const Vec3& p : points) {
        length += Vec3::Distance(at, p);
        at = p;
    }
    return length;
}

// Only the first `dims` components count; the rest are padding.
float Distance(const std::array<float, 4>& a, const std::array<float, 4>& b, int dims) {
    float sum = 0;
    for (int i = 0; i < dims; ++i) sum += (a[i] - b[i]) * (a[i] - b[i]);
    return std::sqrt(sum);
}
}  // namespace

// Called once, on the first Run after the delay, so speed and distance are settled here. A
// distance of 6 at speed 3 takes 2 s, or 1200 ticks; a speed of zero or less gives duration 0,
// which finishes in the same frame.
void Tweens::Begin(Data& d) {
    d.started = true;
    d.from = d.desc.get();
    if (!d.speedBased) return;
    float distance = d.waypoints.empty() ? Distance(d.from, d.desc.to, d.desc.dims)
                                         : PathLength({d.from[0], d.from[1], d.from[2]}, d.waypoints);
    float speed = d.desc.duration;
    d.duration = speed > 0 ? SecondsToTicks(distance / speed) : 0;
}

void Tweens::Apply(Data& d, float progress) {
    float eased = Evaluate(d.ease, progress);
    if (d.waypoints.empty()) {
        TweenValue v = d.from;
        // From 2 to 10 with eased 0.25 gives 4. The eased value is not clamped, so a curve that
        // overshoots carries the value past its target for a while.
        for (int i = 0; i < d.desc.dims; ++i) v[i] = d.from[i] + (d.desc.to[i] - d.from[i]) * eased;
        if (progress >= 1) v = d.desc.to;  // land exactly, whatever the curve's rounding
        d.desc.set(v);
        return;
    }
    // Along the path: find the leg that holds this distance, and announce each waypoint passed.
    Vec3 start{d.from[0], d.from[1], d.from[2]};
    float travelled = eased * PathLength(start, d.waypoints);
    Vec3 at = start, position = d.waypoints.back();
    int reached = static_cast<int>(d.waypoints.size());
    for (size_t i = 0; i < d.waypoints.size(); ++i) {
        float leg = Vec3::Distance(at, d.waypoints[i]);
        // With legs of 3 and 5 and eased 0.5, 4 units are travelled: the first leg uses up 3, and
        // the remaining 1 lies 0.2 along the second, so one waypoint is reached. At progress 1 no
        // leg may match, which leaves the position exactly on the last waypoint and all of them
        // reached.
        if (travelled < leg && progress < 1) {
            position = Vec3::Lerp(at, d.waypoints[i], leg > 0 ? travelled / leg : 1);
            reached = static_cast<int>(i);
            break;
        }
        travelled -= leg;
        at = d.waypoints[i];
    }
    d.desc.set({position.x, position.y, position.z, 0});
    TweenId id = d.id;
    auto onWaypoint = d.onWaypoint;
    // A single frame can pass several waypoints: with 1 announced and 3 reached, indices 1 and 2
    // follow in order. The count never goes down, so a curve that swings back announces none
    // twice.
    for (int i = d.waypointsReached; i < reached; ++i) {
        d.waypointsReached = i + 1;
        if (onWaypoint) onWaypoint(i);
        if (!Find(id)) return;  // the callback stopped this tween
    }
}

void Tweens::Run(Ticks now) {
    // By id: callbacks may start tweens (which grows the list) or stop them.
    std::vector<TweenId> ids;
    // A tween started by a callback is not in this list and first moves in the next Run.
    for (auto& d : tweens) ids.push_back(d.id);
    for (TweenId id : ids) {
        Data* d = Find(id);
        if (!d) continue;
        // A tween without an owner skips this test and runs until it completes or is stopped.
        if (d->desc.object && !EntityTable::Find(d->desc.object)) {
            d->dead = true;
            continue;
        }
        Ticks elapsed = now - d->created;
        if (elapsed < d->delay) continue;
        // Must come before the progress is computed, since it may set the duration.
        if (!d->started) Begin(*d);
        // With a delay of 120 ticks and a duration of 300, 270 ticks after creation give 0.5. A
        // zero duration counts as complete at once.
        float progress =
            d->duration > 0 ? std::min(1.0f, static_cast<float>(elapsed - d->delay) / d->duration) : 1.0f;
        Apply(*d, progress);
        // The setter or a waypoint callback may have stopped this tween or moved the records, so
        // the old pointer cannot be used again.
        if (!(d = Find(id))) continue;
        // Called through a copy, because the stored function may move or be replaced while it
        // runs.
        if (auto onUpdate = d->onUpdate) {
            onUpdate();
            if (!(d = Find(id))) continue;
        }
        if (progress >= 1) {
            // Marked before the callback, so that IsActive is already false inside it and the
            // record need not be touched afterwards.
            d->dead = true;
            if (auto onComplete = d->onComplete) onComplete();
        }
    }
    std::erase_if(tweens, [](const Data& d) { return d.dead; });
}

// --- the fluent handle ---------------------------------------------------------------------------

Tween& Tween::SetDelay(float seconds) {
    // The delay counts from the tween's creation, not from this call.
    if (auto* d = Tweens::Get().Find(id)) d->delay = SecondsToTicks(seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (auto* d = Tweens::Get().Find(id)) d->ease = ease;
    return *this;
}
Tween& Tween::SetSpeedBased() {
    // Has an effect only before Begin has run, as the duration is worked out there.
    if (auto* d = Tweens::Get().Find(id)) d->speedBased = true;
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto* d = Tweens::Get().Find(id)) d->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto* d = Tweens::Get().Find(id)) d->onComplete = std::move(fn);
    return *this;
}
void Tween::Kill() {
    Tweens::Get().Kill(id);
}
bool Tween::IsActive() const {
    return Tweens::Get().IsActive(id);
}

// --- transform targets -----------------------------------------------------------------------------

namespace {
// The object must not be null here, as its id is read at once. Later access goes through the
// handle, which is tested before each use.
Tween VectorTween(GameObject* o, const char* channel, Vec3 to, float duration, Vec3 (*get)(GameObject*),
                  void (*set)(GameObject*, Vec3)) {
    Handle<GameObject> h = o;
    return Tweens::Get().Start({o->Id(),
                                channel,
                                3,
                                [h, get] {
                                    Vec3 v = h ? get(h.Get()) : Vec3{};
                                    return TweenValue{v.x, v.y, v.z, 0};
                                },
                                [h, set](const TweenValue& v) {
                                    if (h) set(h.Get(), {v[0], v[1], v[2]});
                                },
                                {to.x, to.y, to.z, 0},
                                duration});
}
}  // namespace

Tween DoMove(GameObject* o, Vec3 to, float duration) {
    return VectorTween(
        o, "position", to, duration, [](GameObject* g) { return g->Position(); },
        [](GameObject* g, Vec3 v) { g->SetPosition(v); });
}

// Has its own channel, so stopping "position" does not stop it.
Tween DoLocalMove(GameObject* o, Vec3 to, float duration) {
    return VectorTween(
        o, "localPosition", to, duration, [](GameObject* g) { return g->localPosition; },
        [](GameObject* g, Vec3 v) { g->localPosition = v; });
}

Tween DoScale(GameObject* o, Vec3 to, float duration) {
    return VectorTween(
        o, "scale", to, duration, [](GameObject* g) { return g->localScale; },
        [](GameObject* g, Vec3 v) { g->localScale = v; });
}

Tween DoScale(GameObject* o, float to, float duration) {
    return DoScale(o, Vec3{to, to, to}, duration);
}

Tween DoMoveX(GameObject* o, float to, float duration) {
    Handle<GameObject> h = o;
    return DoFloat(
        o, [h] { return h ? h->Position().x : 0.0f; },
        [h](float x) {
            if (h) {
                // The position is read afresh each frame and only x replaced, so DoMoveX and
                // DoMoveY can run together on one object.
                Vec3 p = h->Position();
                p.x = x;
                h->SetPosition(p);
            }
        },
        to, duration, "position.x");
}

Tween DoMoveY(GameObject* o, float to, float duration) {
    Handle<GameObject> h = o;
    return DoFloat(
        o, [h] { return h ? h->Position().y : 0.0f; },
        [h](float y) {
            if (h) {
                Vec3 p = h->Position();
                p.y = y;
                h->SetPosition(p);
            }
        },
        to, duration, "position.y");
}

// Degrees are interpolated as a plain number, without taking the shorter way round: from 350 to 10
// the object turns back through 180.
Tween DoRotate(GameObject* o, float toDegrees, float duration) {
    Handle<GameObject> h = o;
    return DoFloat(
        o, [h] { return h ? h->localRotation : 0.0f; },
        [h](float r) {
            if (h) h->localRotation = r;
        },
        toDegrees, duration, "rotation");
}

Tween DoPath(GameObject* o, std::vector<Vec3> waypoints, float speed, std::function<void(int)> onWaypoint) {
    return Tweens::Get().StartPath(o, std::move(waypoints), speed, std::move(onWaypoint));
}

Tween DoFloat(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
              float duration, const std::string& channel) {
    // Without an owner the id is empty, so no object's end stops the tween.
    return Tweens::Get().Start({owner ? owner->Id() : EntityId{},
                                channel,
                                1,
                                [get] {
                                    return TweenValue{get(), 0, 0, 0};
                                },
                                [set](const TweenValue& v) { set(v[0]); },
                                {to, 0, 0, 0},
                                duration});
}

Tween DoVector2(GameObject* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                float duration, const std::string& channel) {
    // Two dimensions also set the distance when speed-based: from (0, 0) to (3, 4) is 5 units.
    return Tweens::Get().Start({owner ? owner->Id() : EntityId{},
                                channel,
                                2,
                                [get] {
                                    Vec2 v = get();
                                    return TweenValue{v.x, v.y, 0, 0};
                                },
                                [set](const TweenValue& v) {
                                    set({v[0], v[1]});
                                },
                                {to.x, to.y, 0, 0},
                                duration});
}

Tween DoColorValue(GameObject* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                   float duration, const std::string& channel) {
    // Alpha is blended like the other three components, and counts in the distance of a
    // speed-based tween.
    return Tweens::Get().Start({owner ? owner->Id() : EntityId{},
                                channel,
                                4,
                                [get] {
                                    Color c = get();
                                    return TweenValue{c.r, c.g, c.b, c.a};
                                },
                                [set](const TweenValue& v) {
                                    set({v[0], v[1], v[2], v[3]});
                                },
                                {to.r, to.g, to.b, to.a},
                                duration});
}
