// Routines are C++20 coroutines that carry timed sequences:
//
//   Routine Door::OpenSlowly(float seconds) {
//       co_await Wait(seconds);
//       co_await Until([this] { return unlocked; });
//       ...
//   }
//   StartRoutine(OpenSlowly(2));
//
// A routine runs at once up to its first wait; the scheduler resumes it in the frame phase of
// delayed tasks. Write routines as member functions taking arguments by value: the routine lives
// no longer than the component that started it.
#pragma once

#include <cstdint>
#include <functional>
#include "platform/core/Compat.h"

#include "platform/time/Time.h"

class Routine {
public:
    enum class WaitKind { None, UntilTick, Condition };

    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        Ticks dueTick = 0;
        std::function<bool()> condition;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(o.handle) { o.handle = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle = o.handle;
            o.handle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle;
        handle = {};
        return h;
    }

private:
    void Destroy() {
        if (handle) handle.destroy();
        handle = {};
    }
    Handle handle;
};

// Resumes on the first frame at which at least `seconds` have passed; zero means the next frame.
struct Wait {
    explicit Wait(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        Ticks d = SecondsToTicks(seconds);
        h.promise().waitKind = Routine::WaitKind::UntilTick;
        h.promise().dueTick = Time::now + (d > 0 ? d : 1);
    }
    void await_resume() const noexcept {}
};

// Continues as soon as the condition holds, tested once per frame; already true costs no frame.
struct Until {
    explicit Until(std::function<bool()> c) : condition(std::move(c)) {}
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().waitKind = Routine::WaitKind::Condition;
        h.promise().condition = std::move(condition);
    }
    void await_resume() const noexcept {}
};

struct NextFrame : Wait {
    NextFrame() : Wait(0) {}
};

// Names one started routine, so that it can be stopped. Reads as not running once it ended.
struct RoutineHandle {
    uint64_t id = 0;
    bool IsRunning() const;
    explicit operator bool() const { return IsRunning(); }
};
