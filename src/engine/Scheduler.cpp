#include "engine/Scheduler.h"

#include <limits>
#include <string>

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
  // A nested routine belongs to the same owner and starts at once, like StartRoutine. A parent
  // cancelled in its own step (its object closed, say) has no owner left to give it: the child's
  // frame goes unrun, now, with whatever it was handed.
  if (state->cancelled) {
    Routine unstarted = std::move(child);
    return ChildAwaiter::Cancelled();
  }
  RoutineHandle handle = Engine::Get().scheduler().Start(state->owner, std::move(child), true);
  return ChildAwaiter(handle.state(), true);
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(const RoutineHandle& handle) {
  return ChildAwaiter(handle.state(), false);
}

namespace {
std::string Describe(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}
}  // namespace

Scheduler::~Scheduler() { DestroyAll(); }

void Scheduler::DestroyAll() {
  // Taken out first: a local's destructor may call back into the scheduler.
  std::vector<std::unique_ptr<Entry>> all = std::move(entries_);
  entries_.clear();
  for (std::size_t& count : waiting_) count = 0;
  maybeDead_ = false;
  maybeOrphans_ = false;
  nextWakeKnown_ = false;
  for (auto& entry : all) {
    entry->state->cancelled = true;
    Finish(*entry);
  }
  for (auto& entry : all)
    if (entry->handle) entry->handle.destroy();
}

RoutineHandle Scheduler::Start(Component* owner, Routine routine, bool hasParent) {
  Routine::Handle handle = routine.Release();
  if (!handle) return {};
  std::shared_ptr<RoutineState> state = handle.promise().state;
  state->owner = owner;
  state->hasParent = hasParent;
  entries_.push_back(std::make_unique<Entry>(Entry{handle, state, false}));
  Entry& entry = *entries_.back();
  if (owner) ++owner->routineCount_;
  Resume(entry);
  return RoutineHandle(state);
}

void Scheduler::Resume(Entry& entry) {
  ++tick_;
  Wait& wait = entry.state->wait;
  if (wait.kind != WaitKind::NONE) --WaitingOn(wait.kind);
  // Field by field: most waits hold no condition and no routine, so there is nothing to let go.
  wait.kind = WaitKind::NONE;
  wait.seconds = wait.wakeTime = 0;
  wait.issuedFrame = wait.issuedTick = 0;
  if (wait.until) wait.until = nullptr;
  if (wait.other) wait.other.reset();
  wait.child = false;
  ++running_;
  entry.handle.resume();
  --running_;
  AfterResume(entry);
}

void Scheduler::AfterResume(Entry& entry) {
  RoutineState& state = *entry.state;
  if (!state.done) {
    if (state.wait.kind != WaitKind::NONE) ++WaitingOn(state.wait.kind);
    state.wait.issuedFrame = frame_;
    state.wait.issuedTick = tick_;
    if (state.wait.kind == WaitKind::SECONDS) {
      state.wait.wakeTime = time_ + state.wait.seconds;
      FoldWake(state);
    }
    return;
  }
  if (state.exception && !state.hasParent) {
    const Component* owner = state.owner;
    const GameObject* object = owner ? owner->gameObject() : nullptr;
    LogError("routine of \"" + (object ? object->name : std::string("?")) + "\" failed: " + Describe(state.exception));
    state.exception = nullptr;
  }
  maybeDead_ = true;
  Finish(entry);
  // Whoever waits on this routine goes on at once, in the same phase.
  if (WaitingOn(WaitKind::ROUTINE) == 0) return;
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& other = *entries_[i];
    if (!other.state->done && !other.state->cancelled && other.state->wait.kind == WaitKind::ROUTINE &&
        other.state->wait.other == entry.state)
      Resume(other);
  }
}

void Scheduler::Finish(Entry& entry) {
  if (entry.finished) return;
  entry.finished = true;
  if (Component* owner = entry.state->owner) --owner->routineCount_;
  entry.state->owner = nullptr;
}

Scheduler::Entry* Scheduler::Find(const RoutineState* state) {
  for (auto& entry : entries_)
    if (entry->state.get() == state) return entry.get();
  return nullptr;
}

void Scheduler::Cancel(std::shared_ptr<RoutineState> state) {
  // Down the chain of children each awaits: a routine awaits at most one at a time.
  while (state && !state->done && !state->cancelled) {
    state->cancelled = true;
    maybeDead_ = true;
    maybeOrphans_ = true;
    nextWakeKnown_ = false;
    if (Entry* entry = Find(state.get())) Finish(*entry);
    const Wait& wait = state->wait;
    state = wait.kind == WaitKind::ROUTINE && wait.child ? wait.other : nullptr;
  }
}

void Scheduler::Stop(const RoutineHandle& handle) { Cancel(handle.state()); }

void Scheduler::CancelOwner(Component* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (!entry.finished && entry.state->owner == owner) Cancel(entry.state);
  }
}

bool Scheduler::Due(const Entry& entry, WaitKind kind, std::uint64_t phaseTick) const {
  const RoutineState& state = *entry.state;
  if (state.done || state.cancelled || state.wait.issuedTick >= phaseTick) return false;
  const Wait& wait = state.wait;
  switch (kind) {
    case WaitKind::FIXED_STEP:
    case WaitKind::END_OF_FRAME:
      return wait.kind == kind;
    case WaitKind::SECONDS:  // the time phase: seconds, next frame, conditions, stopped children
      if (wait.issuedFrame >= frame_) return false;
      switch (wait.kind) {
        case WaitKind::SECONDS: return time_ + 1e-9 >= wait.wakeTime;
        case WaitKind::NEXT_FRAME: return true;
        case WaitKind::UNTIL: return !wait.until || wait.until();
        case WaitKind::ROUTINE: return !wait.other || wait.other->done || wait.other->cancelled;
        default: return false;
      }
    default:
      return false;
  }
}

void Scheduler::RunPhase(WaitKind kind) {
  std::uint64_t phaseTick = ++tick_;
  if (kind != WaitKind::SECONDS) {
    if (WaitingOn(kind) == 0) return;
    std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Entry& entry = *entries_[i];
      if (Due(entry, kind, phaseTick)) Resume(entry);
    }
    return;
  }
  // A time phase that can wake nobody: no routine waits on a frame or a condition, none on a
  // cancelled routine, and the earliest wake-up is still ahead.
  if (nextWakeKnown_ && !maybeOrphans_ && WaitingOn(WaitKind::NEXT_FRAME) == 0 && WaitingOn(WaitKind::UNTIL) == 0 &&
      time_ + 1e-9 < nextWake_)
    return;
  const bool orphansBefore = maybeOrphans_;
  // The walk meets every waiting routine, so it works out the next wake-up on the way; those it
  // wakes fold their next waits in as they issue them.
  nextWake_ = std::numeric_limits<double>::infinity();
  nextWakeKnown_ = true;
  std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& entry = *entries_[i];
    if (Due(entry, kind, phaseTick)) {
      Resume(entry);
    } else {
      const RoutineState& state = *entry.state;
      if (!state.done && !state.cancelled) FoldWake(state);
    }
  }
  if (!orphansBefore) return;
  // Waiters on a routine cancelled too late in a frame for this pass keep the next one walking.
  maybeOrphans_ = false;
  for (const auto& entry : entries_) {
    const RoutineState& state = *entry->state;
    const Wait& wait = state.wait;
    if (!state.done && !state.cancelled && wait.kind == WaitKind::ROUTINE &&
        (!wait.other || wait.other->done || wait.other->cancelled)) {
      maybeOrphans_ = true;
      return;
    }
  }
}

void Scheduler::Prune() {
  if (running_ > 0 || !maybeDead_) return;
  maybeDead_ = false;
  std::vector<std::unique_ptr<Entry>> dead = std::move(spareDead_);
  dead.clear();
  std::size_t keep = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = *entries_[i];
    if (entry.state->done || entry.state->cancelled) {
      if (entry.state->wait.kind != WaitKind::NONE) --WaitingOn(entry.state->wait.kind);
      Finish(entry);
      dead.push_back(std::move(entries_[i]));
    } else {
      if (keep != i) entries_[keep] = std::move(entries_[i]);
      ++keep;
    }
  }
  entries_.resize(keep);
  // Frames are destroyed after the list is consistent: a local's destructor may start routines.
  for (auto& entry : dead) entry->handle.destroy();
  dead.clear();
  spareDead_ = std::move(dead);
}

double Scheduler::NextWakeTime() const {
  if (nextWakeKnown_) return nextWake_;
  double next = std::numeric_limits<double>::infinity();
  for (const auto& entry : entries_) {
    const RoutineState& state = *entry->state;
    if (!state.done && !state.cancelled && state.wait.kind == WaitKind::SECONDS && state.wait.wakeTime < next)
      next = state.wait.wakeTime;
  }
  nextWake_ = next;
  nextWakeKnown_ = true;
  return next;
}

bool Scheduler::HasFrameWaiters() const {
  for (const auto& entry : entries_) {
    const RoutineState& state = *entry->state;
    if (!state.done && !state.cancelled && state.wait.kind != WaitKind::SECONDS) return true;
  }
  return false;
}

}  // namespace engine
