#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Coroutine.h"
#include "platform/core/Ref.h"

namespace zt {

class Time;
class GameObject;

// What a routine may wait for. Every wait lasts at least until the next frame.
struct Wait {
    float seconds; // scaled game time: stands still while the game is paused
};
struct WaitRealtime {
    float seconds; // real time: runs on while the game is paused
};
struct NextFrame {};

using RoutineId = std::uint64_t;

// A timed routine: a coroutine that runs across frames on its component's object.
//   Routine Gun::Reload() { ...; co_await Wait{reloadTime - 0.25f}; ... }
//   StartRoutine(Reload());
// It does nothing until started; the runtime owns it from then on.
class Routine {
public:
    struct promise_type {
        enum class WaitKind { None, Scaled, Real, Frame };
        WaitKind kind = WaitKind::None;
        double until = 0.0;
        std::uint64_t suspendedFrame = 0;
        const Time* clock = nullptr;

        Routine get_return_object() { return Routine{std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }

        struct Awaiter {
            promise_type* p;
            WaitKind kind;
            double seconds;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<promise_type>) const noexcept { p->arm(kind, seconds); }
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(Wait w) { return Awaiter{this, WaitKind::Scaled, w.seconds}; }
        Awaiter await_transform(WaitRealtime w) { return Awaiter{this, WaitKind::Real, w.seconds}; }
        Awaiter await_transform(NextFrame) { return Awaiter{this, WaitKind::Frame, 0.0}; }

        void arm(WaitKind k, double seconds);
        bool due() const;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Runs routines and delayed calls for one engine. Entries are owned by a game object: a
// routine stops for good when its object is deactivated or destroyed; a delayed call is
// dropped when its owner is destroyed.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. A routine started by a component
    // (`startedBy`) also stops when that component is destroyed: its frame refers to it.
    RoutineId start(GameObject& owner, Routine routine, const Object* startedBy = nullptr);
    void stop(RoutineId id);
    // Stops every routine whose object is `root` or lies below it.
    void stopUnder(const GameObject& root);

    // Calls fn after `seconds` of scaled (or real) time, unless `owner` is destroyed first.
    RoutineId callLater(const Object& owner, double seconds, std::function<void()> fn, bool realtime = false);
    void cancelCalls(const Object& owner);
    void cancelCall(RoutineId id);

    // Frame phase: resumes routines whose wait is over, then runs the due delayed calls,
    // each in the order they were started.
    void runDue();
    void clear();

    std::size_t runningRoutines() const;
    std::size_t pendingCalls() const { return calls_.size(); }

private:
    struct Entry {
        RoutineId id;
        Ref<GameObject> owner;
        Routine::Handle handle;
        bool cancelled = false;
        RefBase startedBy; // checked only when set
        bool bound = false;
    };
    struct Call {
        RoutineId id;
        RefBase owner;
        double at;
        bool realtime;
        std::function<void()> fn;
    };
    void resume(std::size_t index);
    void sweep();

    const Time& clock_;
    std::vector<Entry> entries_;
    std::vector<Call> calls_;
    RoutineId nextId_ = 0;
    RoutineId running_ = 0;
    int depth_ = 0;
};

} // namespace zt
