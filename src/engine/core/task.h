#pragma once
// Stepped tasks: C++20 coroutines that a component starts and the world resumes once per frame,
// after the delayed calls. A task runs at once up to its first co_await:
//   co_await engine::Seconds(0.1f);        game time (stops at time scale 0)
//   co_await engine::UnscaledSeconds(1);   real time
//   co_await engine::NextFrame();
//   co_await engine::Until([&] { return request.Done(); });
#include <coroutine>
#include <functional>

namespace engine {

namespace detail {
// The clock of the running world, read when a task starts waiting.
double GameTime();
double UnscaledTime();
int FrameCount();
}  // namespace detail

struct TaskWait {
    enum class Kind { none, nextFrame, seconds, unscaledSeconds, until };
    Kind kind = Kind::none;
    double resumeAt = 0;
    int frame = 0;
    std::function<bool()> condition;
};

class Task {
public:
    struct promise_type {
        TaskWait wait;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    ~Task();

    // Hands the coroutine to its new owner (the world's scheduler).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    TaskWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() {
    return {{TaskWait::Kind::nextFrame, 0, detail::FrameCount(), {}}};
}
inline detail::WaitAwaiter Seconds(double s) {
    return {{TaskWait::Kind::seconds, detail::GameTime() + s, detail::FrameCount(), {}}};
}
inline detail::WaitAwaiter UnscaledSeconds(double s) {
    return {{TaskWait::Kind::unscaledSeconds, detail::UnscaledTime() + s, detail::FrameCount(), {}}};
}
// Checked once a frame, from the next frame on.
inline detail::WaitAwaiter Until(std::function<bool()> condition) {
    return {{TaskWait::Kind::until, 0, detail::FrameCount(), std::move(condition)}};
}

}  // namespace engine
