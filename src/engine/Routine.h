#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Coroutine.h"
#include "engine/Pool.h"

namespace engine {

class Component;

enum class WaitKind { NONE, SECONDS, NEXT_FRAME, END_OF_FRAME, FIXED_STEP, UNTIL, ROUTINE };

struct RoutineState;

// What a suspended routine waits for. Awaitables only fill this in; the scheduler resumes.
struct Wait {
  WaitKind kind = WaitKind::NONE;
  double seconds = 0;    // SECONDS: requested length
  double wakeTime = 0;   // SECONDS: scaled time at which it is due
  std::uint64_t issuedFrame = 0;
  std::uint64_t issuedTick = 0;
  std::function<bool()> until;
  std::shared_ptr<RoutineState> other;  // ROUTINE
  bool child = false;                   // ROUTINE: `other` was started by this wait and is cancelled with it
};

struct RoutineState {
  Wait wait;
  bool done = false;
  bool cancelled = false;
  // A child's failure waits here for its parent's co_await; a routine without a parent never keeps one.
  std::exception_ptr exception;
  Component* owner = nullptr;
  bool hasParent = false;
};

// A routine body: a coroutine that `co_await`s Seconds, NextFrame, EndOfFrame, FixedStep, Until,
// another Routine (started as a child of the same owner) or a RoutineHandle. Move-only owner of
// its frame until handed to Component::StartRoutine; destroying the frame is the cancellation.
class Routine {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct promise_type {
    std::shared_ptr<RoutineState> state = std::allocate_shared<RoutineState>(PoolAllocator<RoutineState>());

    // Routines start and end by the hundred a second: their frames are pooled.
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { PoolFree(frame, size); }

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() { state->done = true; }
    void unhandled_exception() {
      state->exception = std::current_exception();
      state->done = true;
    }

    // Routines and handles of any value category go to the overloads below.
    template <class Awaitable>
      requires(!std::is_same_v<std::remove_cvref_t<Awaitable>, Routine> &&
               !std::is_same_v<std::remove_cvref_t<Awaitable>, class RoutineHandle>)
    Awaitable&& await_transform(Awaitable&& awaitable) {
      return std::forward<Awaitable>(awaitable);
    }
    struct ChildAwaiter;
    ChildAwaiter await_transform(Routine&& child);
    ChildAwaiter await_transform(const class RoutineHandle& handle);
  };

  Routine() = default;
  explicit Routine(Handle handle) : handle_(handle) {}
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

  [[nodiscard]] Handle Release() { return std::exchange(handle_, {}); }
  [[nodiscard]] bool Valid() const { return static_cast<bool>(handle_); }

 private:
  Handle handle_;
};

// A started routine, to stop it or wait for it. Copyable; does not own the frame.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  // Finished, failed or cancelled.
  [[nodiscard]] bool done() const { return !state_ || state_->done || state_->cancelled; }
  [[nodiscard]] const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

// Awaitables. Each records its wait in the suspending routine's state.
class Seconds {
 public:
  explicit Seconds(double seconds) : seconds_(seconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    Wait& w = h.promise().state->wait;
    w.kind = WaitKind::SECONDS;
    w.seconds = seconds_;
  }
  void await_resume() const noexcept {}

 private:
  double seconds_;
};

class KindAwaiter {
 public:
  explicit KindAwaiter(WaitKind kind) : kind_(kind) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().state->wait.kind = kind_; }
  void await_resume() const noexcept {}

 private:
  WaitKind kind_;
};

[[nodiscard]] inline KindAwaiter NextFrame() { return KindAwaiter(WaitKind::NEXT_FRAME); }
[[nodiscard]] inline KindAwaiter EndOfFrame() { return KindAwaiter(WaitKind::END_OF_FRAME); }
[[nodiscard]] inline KindAwaiter FixedStep() { return KindAwaiter(WaitKind::FIXED_STEP); }

// Waits until `predicate` holds; checked once a frame with the time-based waits.
class Until {
 public:
  explicit Until(std::function<bool()> predicate) : predicate_(std::move(predicate)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) {
    Wait& w = h.promise().state->wait;
    w.kind = WaitKind::UNTIL;
    w.until = std::move(predicate_);
  }
  void await_resume() const noexcept {}

 private:
  std::function<bool()> predicate_;
};

// Waits for another routine. For a child (a Routine awaited in place) the child's exception
// rethrows here, in the parent. A routine cancelled while it runs starts no child and is never
// resumed: it stays suspended here until the scheduler destroys its frame.
struct Routine::promise_type::ChildAwaiter {
  ChildAwaiter(std::shared_ptr<RoutineState> other, bool child) : other_(std::move(other)), child_(child) {}
  [[nodiscard]] static ChildAwaiter Cancelled() {
    ChildAwaiter awaiter(nullptr, true);
    awaiter.cancelled_ = true;
    return awaiter;
  }
  bool await_ready() const noexcept { return !cancelled_ && (!other_ || other_->done || other_->cancelled); }
  void await_suspend(Routine::Handle h) {
    if (cancelled_) return;
    Wait& w = h.promise().state->wait;
    w.kind = WaitKind::ROUTINE;
    w.other = other_;
    w.child = child_;
  }
  void await_resume() {
    if (child_ && other_ && other_->exception) std::rethrow_exception(std::exchange(other_->exception, nullptr));
  }

 private:
  std::shared_ptr<RoutineState> other_;
  bool child_;
  bool cancelled_ = false;
};

}  // namespace engine
