#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Easing.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class GameObject;

enum class LoopType { NONE, LOOP, PING_PONG };

// The parameter table of a tween. Callbacks run after the tween pass, in creation order; the
// start callback at the tween's first step (after its delay), the completion exactly once.
struct TweenArgs {
  float time = 1;
  float delay = 0;
  Ease ease = Ease::LINEAR;
  LoopType loop = LoopType::NONE;
  bool local = false;  // positions are local to the parent instead of world
  std::string name;
  std::function<void()> onStart;
  std::function<void()> onComplete;
};

enum class TweenKind { MOVE, MOVE_PATH, MOVE_BY, SCALE, ROTATE, ROTATE_BY, SHAKE_ROTATION, VALUE };

// One started tween, to stop it. Copyable; stopping a tween that has ended does nothing.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::uint64_t id) : id_(id) {}
  // No further step and no callback that has not run yet, its completion included.
  void Stop() const;
  [[nodiscard]] bool IsRunning() const;
  [[nodiscard]] std::uint64_t id() const { return id_; }

 private:
  std::uint64_t id_ = 0;
};

// Every running tween. A tween's value is a pure function of the time since the frame it was
// created in, so one large step lands exactly where many small ones do. A tween created during
// frame N takes its first step in frame N + 1; a tween whose object dies stops without callbacks.
//
// Each step is two passes: every due tween advances and queues its callbacks, then the queue runs.
// Before each callback its tween is checked again: if an earlier callback of the same pass
// destroyed the tween's object or stopped the tween, it does not run. A callback that throws (a
// step's value callback included) is logged with its object's name and ends its tween; the rest
// of the pass still runs.
class TweenManager {
 public:
  TweenHandle Add(GameObject* target, TweenKind kind, std::vector<Vec3> points, TweenArgs args,
                  std::function<void(float)> onValue = {});
  // The same for every kind but a path: one target, offset, amount or {from, to}.
  TweenHandle Add(GameObject* target, TweenKind kind, Vec3 point, TweenArgs args,
                  std::function<void(float)> onValue = {});
  void Step(double now, double dt, std::uint64_t frame);
  void Stop(GameObject* target, std::string_view name);
  void StopAll(GameObject* target);
  void Stop(std::uint64_t id);
  [[nodiscard]] bool IsRunning(const GameObject* target, std::string_view name = {}) const;
  [[nodiscard]] bool IsRunning(std::uint64_t id) const;
  // Drops every tween and queued callback without running any (teardown).
  void Clear();
  // Earliest time at which some tween starts or ends; +inf when none.
  [[nodiscard]] double NextEventTime() const;
  [[nodiscard]] std::size_t Count() const { return tweens_.size(); }
  void SetCreationClock(double now, std::uint64_t frame) {
    now_ = now;
    frame_ = frame;
  }

 private:
  struct Item {
    std::uint64_t id = 0;
    Ref<GameObject> target;
    TweenKind kind = TweenKind::MOVE;
    TweenArgs args;
    // Target, offset, amount or {from, to} in `point`; a path in `points`.
    Vec3 point;
    bool hasPoint = false;
    std::vector<Vec3> points;
    std::vector<float> pathLengths;
    std::function<void(float)> onValue;
    Vec3 from;
    double createdAt = 0;
    std::uint64_t bornFrame = 0;
    bool started = false;
    bool dead = false;     // no further step; pruned after the pass
    bool stopped = false;  // and no further callback
  };
  struct Queued {
    Item* tween;  // stays put until the prune after the callbacks
    std::function<void()> callback;
  };
  // Taken by reference: the arguments are moved straight into the item, with no copy in between.
  std::unique_ptr<Item> NewItem(GameObject* target, TweenKind kind, TweenArgs&& args,
                                std::function<void(float)>&& onValue);
  TweenHandle Keep(std::unique_ptr<Item> tween);
  void Prune();
  // No further step or callback; the next event may now come later.
  void Halt(Item& tween);
  // Inside a catch: logs the failure with the tween's object and ends the tween, so that one
  // faulty callback neither ends the frame nor fails again at every step.
  void Fail(Item& tween);
  void Capture(Item& tween, GameObject& object);
  void Apply(Item& tween, GameObject& object, double elapsed);

  std::vector<std::unique_ptr<Item>> tweens_;
  // Ended tweens, emptied, for the next ones: a board starts and ends hundreds a second.
  std::vector<std::unique_ptr<Item>> spare_;
  std::vector<Queued> callbacks_;
  std::vector<Queued> running_;  // the callbacks of the pass under way
  bool anyDead_ = false;         // some tween has ended or been stopped since the last prune
  // NextEventTime, worked out during the step and kept up as tweens come; it holds while no
  // tween stops and the object table's changes (deaths, activity) stay as they were.
  mutable double nextEvent_ = 0;
  mutable bool nextEventKnown_ = false;
  mutable std::uint64_t nextEventChanges_ = 0;
  // The earliest start or end of one tween, folded into `next`; nothing for a tween that cannot move now.
  static void FoldEvents(const Item& tween, const GameObject* object, double& next);
  [[nodiscard]] static std::uint64_t ObjectChanges();
  std::uint64_t nextId_ = 1;
  double now_ = 0;
  std::uint64_t frame_ = 0;
};

// The game-facing calls.
namespace Tweens {
TweenHandle MoveTo(GameObject* target, Vec3 position, TweenArgs args);
// Through each point in turn, starting where the object stands at the first step.
TweenHandle MoveAlong(GameObject* target, std::vector<Vec3> path, TweenArgs args);
// Relative move; with LoopType::LOOP or PING_PONG it repeats until stopped.
TweenHandle MoveBy(GameObject* target, Vec3 offset, TweenArgs args);
TweenHandle ScaleTo(GameObject* target, Vec3 scale, TweenArgs args);
TweenHandle RotateTo(GameObject* target, Vec3 eulerDegrees, TweenArgs args);
TweenHandle RotateBy(GameObject* target, Vec3 eulerDegrees, TweenArgs args);
// Shakes the rotation by up to `amount` degrees, fading out, and returns to where it started.
TweenHandle ShakeRotation(GameObject* target, Vec3 amount, TweenArgs args);
// A number from `from` to `to`, handed to `onValue` every step; lives as long as `owner`.
TweenHandle ValueTo(GameObject* owner, float from, float to, TweenArgs args, std::function<void(float)> onValue);
void Stop(GameObject* target, std::string_view name);
void StopAll(GameObject* target);
[[nodiscard]] bool IsRunning(const GameObject* target, std::string_view name = {});
}  // namespace Tweens

}  // namespace engine
