// Tweens animate a value of an object over a duration (or at a speed) with an easing curve.
//
//   DoMove(door, {2, 0, 0}, 0.5f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([] { ... });
//   DoFloat(owner, [&] { return volume; }, [&](float v) { volume = v; }, 0, 1.5f);
//
// The start value is read when the delay is over, so a tween started while something else still
// moves the value starts from wherever it is then. Every tween belongs to an object and a target
// channel ("position", "scale", ...); stopping them (by object, or by object and channel) leaves the
// value where it is and calls no completion. A tween whose object is destroyed simply ends.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/core/Math.h"
#include "platform/time/Easing.h"
#include "platform/time/Time.h"

class GameObject;
using TweenId = uint64_t;
using TweenValue = std::array<float, 4>;

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId i) : id(i) {}
    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    // The duration given was a speed in units per second; the duration follows from the distance.
    Tween& SetSpeedBased();
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    void Kill();
    bool IsActive() const;
    TweenId Id() const { return id; }

private:
    TweenId id = 0;
};

struct TweenSpec {
    EntityId object;
    std::string channel;
    int dims = 1;
    std::function<TweenValue()> get;
    std::function<void(const TweenValue&)> set;
    TweenValue to{};
    float duration = 0;  // or a speed, when speed-based
};

class Tweens {
public:
    static Tweens& Get();
    Tween Start(TweenSpec desc);
    // A path through waypoints at a constant speed (units per second); `onWaypoint(i)` as each is reached.
    Tween StartPath(GameObject* object, std::vector<Vec3> waypoints, float speed,
                    std::function<void(int)> onWaypoint);
    void Kill(TweenId id);
    void KillObject(EntityId object);
    void KillTarget(EntityId object, const std::string& channel);
    bool IsActive(TweenId id) const;
    size_t Count() const { return tweens.size(); }
    void Run(Ticks now);
    void Clear() { tweens.clear(); }

private:
    friend class Tween;
    struct Data {
        TweenId id;
        TweenSpec desc;
        Ticks created = 0;
        Ticks delay = 0;
        Ticks duration = 0;
        bool speedBased = false;
        Ease ease = DEFAULT_EASE;
        bool started = false;
        bool dead = false;
        TweenValue from{};
        std::function<void()> onUpdate, onComplete;
        // paths
        std::vector<Vec3> waypoints;
        std::function<void(int)> onWaypoint;
        int waypointsReached = 0;
    };
    Data* Find(TweenId id);
    void Begin(Data& d);
    void Apply(Data& d, float progress);

    std::vector<Data> tweens;
    TweenId nextId = 1;
};

// --- the transform targets -----------------------------------------------------------------------
Tween DoMove(GameObject* object, Vec3 to, float duration);
Tween DoMoveX(GameObject* object, float to, float duration);
Tween DoMoveY(GameObject* object, float to, float duration);
Tween DoLocalMove(GameObject* object, Vec3 to, float duration);
Tween DoScale(GameObject* object, Vec3 to, float duration);
Tween DoScale(GameObject* object, float to, float duration);
Tween DoRotate(GameObject* object, float toDegrees, float duration);
Tween DoPath(GameObject* object, std::vector<Vec3> waypoints, float speed,
             std::function<void(int)> onWaypoint = {});
// Any float, 2D vector or colour, owned by an object, through a getter and a setter. The getter and
// setter should capture handles: they are called only while the owner lives, but the value's holder
// may be a component of it that goes first.
Tween DoFloat(GameObject* owner, std::function<float()> get, std::function<void(float)> set, float to,
              float duration, const std::string& channel = "float");
Tween DoVector2(GameObject* owner, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to,
                float duration, const std::string& channel);
Tween DoColorValue(GameObject* owner, std::function<Color()> get, std::function<void(Color)> set, Color to,
                   float duration, const std::string& channel = "color");
