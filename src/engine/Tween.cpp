/*
 * Animates objects over time: Add stores a tween with its target and timing, and Step sets each
 * active one to the value that fits its elapsed time. The start value is read once the delay is
 * over, and later values are worked out from it afresh, so no error builds up between frames.
 * Start and complete callbacks are queued during the pass and run after it; ended items then go to
 * a spare list that NewItem draws from. A cached time of the next start or end is lowered as
 * tweens arrive and dropped when one is stopped or objects change.
 */
#include "engine/Tween.h"

#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

namespace engine {
namespace {
constexpr double kTau = 6.283185307179586;
// Upper bound on the items kept for reuse, so that a burst of tweens does not hold its memory for
// good.
constexpr std::size_t kSpareTweens = 256;

// The value a tween starts from. VALUE falls into the default and gets a position, which Apply
// does not read for that kind.
Vec3 CurrentValue(const GameObject& object, TweenKind kind, bool local) {
  switch (kind) {
    case TweenKind::SCALE: return object.localScale;
    case TweenKind::ROTATE:
    case TweenKind::ROTATE_BY:
    case TweenKind::SHAKE_ROTATION: return object.localEulerAngles;
    default: return local ? object.localPosition : object.position();
  }
}

// Progress through a repeating tween: loops restart, ping-pong runs back on odd passes.
float Progress(LoopType loop, double elapsed, double duration, bool& finished) {
  finished = false;
  // Guards the division below. A tween without length jumps to its end value; a repeating one
  // stays there and never finishes.
  if (duration <= 0) {
    finished = loop == LoopType::NONE;
    return 1;
  }
  double passes = elapsed / duration;
  switch (loop) {
    case LoopType::NONE:
      if (passes >= 1) finished = true;
      return static_cast<float>(passes >= 1 ? 1.0 : passes);
    case LoopType::LOOP:
      // Keeps the fraction of the current pass: 2.5 s into a 2 s loop is 1.25 passes, so 0.25. A
      // whole number of passes gives 0, so the end value itself may never be shown.
      return static_cast<float>(passes - std::floor(passes));
    case LoopType::PING_PONG: {
      // Two passes make one round trip: 3.25 passes leave a phase of 1.25, which runs backwards
      // and gives 0.75.
      double phase = std::fmod(passes, 2.0);
      return static_cast<float>(phase <= 1 ? phase : 2 - phase);
    }
  }
  return 1;
}
}  // namespace

// Takes a spare item if there is one. Prune clears just the callbacks and the target, so whatever
// else an earlier tween left behind must be reset here; a field added to Item needs its reset here
// too.
std::unique_ptr<TweenManager::Item> TweenManager::NewItem(GameObject* target, TweenKind kind, TweenArgs&& args,
                                                         std::function<void(float)>&& onValue) {
  std::unique_ptr<Item> tween;
  if (spare_.empty()) {
    tween = std::make_unique<Item>();
  } else {
    tween = std::move(spare_.back());
    spare_.pop_back();
  }
  // A reused item gets a new id, so a handle to the tween it held before no longer finds it.
  tween->id = nextId_++;
  tween->from = {};
  tween->point = {};
  tween->hasPoint = false;
  tween->points.clear();
  tween->pathLengths.clear();
  tween->started = tween->dead = tween->stopped = false;
  tween->target = target;
  tween->kind = kind;
  tween->args = std::move(args);
  tween->onValue = std::move(onValue);
  tween->createdAt = now_;
  // Step passes over a tween born in the frame it runs, so the first value is applied in a later
  // frame.
  tween->bornFrame = frame_;
  return tween;
}

TweenHandle TweenManager::Keep(std::unique_ptr<Item> tween) {
  std::uint64_t id = tween->id;
  // Must come before the move, which empties `tween`. An unknown next event stays unknown and is
  // worked out when asked for.
  if (nextEventKnown_) FoldEvents(*tween, tween->target.Get(), nextEvent_);
  tweens_.push_back(std::move(tween));
  return TweenHandle(id);
}

TweenHandle TweenManager::Add(GameObject* target, TweenKind kind, std::vector<Vec3> points, TweenArgs args,
                              std::function<void(float)> onValue) {
  if (!target) return {};
  std::unique_ptr<Item> tween = NewItem(target, kind, std::move(args), std::move(onValue));
  // Kinds other than a path use just the first point, kept apart from the list.
  if (kind != TweenKind::MOVE_PATH && !points.empty()) {
    tween->point = points.front();
    tween->hasPoint = true;
  }
  tween->points = std::move(points);
  return Keep(std::move(tween));
}

TweenHandle TweenManager::Add(GameObject* target, TweenKind kind, Vec3 point, TweenArgs args,
                              std::function<void(float)> onValue) {
  if (!target) return {};
  std::unique_ptr<Item> tween = NewItem(target, kind, std::move(args), std::move(onValue));
  tween->point = point;
  tween->hasPoint = true;
  return Keep(std::move(tween));
}

// Reads the start value and, for a path, the running length up to each point. From (0,0,0) through
// (3,0,0) and (3,4,0) the lengths are 3 and 7.
void TweenManager::Capture(Item& tween, GameObject& object) {
  tween.from = CurrentValue(object, tween.kind, tween.args.local);
  if (tween.kind == TweenKind::MOVE_PATH) {
    tween.pathLengths.clear();
    Vec3 previous = tween.from;
    float total = 0;
    for (const Vec3& point : tween.points) {
      total += (point - previous).Length();
      tween.pathLengths.push_back(total);
      previous = point;
    }
  }
}

void TweenManager::Apply(Item& tween, GameObject& object, double elapsed) {
  // A tween made from an empty list has no point: reading one fails as it always has.
  auto point = [&tween]() -> const Vec3& { return tween.hasPoint ? tween.point : tween.points.at(0); };
  bool finished = false;
  float raw = Progress(tween.args.loop, elapsed, tween.args.time, finished);
  float t = Evaluate(tween.args.ease, raw);
  auto setPosition = [&](Vec3 value) {
    if (tween.args.local)
      object.localPosition = value;
    else
      object.SetPosition(value);
  };
  switch (tween.kind) {
    case TweenKind::MOVE: setPosition(Lerp(tween.from, point(), t)); break;
    case TweenKind::MOVE_BY: setPosition(tween.from + point() * t); break;
    // Finds the segment that holds the distance covered, then the place within it. With lengths 3
    // and 7 and t = 0.5 the distance is 3.5: the first segment is passed, 0.5 of the second one's
    // 4 units remain, so u = 0.125.
    case TweenKind::MOVE_PATH: {
      if (tween.points.empty()) break;
      float total = tween.pathLengths.back();
      float distance = t * total;
      Vec3 start = tween.from;
      float startLength = 0;
      std::size_t k = 0;
      while (k + 1 < tween.points.size() && tween.pathLengths[k] < distance) {
        start = tween.points[k];
        startLength = tween.pathLengths[k];
        ++k;
      }
      float segment = tween.pathLengths[k] - startLength;
      // Repeated points make a segment of no length; taking its end avoids dividing by zero.
      float u = segment > 0 ? (distance - startLength) / segment : 1;
      setPosition(Lerp(start, tween.points[k], u));
      break;
    }
    case TweenKind::SCALE: object.localScale = Lerp(tween.from, point(), t); break;
    case TweenKind::ROTATE: object.localEulerAngles = Lerp(tween.from, point(), t); break;
    case TweenKind::ROTATE_BY: object.localEulerAngles = tween.from + point() * t; break;
    case TweenKind::SHAKE_ROTATION: {
      // Four full swings that shrink steadily to nothing, so the object ends at its starting
      // angles. At raw = 1/16 the wave is 1 and the fade 0.9375: an amount of 20 gives 18.75
      // degrees. Both use the raw progress, so the ease has no effect on a shake.
      float fade = finished ? 0 : 1 - raw;
      float wave = static_cast<float>(std::sin(kTau * 4 * raw));
      object.localEulerAngles = tween.from + point() * (fade * wave);
      break;
    }
    case TweenKind::VALUE:
      if (tween.onValue) tween.onValue(Lerp(point().x, point().y, t));
      break;
  }
}

void TweenManager::Step(double now, double dt, std::uint64_t frame) {
  // The pass visits every tween, so it works out the next event time on the way: anything that
  // the pass's own callbacks change afterwards is caught as it happens.
  nextEventChanges_ = ObjectChanges();
  nextEvent_ = std::numeric_limits<double>::infinity();
  nextEventKnown_ = true;
  double next = nextEvent_;  // in a register: the value callbacks may reach the member
  // Fixed before the walk: a value callback may append tweens, and those wait for a later step.
  // References to items survive the list growing, since it holds pointers.
  std::size_t n = tweens_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Item& tween = *tweens_[i];
    if (tween.dead) continue;
    GameObject* object = tween.target.Get();
    if (tween.bornFrame >= frame) {
      FoldEvents(tween, object, next);
      continue;
    }
    // The target is gone, so the tween ends without its complete callback.
    if (!object) {
      tween.dead = true;
      anyDead_ = true;
      continue;
    }
    if (!object->activeInHierarchy()) {
      // Moving the start along with the clock holds the elapsed time still: created at 10 and
      // paused at 12, it has run 2 s; at 12.5 with dt 0.5 the start becomes 10.5, still 2 s.
      tween.createdAt += dt;  // paused with its object
      continue;
    }
    double elapsed = now - tween.createdAt - tween.args.delay;
    if (elapsed < -1e-9) {
      FoldEvents(tween, object, next);
      continue;
    }
    if (elapsed < 0) elapsed = 0;
    // Captured after the delay, not at creation, so the tween sets out from wherever the object is
    // by then.
    if (!tween.started) {
      tween.started = true;
      Capture(tween, *object);
      if (tween.args.onStart) callbacks_.push_back({&tween, std::move(tween.args.onStart)});
    }
    // A throw from a value callback, or from reading a missing point, ends this tween alone; the
    // pass goes on.
    try {
      Apply(tween, *object, elapsed);
    } catch (...) {
      Fail(tween);
      continue;
    }
    if (tween.args.loop == LoopType::NONE && elapsed + 1e-9 >= tween.args.time) {
      tween.dead = true;
      anyDead_ = true;
      // Moved out of the item, so it can run just once. The queued pointer holds because Prune
      // comes after the callbacks.
      if (tween.args.onComplete) callbacks_.push_back({&tween, std::move(tween.args.onComplete)});
      continue;
    }
    // Started and still on an active object, unless its own value callback changed that.
    if (tween.args.loop == LoopType::NONE && !tween.dead) {
      double end = tween.createdAt + tween.args.delay + tween.args.time;
      if (end < next) next = end;
    }
  }
  // The member may already be lower: a tween added by a value callback was folded straight into it
  // by Keep.
  if (next < nextEvent_) nextEvent_ = next;
  // Callbacks may add or stop tweens, so none runs while the pass holds a tween.
  running_.swap(callbacks_);
  for (Queued& queued : running_) {
    Item& tween = *queued.tween;
    // Tests `stopped`, not `dead`: a tween that ran its course is dead too, yet its complete
    // callback is still owed. If a start callback stops the tween, a complete callback queued
    // behind it is dropped.
    if (tween.stopped || !tween.target) continue;
    try {
      queued.callback();
    } catch (...) {
      Fail(tween);
    }
  }

  // Ended tweens, if any, leave the list before the callbacks that ran are let go.
  if (anyDead_) {
    anyDead_ = false;
    Prune();
  }
  running_.clear();
}

// Closes the gaps in place and keeps the order of the survivors: of A, dead, C, the last moves to
// index 1 and the list shrinks to 2.
void TweenManager::Prune() {
  std::size_t keep = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    if (tweens_[i]->dead) {
      std::unique_ptr<Item> ended = std::move(tweens_[i]);
      // What the callbacks hold goes now, as it would with the tween; the rest is set anew when
      // the item is taken again.
      ended->args.onStart = nullptr;
      ended->args.onComplete = nullptr;
      ended->onValue = nullptr;
      ended->target = nullptr;
      if (spare_.size() < kSpareTweens) spare_.push_back(std::move(ended));
      continue;
    }
    if (keep != i) tweens_[keep] = std::move(tweens_[i]);
    ++keep;
  }
  tweens_.resize(keep);
}

// Call it from a catch handler only: the bare throw below rethrows the exception being handled,
// and with none the program terminates.
void TweenManager::Fail(Item& tween) {
  const GameObject* object = tween.target.Get();
  std::string what = "tween callback of \"" + (object ? object->name : std::string("?")) + "\" failed";
  try {
    throw;
  } catch (const std::exception& e) {
    what += std::string(": ") + e.what();
  } catch (...) {
  }
  LogError(what);
  Halt(tween);
}

// Marks the tween and leaves its removal to Step, since a pass may be holding a reference to it.
// The cached event time is dropped because this tween may have been the one that set it.
void TweenManager::Halt(Item& tween) {
  tween.dead = tween.stopped = anyDead_ = true;
  nextEventKnown_ = false;
}

// The name must match exactly: an empty one stops just the unnamed tweens, whereas IsRunning takes
// it to mean any name.
void TweenManager::Stop(GameObject* target, std::string_view name) {
  for (auto& tween : tweens_)
    if (tween->target.Is(target) && tween->args.name == name) Halt(*tween);
}

void TweenManager::StopAll(GameObject* target) {
  for (auto& tween : tweens_)
    if (tween->target.Is(target)) Halt(*tween);
}

void TweenManager::Stop(std::uint64_t id) {
  for (auto& tween : tweens_)
    if (tween->id == id) Halt(*tween);
}

// A tween still in its delay or paused with its object counts as running.
bool TweenManager::IsRunning(std::uint64_t id) const {
  for (const auto& tween : tweens_)
    if (tween->id == id) return !tween->dead && tween->target;
  return false;
}

// Drops the tweens without running their callbacks. Ids keep counting, so old handles do not match
// later tweens.
void TweenManager::Clear() {
  callbacks_.clear();
  tweens_.clear();
  nextEventKnown_ = false;
}

bool TweenManager::IsRunning(const GameObject* target, std::string_view name) const {
  for (const auto& tween : tweens_)
    if (!tween->dead && tween->target.Is(target) && (name.empty() || tween->args.name == name)) return true;
  return false;
}

std::uint64_t TweenManager::ObjectChanges() {
  const ObjectTable* table = ObjectTable::Current();
  return table ? table->changes() : 0;
}

// Lowers `next` to this tween's start, if still ahead, and to its end, if it has one. Created at 5
// with a delay of 1 and a time of 2, it offers 6 and 8, then just 8 once started. A repeating
// tween offers nothing after its start.
void TweenManager::FoldEvents(const Item& tween, const GameObject* object, double& next) {
  if (tween.dead || !object || !object->activeInHierarchy()) return;
  double begin = tween.createdAt + tween.args.delay;
  if (!tween.started && begin < next) next = begin;
  if (tween.args.loop == LoopType::NONE) {
    double end = begin + tween.args.time;
    if (end < next) next = end;
  }
}

// Infinity when no event is ahead. The change count is compared because a tween counts only while
// its object exists and is active, which can change without the manager being told.
double TweenManager::NextEventTime() const {
  if (nextEventKnown_ && nextEventChanges_ == ObjectChanges()) return nextEvent_;
  double next = std::numeric_limits<double>::infinity();
  for (const auto& tween : tweens_) FoldEvents(*tween, tween->target.Get(), next);
  nextEvent_ = next;
  nextEventKnown_ = true;
  nextEventChanges_ = ObjectChanges();
  return next;
}

namespace Tweens {
namespace {
TweenManager& Manager() { return Engine::Get().tweens(); }
}  // namespace

TweenHandle MoveTo(GameObject* target, Vec3 position, TweenArgs args) {
  return Manager().Add(target, TweenKind::MOVE, position, std::move(args));
}
TweenHandle MoveAlong(GameObject* target, std::vector<Vec3> path, TweenArgs args) {
  return Manager().Add(target, TweenKind::MOVE_PATH, std::move(path), std::move(args));
}
// The offset counts from where the object is when the delay ends, not from where it is at this
// call.
TweenHandle MoveBy(GameObject* target, Vec3 offset, TweenArgs args) {
  return Manager().Add(target, TweenKind::MOVE_BY, offset, std::move(args));
}
TweenHandle ScaleTo(GameObject* target, Vec3 scale, TweenArgs args) {
  return Manager().Add(target, TweenKind::SCALE, scale, std::move(args));
}
TweenHandle RotateTo(GameObject* target, Vec3 eulerDegrees, TweenArgs args) {
  return Manager().Add(target, TweenKind::ROTATE, eulerDegrees, std::move(args));
}
TweenHandle RotateBy(GameObject* target, Vec3 eulerDegrees, TweenArgs args) {
  return Manager().Add(target, TweenKind::ROTATE_BY, eulerDegrees, std::move(args));
}
TweenHandle ShakeRotation(GameObject* target, Vec3 amount, TweenArgs args) {
  return Manager().Add(target, TweenKind::SHAKE_ROTATION, amount, std::move(args));
}
// The two ends travel in the x and y of one point, which Apply unpacks. The owner's own values
// stay untouched, but the tween pauses while it is inactive and ends when it is destroyed.
TweenHandle ValueTo(GameObject* owner, float from, float to, TweenArgs args, std::function<void(float)> onValue) {
  return Manager().Add(owner, TweenKind::VALUE, Vec3(from, to), std::move(args), std::move(onValue));
}
void Stop(GameObject* target, std::string_view name) { Manager().Stop(target, name); }
void StopAll(GameObject* target) { Manager().StopAll(target); }
bool IsRunning(const GameObject* target, std::string_view name) { return Manager().IsRunning(target, name); }
}  // namespace Tweens

// A handle holds an id, not the tween, so it may outlive both the tween and the engine; stopping
// then does nothing.
void TweenHandle::Stop() const {
  if (id_ != 0 && Engine::Exists()) Engine::Get().tweens().Stop(id_);
}

bool TweenHandle::IsRunning() const { return id_ != 0 && Engine::Exists() && Engine::Get().tweens().IsRunning(id_); }

}  // namespace engine
