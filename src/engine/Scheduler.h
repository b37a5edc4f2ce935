#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/Routine.h"

namespace engine {

class Component;

// Owns every started routine's frame and resumes it in the frame phase its wait belongs to.
//
// Stopping a routine marks it cancelled, and the child it awaits with it, so none of them is
// resumed again; its frame, and with it the frame's locals, is destroyed by the next Prune, which
// the engine calls near the end of each frame (after deferred destroys), or by DestroyAll at
// teardown. An exception that leaves a child goes to its parent's co_await; one that leaves a
// routine without a parent is logged with its owner's name and ends that routine alone.
class Scheduler {
 public:
  Scheduler() = default;
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  // `hasParent`: started by a parent's co_await, which cancels it along with the parent and
  // rethrows its failure.
  RoutineHandle Start(Component* owner, Routine routine, bool hasParent = false);
  void Stop(const RoutineHandle& handle);
  void CancelOwner(Component* owner);

  // One pass over the routines waiting on `kind` that are due.
  void RunPhase(WaitKind kind);
  // Destroys the frames of finished and cancelled routines; does nothing while a routine runs.
  void Prune();
  // Cancels every routine and destroys every frame (teardown).
  void DestroyAll();

  void SetClock(double time, std::uint64_t frame) {
    time_ = time;
    frame_ = frame;
  }
  // Earliest scaled time at which a routine waiting on seconds is due; +inf when none.
  [[nodiscard]] double NextWakeTime() const;
  // Any routine that will be resumed by merely running another frame.
  [[nodiscard]] bool HasFrameWaiters() const;
  [[nodiscard]] std::size_t Count() const { return entries_.size(); }

 private:
  struct Entry {
    static void* operator new(std::size_t size) { return PoolAllocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { PoolFree(block, size); }
    Routine::Handle handle;
    std::shared_ptr<RoutineState> state;
    bool finished = false;  // bookkeeping ran (owner count lowered)
  };

  void Resume(Entry& entry);
  void Cancel(std::shared_ptr<RoutineState> state);
  [[nodiscard]] Entry* Find(const RoutineState* state);
  void AfterResume(Entry& entry);
  void Finish(Entry& entry);
  [[nodiscard]] bool Due(const Entry& entry, WaitKind kind, std::uint64_t phaseTick) const;

  // How many routines wait on each kind (a routine not yet run waits on none), so that a pass over
  // every routine runs only when one of them might be due: fixed steps, the end of the frame, a
  // routine that has just ended.
  std::size_t waiting_[static_cast<int>(WaitKind::ROUTINE) + 1] = {};
  std::size_t& WaitingOn(WaitKind kind) { return waiting_[static_cast<int>(kind)]; }
  // Some routine may have finished or been cancelled since the last prune.
  bool maybeDead_ = false;
  // Some routine waiting on another may find that one cancelled at the next time phase.
  bool maybeOrphans_ = false;
  // NextWakeTime, worked out by the time phase's walk and lowered by each wait on seconds issued
  // since. Only the time phase wakes such a wait, so it holds until a routine is cancelled.
  mutable double nextWake_ = 0;
  mutable bool nextWakeKnown_ = false;
  void FoldWake(const RoutineState& state) {
    if (nextWakeKnown_ && state.wait.kind == WaitKind::SECONDS && state.wait.wakeTime < nextWake_)
      nextWake_ = state.wait.wakeTime;
  }

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> spareDead_;  // Prune's list, kept for its room
  double time_ = 0;
  std::uint64_t frame_ = 0;
  std::uint64_t tick_ = 0;
  int running_ = 0;
};

}  // namespace engine
