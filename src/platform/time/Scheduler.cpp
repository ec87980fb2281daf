#include "platform/time/Scheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace {
int resumeDepth = 0;  // routines are only reaped when none is running
}

void Routine::promise_type::unhandled_exception() {
    Log::Error("routine: an exception left a routine; it ends");
}

bool RoutineHandle::IsRunning() const {
    return id != 0 && Scheduler::Get().IsRoutineRunning(id);
}

Scheduler& Scheduler::Get() {
    static Scheduler scheduler;
    return scheduler;
}

TaskId Scheduler::Schedule(EntityId owner, std::function<void()> fn, double delaySeconds,
                           double periodSeconds) {
    Ticks delay = std::max<Ticks>(SecondsToTicks(delaySeconds), 1);
    Ticks period = periodSeconds > 0 ? std::max<Ticks>(SecondsToTicks(periodSeconds), 1) : 0;
    TaskId id = nextId++;
    tasks.push_back({id, owner, static_cast<bool>(owner), Time::now + delay, period, std::move(fn)});
    return id;
}

void Scheduler::Cancel(TaskId id) {
    std::erase_if(tasks, [id](const Task& t) { return t.id == id; });
}

bool Scheduler::IsPending(TaskId id) const {
    return std::any_of(tasks.begin(), tasks.end(), [id](const Task& t) { return t.id == id; });
}

// An owner is gone when it was destroyed, or when it is a component whose object is inactive: timed
// work ends with its object's activity, also work scheduled while the object was already inactive.
bool Scheduler::OwnerGone(EntityId owner, bool owned) const {
    if (!owned) return false;
    Entity* entity = EntityTable::Find(owner);
    if (!entity) return true;
    auto* component = dynamic_cast<Component*>(entity);
    return component && (!component->Object() || !component->Object()->ActiveInHierarchy());
}

void Scheduler::CancelOwnedBy(EntityId owner, bool cancelTasks, bool cancelRoutines) {
    if (cancelTasks) std::erase_if(tasks, [owner](const Task& t) { return t.owned && t.owner == owner; });
    if (cancelRoutines) {
        for (auto& r : routines)
            if (r.owner == owner) r.stopped = true;
        ReapRoutines();
    }
}

void Scheduler::Clear() {
    tasks.clear();
    for (auto& r : routines) r.stopped = true;
    ReapRoutines();
}

uint64_t Scheduler::StartRoutine(EntityId owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    uint64_t id = nextId++;
    routines.push_back({id, owner, h});
    Resume(routines.size() - 1);
    ReapRoutines();
    return id;
}

void Scheduler::StopRoutine(uint64_t id) {
    for (auto& r : routines)
        if (r.id == id) r.stopped = true;
    ReapRoutines();
}

bool Scheduler::IsRoutineRunning(uint64_t id) const {
    for (auto& r : routines)
        if (r.id == id) return !r.stopped;
    return false;
}

void Scheduler::Resume(size_t index) {
    routines[index].running = true;
    routines[index].handle.promise().waitKind = Routine::WaitKind::None;
    ++resumeDepth;
    Routine::Handle h = routines[index].handle;
    h.resume();  // may start further routines, so `routines` can grow here
    --resumeDepth;
    routines[index].running = false;
    if (h.done()) routines[index].stopped = true;
}

void Scheduler::ReapRoutines() {
    if (resumeDepth > 0) return;
    std::erase_if(routines, [](RoutineSlot& r) {
        if (!r.stopped || r.running) return false;
        r.handle.destroy();
        return true;
    });
}

void Scheduler::RunDue(Ticks now) {
    // Tasks that are due, in due order (then in the order they were scheduled).
    std::vector<std::pair<Ticks, TaskId>> due;
    for (auto& t : tasks)
        if (t.due <= now) due.emplace_back(t.due, t.id);
    std::sort(due.begin(), due.end());
    for (auto& [when, id] : due) {
        auto it = std::find_if(tasks.begin(), tasks.end(), [id = id](const Task& t) { return t.id == id; });
        if (it == tasks.end()) continue;  // cancelled by an earlier task
        if (OwnerGone(it->owner, it->owned)) {
            tasks.erase(it);
            continue;
        }
        std::function<void()> fn = it->fn;
        if (it->period > 0)
            it->due += it->period;  // at most once per frame, next due = last due + period
        else
            tasks.erase(it);
        fn();
    }

    // Routines whose wait is over; routines started during this phase wait for the next frame.
    size_t count = routines.size();
    ++resumeDepth;  // conditions may stop routines: keep the list in place while walking it
    for (size_t i = 0; i < count && i < routines.size(); ++i) {
        RoutineSlot& r = routines[i];
        if (r.stopped || r.running) continue;
        if (OwnerGone(r.owner, static_cast<bool>(r.owner))) {
            r.stopped = true;
            continue;
        }
        auto& p = r.handle.promise();
        bool ready = p.waitKind == Routine::WaitKind::None ||
                     (p.waitKind == Routine::WaitKind::UntilTick && p.dueTick <= now) ||
                     (p.waitKind == Routine::WaitKind::Condition && p.condition && p.condition());
        if (ready) Resume(i);
    }
    --resumeDepth;
    ReapRoutines();
}
