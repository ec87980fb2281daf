// Delayed tasks, repeating calls and routines, run in the frame phase after the every-frame hooks.
// Each belongs to an owner (a component, by id); the engine drops them all when the owner is
// destroyed or its object deactivated. Ownerless tasks belong to the engine itself.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Entity.h"
#include "platform/time/Routine.h"
#include "platform/time/Time.h"

using TaskId = uint64_t;

class Scheduler {
public:
    static Scheduler& Get();

    // Runs at the earliest on the next frame, on the first frame at which the delay has passed.
    TaskId Schedule(EntityId owner, std::function<void()> task, double delaySeconds,
                    double periodSeconds = 0);
    void Cancel(TaskId id);
    // True while the task is waiting to run (false once it ran, was cancelled or dropped).
    bool IsPending(TaskId id) const;
    uint64_t StartRoutine(EntityId owner, Routine routine);
    void StopRoutine(uint64_t id);
    bool IsRoutineRunning(uint64_t id) const;

    // Drops every task and routine of an owner (destroyed or deactivated).
    void CancelOwnedBy(EntityId owner, bool tasks = true, bool routines = true);
    void Clear();

    // The frame phase: due tasks in due order, then the routines whose wait is over.
    void RunDue(Ticks now);
    size_t PendingTasks() const { return tasks.size(); }
    size_t LiveRoutines() const { return routines.size(); }

private:
    struct Task {
        TaskId id;
        EntityId owner;
        bool owned;
        Ticks due;
        Ticks period;
        std::function<void()> fn;
    };
    struct RoutineSlot {
        uint64_t id;
        EntityId owner;
        Routine::Handle handle;
        bool stopped = false;
        bool running = false;
    };

    void Resume(size_t slotIndex);
    void ReapRoutines();
    bool OwnerGone(EntityId owner, bool owned) const;

    std::vector<Task> tasks;
    std::vector<RoutineSlot> routines;
    uint64_t nextId = 1;
};
