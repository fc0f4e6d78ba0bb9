#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Countdown(int from) {           // parameters by value
//       for (int i = from; i > 0; --i) {
//           label->SetText(std::to_string(i));
//           co_await WaitForSeconds(1);
//       }
//   }
//   StartCoroutine(Countdown(5));
//
// Contract and timing:
// - StartCoroutine runs the sequence at once up to its first co_await.
// - WaitForSeconds(t) resumes in the sequence phase of the first frame whose game time is at
//   least start + t (after Update). NextFrame() resumes in the next frame's sequence phase.
//   WaitUntil(pred) tests pred in every sequence phase. EndOfFrame() resumes after drawing.
//   co_await on another Sequence runs it as a child and resumes when it ends.
// - A sequence belongs to its component: it is never resumed after the component is destroyed,
//   disabled objects keep their sequences paused only if the owner stops them (as the engine
//   it mimics, deactivation stops them: see Component::OnDisable handling in the runner).
// - Everything runs on the main thread.
#include "engine/Coroutine.h"
#include <functional>
#include <memory>

namespace engine {

class Component;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until, Child };

class Sequence {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        long frameRequested = 0;
        std::function<bool()> until;
        std::shared_ptr<bool> childDone;  // set when a child sequence ends
        std::shared_ptr<bool> done = std::make_shared<bool>(false);

        Sequence get_return_object() { return Sequence(co::coroutine_handle<promise_type>::from_promise(*this)); }
        co::suspend_always initial_suspend() noexcept { return {}; }
        co::suspend_always final_suspend() noexcept {
            *done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = co::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : handle_(h) {}
    Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    // Hands the coroutine to the runner.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    bool valid() const { return static_cast<bool>(handle_); }

    // co_await child: the child is started under the same owner.
    struct ChildAwaiter {
        Sequence& child;
        bool await_ready() const noexcept { return false; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() & { return ChildAwaiter{*this}; }
    ChildAwaiter operator co_await() && { return ChildAwaiter{*this}; }

private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

struct WaitForSeconds {
    double seconds;
    explicit WaitForSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() const noexcept {}
};

// Identifies a started sequence for StopCoroutine.
struct SequenceId {
    long value = 0;
    explicit operator bool() const { return value != 0; }
    bool operator==(const SequenceId&) const = default;
};

}  // namespace engine
