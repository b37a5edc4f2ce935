/*
 * Tests when things take effect in the engine: the order of hooks, routines, tweens and destroys
 * within a frame, and what lookups, screen loads and collider queries answer as objects come and
 * go. Small components and coroutines write into logs or counters owned by the test, the test
 * moves the clock with Frame, and the result is compared with the expected order. Those logs are
 * locals held by raw pointer, so whatever still writes to one must be detached, destroyed or
 * finished before it goes. Near the end a small game is played twice from one seed to show that
 * runs repeat.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Physics2D.h"
#include "engine/Routine.h"
#include "engine/Scene.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// Records the lifecycle and lets a test run routines on it.
class Probe : public Component {
 public:
  // The log is held, not owned: it must outlive the probe or be replaced through Reset. With a
  // null log the hooks still run but note nothing, which suits tests that only need an owner for
  // their routines.
  explicit Probe(std::vector<std::string>* log = nullptr) : log_(log) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (logUpdates) Note("Update");
  }
  void LateUpdate() override {
    if (logUpdates) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  // Notes first and calls the test's function second, so that function can look at the engine in
  // the middle of the teardown.
  void OnDestroy() override {
    Note("OnDestroy");
    if (onDestroy) onDestroy();
  }
  void Reset(std::vector<std::string>* log) { log_ = log; }
  void Note(const std::string& what) {
    if (log_) log_->push_back(what);
  }
  int updates = 0;
  bool logUpdates = false;
  std::function<void()> onDestroy;

 private:
  std::vector<std::string>* log_;
};

// Logs on both sides of a single wait, so the place of "resumed" among the probe's own notes shows
// the phase in which the wait ended.
Routine WaitThenNote(Probe* probe, std::vector<std::string>* log, WaitKind kind, double seconds = 0) {
  log->push_back("begin");
  switch (kind) {
    case WaitKind::SECONDS: co_await Seconds(seconds); break;
    case WaitKind::NEXT_FRAME: co_await NextFrame(); break;
    case WaitKind::END_OF_FRAME: co_await EndOfFrame(); break;
    case WaitKind::FIXED_STEP: co_await FixedStep(); break;
    default: break;
  }
  log->push_back("resumed");
}

// Counts before it waits: the counter is 1 as soon as StartRoutine returns and grows by one a
// frame. It has no end of its own and must be cancelled from outside, by a stop or through its
// owner.
Routine Forever(int* counter) {
  for (;;) {
    ++*counter;
    co_await NextFrame();
  }
}

Routine Child(std::vector<std::string>* log) {
  log->push_back("child begin");
  co_await Seconds(0.5);
  log->push_back("child end");
}

// Awaits another routine directly, so "parent end" can only follow once Child has run to its end.
Routine Parent(std::vector<std::string>* log) {
  log->push_back("parent begin");
  co_await Child(log);
  log->push_back("parent end");
}

// Counts each turn, waiting on `kind` between turns; `turns` below 0 never ends. Every other
// turn waits a frame instead when `alternate` is set.
Routine Turns(int* count, WaitKind kind, int turns, bool alternate = false) {
  for (int k = 0; turns < 0 || k < turns; ++k) {
    ++*count;
    // The awaiter is a named local, so it lives in the coroutine frame for as long as the wait
    // lasts. Odd k is the alternate turn: k = 0 waits on `kind`, k = 1 on the next frame, k = 2 on
    // `kind` again.
    const KindAwaiter wait(alternate && k % 2 == 1 ? WaitKind::NEXT_FRAME : kind);
    co_await wait;
  }
}

}  // namespace

using EngineRoutines = EngineFixture;

TEST_F(EngineRoutines, AFixedStepOrFrameEndWaitIsResumedWhileOthersOnTheSameWaitEnd) {
  // The passes for these two waits are skipped while no routine waits on them, so routines that
  // end, are stopped or lose their owner while waiting must not take a waiting one's turn away.
  struct Case {
    WaitKind kind;
    int switchingTurns;  // an end-of-frame wait set after the frame's time pass is met that frame
  };
  for (const Case& c : {Case{WaitKind::FIXED_STEP, 7}, Case{WaitKind::END_OF_FRAME, 12}}) {
    const WaitKind kind = c.kind;
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    auto* other = GameObject::Create("other")->AddComponent<Probe>();
    int kept = 0, switching = 0, once = 0, stopped = 0, orphaned = 0;
    probe->StartRoutine(Turns(&kept, kind, -1));
    probe->StartRoutine(Turns(&switching, kind, -1, true));
    probe->StartRoutine(Turns(&once, kind, 1));
    const RoutineHandle stop = probe->StartRoutine(Turns(&stopped, kind, -1));
    other->StartRoutine(Turns(&orphaned, kind, -1));
    // Each routine has already counted its first turn inside StartRoutine, which is why `stopped`
    // and `orphaned` end at 1 and not at 0.
    probe->StopRoutine(stop);
    DestroyImmediate(other->gameObject());
    for (int frame = 0; frame < 6; ++frame) Frame(Engine::kFixedStep);  // one fixed step a frame
    // One turn at the start and one in each of the 6 frames: 1 + 6 = 7.
    EXPECT_EQ(kept, 7) << "wait kind " << static_cast<int>(kind);
    // With fixed steps there is one turn a frame: a next-frame wait set in the fixed step ends in
    // the following frame, when that frame's fixed step has already gone by, so 1 + 6 = 7. With
    // end of frame, the first frame gives one turn; in each later one the next-frame wait ends and
    // the end-of-frame wait set then is met as well, giving 1 + 1 + 5 * 2 = 12.
    EXPECT_EQ(switching, c.switchingTurns) << "wait kind " << static_cast<int>(kind);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(orphaned, 1);
    // Two of its routines never end and point at this round's counters, so they must go before the
    // counters do.
    DestroyImmediate(probe->gameObject());
  }
}

TEST_F(EngineRoutines, RunsToFirstWaitAtOnceAndResumesInItsPhase) {
  // Each wait resumes in its own phase: after Update for time waits, after LateUpdate for end of
  // frame, before Update for fixed steps.
  struct Case {
    WaitKind kind;
    double seconds;
    double frameDt;
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {WaitKind::NEXT_FRAME, 0, 0.25, {"begin", "Update", "resumed", "LateUpdate"}},
      {WaitKind::SECONDS, 0.25, 0.25, {"begin", "Update", "resumed", "LateUpdate"}},
      {WaitKind::END_OF_FRAME, 0, 0.25, {"begin", "Update", "LateUpdate", "resumed"}},
      {WaitKind::FIXED_STEP, 0, 0.25, {"begin", "resumed", "Update", "LateUpdate"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> log;
    auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
    Frame(0.25);  // Start has run
    // The log is attached only now, so the notes of Awake, OnEnable and Start stay out of the
    // expected lists.
    probe->Reset(&log);
    probe->logUpdates = true;
    probe->StartRoutine(WaitThenNote(probe, &log, c.kind, c.seconds));
    ASSERT_EQ(log, std::vector<std::string>{"begin"}) << "the body runs to its first wait inside StartRoutine";
    Frame(c.frameDt);
    EXPECT_EQ(log, c.expected) << "wait kind " << static_cast<int>(c.kind);
    // Must come before `log` goes out of scope, because the probe notes its OnDisable and
    // OnDestroy there.
    DestroyImmediate(probe->gameObject());
  }
}

TEST_F(EngineRoutines, SecondsWaitUsesScaledTimeAndResumesNotBeforeDue) {
  std::vector<std::string> log;
  auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
  probe->StartRoutine(WaitThenNote(probe, &log, WaitKind::SECONDS, 0.5));
  engine->SetTimeScale(0.5f);
  Frame(0.75);  // 0.375 s of game time
  EXPECT_EQ(log.size(), 1u);
  // The answer is in game time: 0.5 - 0.375 = 0.125, although at half speed that takes a frame of
  // 0.25 s.
  EXPECT_NEAR(engine->TimeToNextEvent(), 0.125, 1e-9);
  Frame(0.25);  // 0.5 s of game time exactly
  EXPECT_EQ(log.back(), "resumed");
}

TEST_F(EngineRoutines, NestedRoutineIsAwaitedAndParentGoesOnInTheSameFrame) {
  std::vector<std::string> log;
  auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
  probe->StartRoutine(Parent(&log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin"}));
  Frame(0.25);
  // 0.25 + 0.25 = 0.5 ends the child's wait. The parent's last note must come in this same frame,
  // with no extra one for handing control back.
  Frame(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"parent begin", "child begin", "child end", "parent end"}));
}

TEST_F(EngineRoutines, DiesWithItsOwnerAndWithItsDeactivatedObject) {
  int destroyedCount = 0, deactivatedCount = 0, stoppedCount = 0;
  auto* doomed = GameObject::Create("doomed")->AddComponent<Probe>();
  auto* parent = GameObject::Create("parent");
  auto* hidden = GameObject::Create("hidden", parent)->AddComponent<Probe>();
  auto* stopped = GameObject::Create("stopped")->AddComponent<Probe>();
  doomed->StartRoutine(Forever(&destroyedCount));
  hidden->StartRoutine(Forever(&deactivatedCount));
  RoutineHandle handle = stopped->StartRoutine(Forever(&stoppedCount));
  Frame();
  // One count from the run inside StartRoutine and one from the frame.
  EXPECT_EQ(destroyedCount, 2);
  EXPECT_EQ(stoppedCount, 2);
  Destroy(doomed->gameObject());  // its routines stop at once, the object goes at the end of the frame
  parent->SetActive(false);  // deactivating an ancestor is enough
  stopped->StopRoutine(handle);
  EXPECT_TRUE(handle.done());
  // Three more frames would bring a counter that is still running to 5.
  Frames(3);
  EXPECT_EQ(destroyedCount, 2);
  EXPECT_EQ(deactivatedCount, 2);
  EXPECT_EQ(stoppedCount, 2);
  parent->SetActive(true);  // a cancelled routine does not come back
  Frames(2);
  EXPECT_EQ(deactivatedCount, 2);
  // The scheduler must have let go of all three, whichever way they ended: owner destroyed,
  // ancestor hidden, handle stopped.
  EXPECT_EQ(engine->scheduler().Count(), 0u);
}

TEST_F(EngineRoutines, ConditionWaitIsCheckedEveryFrame) {
  std::vector<std::string> log;
  auto* probe = GameObject::Create("probe")->AddComponent<Probe>();
  bool ready = false;
  // The lambda captures nothing and takes pointers as parameters. Parameters are copied into the
  // coroutine frame, while captures would stay in the lambda object and be read through it after
  // each resume. `isReady` is a local of the coroutine, so it too lives through the wait.
  auto routine = [](std::vector<std::string>* log, bool* ready) -> Routine {
    auto isReady = [ready] { return *ready; };
    co_await Until(isReady);
    log->push_back("ready");
  };
  probe->StartRoutine(routine(&log, &ready));
  Frames(3);
  EXPECT_TRUE(log.empty());
  ready = true;
  Frame();
  EXPECT_EQ(log, std::vector<std::string>{"ready"});
}

using EngineTweens = EngineFixture;

TEST_F(EngineTweens, StartFiresAtFirstStepAndCompletionExactlyOnce) {
  auto* piece = GameObject::Create("piece");
  std::vector<std::string> log;
  Tweens::MoveTo(piece, {3, -2, 0},
                 {.time = 0.5f, .onStart = [&] { log.push_back("start"); }, .onComplete = [&] { log.push_back("complete"); }});
  EXPECT_TRUE(log.empty()) << "nothing runs inside the call that makes the tween";
  Frame(0.25);
  EXPECT_EQ(log, std::vector<std::string>{"start"});
  // Half of the 0.5 s has passed, so x is half of 3.
  EXPECT_NEAR(piece->position().x, 1.5f, 1e-5);
  // Made during a frame, a tween takes its first step in the next one.
  auto* late = GameObject::Create("late");
  struct MakesTween : Component {
    std::vector<std::string>* log;
    void Update() override {
      // Without this guard each Update would make another tween and the log would gather more than
      // one "late start".
      if (made) return;
      made = true;
      Tweens::ScaleTo(gameObject(), {2, 2, 1}, {.time = 1, .onStart = [this] { log->push_back("late start"); }});
    }
    bool made = false;
  };
  late->AddComponent<MakesTween>()->log = &log;
  // Two things meet in this frame: the first tween reaches its 0.5 s and completes, and Update
  // makes the second one, whose start is therefore not in the log yet.
  Frame(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
  Frame(0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "late start"}));
  Frames(4, 0.25);
  EXPECT_EQ(log, (std::vector<std::string>{"start", "complete", "late start"})) << "completion fires exactly once";
  EXPECT_EQ(piece->position(), Vec3(3, -2, 0));
}

TEST_F(EngineTweens, CallbackMayStartTheNextTween) {
  auto* piece = GameObject::Create("piece");
  int completions = 0;
  // The completion of the first tween makes the second one on the same object, while the engine is
  // still busy with the first. Six frames of 0.25 s leave room for both tweens of 0.25 s, even
  // with the second starting a frame later.
  Tweens::ScaleTo(piece, {0, 0, 0}, {.time = 0.25f, .onComplete = [&] {
                                       ++completions;
                                       Tweens::ScaleTo(piece, {1, 1, 1}, {.time = 0.25f, .onComplete = [&] { ++completions; }});
                                     }});
  Frames(6, 0.25);
  EXPECT_EQ(completions, 2);
  EXPECT_EQ(piece->localScale, Vec3(1, 1, 1));
}

TEST_F(EngineTweens, SixtySmallStepsLandWhereOneSecondStepDoes) {
  auto* one = GameObject::Create("one");
  auto* many = GameObject::Create("many");
  // Two separate engines would be cleaner but the comparison only needs identical clocks:
  // each object gets the same tween, then one engine steps coarsely, the other finely.
  Tweens::MoveTo(one, {4, 1, 0}, {.time = 2, .ease = Ease::EASE_OUT_BACK});
  // A frame of zero length lets the tween begin before the clock moves, so the second that follows
  // is exactly half of its 2 s.
  Frame(0);
  Frame(1.0);
  Vec3 coarse = one->position();

  // `coarse` is a copy and so outlives the first run. The objects of that run are not used after
  // this point; `many` is made anew.
  Restart();
  many = GameObject::Create("many");
  Tweens::MoveTo(many, {4, 1, 0}, {.time = 2, .ease = Ease::EASE_OUT_BACK});
  Frame(0);
  // 60 steps of 1/60 s add up to 1 s only within rounding, hence a tolerance in the comparison and
  // not equality.
  for (int i = 0; i < 60; ++i) Frame(1.0 / 60);
  EXPECT_NEAR(many->position().x, coarse.x, 1e-4);
  EXPECT_NEAR(many->position().y, coarse.y, 1e-4);
  EXPECT_GT(coarse.x, 4.0f) << "half way through ease-out-back overshoots";
}

TEST_F(EngineTweens, NamedStopLeavesOthersAndSkipsCallbacks) {
  auto* object = GameObject::Create("piece");
  bool hintDone = false, moveDone = false;
  Tweens::ShakeRotation(object, {0, 0, 50}, {.time = 1, .name = "HintAnimation", .onComplete = [&] { hintDone = true; }});
  Tweens::MoveTo(object, {1, 0, 0}, {.time = 0.5f, .onComplete = [&] { moveDone = true; }});
  Frame(0.25);
  EXPECT_TRUE(Tweens::IsRunning(object, "HintAnimation"));
  Tweens::Stop(object, "HintAnimation");
  EXPECT_FALSE(Tweens::IsRunning(object, "HintAnimation"));
  // The clock reaches 0.25 + 4 * 0.25 = 1.25 s, past the 1 s of the stopped shake, so a callback
  // that was still pending would have fired by now.
  Frames(4, 0.25);
  EXPECT_FALSE(hintDone);
  EXPECT_TRUE(moveDone);
}

TEST_F(EngineTweens, PingPongRepeatsAndDeadObjectStopsItsTween) {
  auto* marker = GameObject::Create("marker");
  Tweens::MoveBy(marker, {0, 1, 0}, {.time = 0.5f, .loop = LoopType::PING_PONG});
  Frame(0);
  // Up in 0.5 s, back in the next 0.5 s and half way up again 0.25 s later: y reads 1, 0 and 0.5.
  Frame(0.5);
  EXPECT_NEAR(marker->position().y, 1, 1e-5);
  Frame(0.5);
  EXPECT_NEAR(marker->position().y, 0, 1e-5);
  Frame(0.25);
  EXPECT_NEAR(marker->position().y, 0.5, 1e-5);
  bool completed = false;
  auto* doomed = GameObject::Create("doomed");
  Tweens::MoveTo(doomed, {1, 1, 0}, {.time = 0.5f, .onComplete = [&] { completed = true; }});
  Destroy(doomed);
  // These frames cover 1 s, twice the length of the tween, so one that outlived its object would
  // have completed.
  Frames(4, 0.25);
  EXPECT_FALSE(completed);
  EXPECT_EQ(engine->tweens().Count(), 1u);  // only the endless ping-pong is left
}

using EngineObjects = EngineFixture;

TEST_F(EngineObjects, DestroyTakesEffectAtTheEndOfTheFrame) {
  std::vector<std::string> log;
  auto* probe = GameObject::Create("probe")->AddComponent<Probe>(&log);
  Ref<GameObject> ref(probe->gameObject());
  Frame();
  probe->logUpdates = true;
  log.clear();
  // Destroyed during its own Update: LateUpdate still runs this frame, OnDestroy after.
  struct SelfDestroy : Component {
    void Update() override { Destroy(gameObject()); }
    // Asks both through a handle and by name, since a destroy that is only pending must leave both
    // answers as they were.
    void LateUpdate() override { *aliveInLateUpdate = Ref<GameObject>(gameObject()) && Engine::Get().Find("probe"); }
    bool* aliveInLateUpdate = nullptr;
  };
  bool aliveInLateUpdate = false;
  probe->gameObject()->AddComponent<SelfDestroy>()->aliveInLateUpdate = &aliveInLateUpdate;
  Frame();
  EXPECT_TRUE(aliveInLateUpdate);
  EXPECT_FALSE(ref);
  EXPECT_EQ(log, (std::vector<std::string>{"Update", "LateUpdate", "OnDisable", "OnDestroy"}));
  EXPECT_EQ(engine->Find("probe"), nullptr);
}

TEST_F(EngineObjects, DelayedDestroyWaitsItsTime) {
  auto* object = GameObject::Create("effect");
  Ref<GameObject> ref(object);
  Destroy(object, 0.5f);
  Frame(0.25);
  EXPECT_TRUE(ref);
  Frame(0.25);
  EXPECT_FALSE(ref);
}

TEST_F(EngineObjects, DestroysOfDifferentDelaysEachGoInTheirOwnFrame) {
  // Twice over, so the second round runs on the room the first left behind.
  for (int round = 0; round < 2; ++round) {
    Ref<GameObject> now(GameObject::Create("now"));
    Ref<GameObject> soon(GameObject::Create("soon"));
    Ref<GameObject> late(GameObject::Create("late"));
    // The calls are not in the order of their due times, so an engine that simply went through
    // them in call order would fail. The frames end at 0.125, 0.25 and 0.5 s of each round, and
    // each one takes exactly one object.
    Destroy(late.Get(), 0.5f);
    Destroy(now.Get());
    Destroy(soon.Get(), 0.25f);
    Frame(0.125);
    EXPECT_FALSE(now) << "round " << round;
    EXPECT_TRUE(soon);
    EXPECT_TRUE(late);
    Frame(0.125);
    EXPECT_FALSE(soon) << "round " << round;
    EXPECT_TRUE(late);
    Frame(0.25);
    EXPECT_FALSE(late) << "round " << round;
  }
}

TEST_F(EngineObjects, HandlesGoFalseWhenDestroyedAlsoInsideTeardown) {
  auto* parent = GameObject::Create("parent");
  auto* child = GameObject::Create("child", parent);
  auto* other = GameObject::Create("other");
  Ref<GameObject> childRef(child), parentRef(parent), otherRef(other);
  std::vector<bool> seenInTeardown;
  // The watcher sits on the child, so its hook runs in the middle of the parent's teardown. It
  // stores what the handles say at that moment, and the test compares it afterwards.
  auto* watcher = child->AddComponent<Probe>();
  Ref<Probe> watcherRef(watcher);
  watcher->onDestroy = [&] {
    // Everything in the destroyed tree already reads as gone; the bystander does not.
    seenInTeardown = {static_cast<bool>(parentRef), static_cast<bool>(childRef), static_cast<bool>(watcherRef),
                      static_cast<bool>(otherRef)};
  };
  EXPECT_TRUE(childRef);
  DestroyImmediate(parent);
  EXPECT_EQ(seenInTeardown, (std::vector<bool>{false, false, false, true}));
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(watcherRef);
  EXPECT_EQ(watcherRef.Get(), nullptr);
  Frame();
  EXPECT_TRUE(otherRef);
}

TEST_F(EngineObjects, LifecycleOrderAndStartBeforeFirstUpdate) {
  std::vector<std::string> log;
  auto* object = GameObject::Create("object");
  // An inactive object holds back Awake and OnEnable of a component added to it; once it is shown,
  // both still come ahead of Start.
  object->SetActive(false);
  auto* probe = object->AddComponent<Probe>(&log);
  EXPECT_TRUE(log.empty()) << "no hooks while inactive";
  object->SetActive(true);
  probe->logUpdates = true;
  Frame();
  object->SetActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable"}));
  probe->Reset(nullptr);  // its OnDestroy runs at teardown, after `log` is gone
}

namespace {
// Notes its name on Start and Update and runs what the test gives it in its Update.
class Turn : public Component {
 public:
  Turn(std::string name, std::string* log) : name_(std::move(name)), log_(log) {}
  void Start() override { *log_ += "start " + name_ + " "; }
  void Update() override {
    *log_ += name_ + " ";
    // Takes the function out of the member before calling it, so it runs once and may set
    // `onUpdate` anew for the next frame. Called in place, it could overwrite itself while
    // running, and clearing the member afterwards would wipe what it had just set.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  std::function<void()> onUpdate;

 private:
  std::string name_;
  std::string* log_;
};
}  // namespace

// Pooled pieces come and go all the time; whenever one is shown again it must take its old place
// in the frame, never a new one at the end.
TEST_F(EngineObjects, UpdatesRunInCreationOrderWhateverIsHiddenAndShownMeanwhile) {
  struct Row {
    const char* name;
    // Given the three turns, created a, b, c; runs after a first frame that started them all.
    std::function<void(Turn& a, Turn& b, Turn& c, std::string& log)> act;
    std::string expected;  // the next two frames, split by "| "
  };
  auto hide = [](Turn& t) { t.gameObject()->SetActive(false); };
  auto show = [](Turn& t) { t.gameObject()->SetActive(true); };
  const Row rows[] = {
      {"hidden and shown again between frames", [&](Turn&, Turn& b, Turn&, std::string&) { hide(b); show(b); },
       "a b c | a b c "},
      {"hidden for a whole frame, then shown by the one before it",
       [&](Turn& a, Turn& b, Turn&, std::string&) {
         hide(b);
         // The outer function runs in the first frame and only sets the inner one, which shows b
         // in the second. So b is missing from "a c" and back behind a in "a b c".
         a.onUpdate = [&] { a.onUpdate = [&] { show(b); }; };
       },
       "a c | a b c "},
      {"shown by a later one's update: its turn has passed",
       [&](Turn& a, Turn&, Turn& c, std::string&) {
         hide(a);
         // The place of a lies before that of c, so being shown by c is too late for this frame:
         // first "b c", then "a b c".
         c.onUpdate = [&] { show(a); };
       },
       "b c | a b c "},
      {"hidden for a whole frame, then shown by a later one's update",
       [&](Turn& a, Turn&, Turn& c, std::string&) {
         hide(a);
         // c shows a only in the second frame, when the turn of a has passed again, so neither
         // half of the log has it.
         c.onUpdate = [&] { c.onUpdate = [&] { show(a); }; };
       },
       "b c | b c "},
      {"switched off and on again by the one before it",
       [&](Turn& a, Turn& b, Turn&, std::string&) {
         b.SetEnabled(false);
         // b is still off when the frame begins, but its place comes after a, so it is updated in
         // the very frame that switches it on.
         a.onUpdate = [&] { b.SetEnabled(true); };
       },
       "a b c | a b c "},
      {"switched off by the one before it",
       [&](Turn& a, Turn& b, Turn&, std::string&) { a.onUpdate = [&] { b.SetEnabled(false); }; }, "a c | a c "},
      {"one made during an update starts in the next frame, after the others",
       [&](Turn& a, Turn&, Turn&, std::string& log) {
         // Start of d runs ahead of the whole round of updates, so "start d" comes before a, while
         // its own update comes last.
         a.onUpdate = [&] { GameObject::Create("d")->AddComponent<Turn>("d", &log); };
       },
       "a b c | start d a b c d "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    std::string log;
    Turn* turns[3];
    const char* names[3] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) turns[i] = GameObject::Create(names[i])->AddComponent<Turn>(names[i], &log);
    Frame();
    // Drops the notes of the first frame, with its "start" entries, so the rows state only the two
    // frames that follow.
    log.clear();
    row.act(*turns[0], *turns[1], *turns[2], log);
    Frame();
    log += "| ";
    Frame();
    EXPECT_EQ(log, row.expected);
  }
}

// Lookups are remembered per object; what they answer must follow every change of its components.
TEST_F(EngineObjects, GetComponentFindsAComponentByEachOfItsBasesOnEveryObject) {
  // The cast from one kind of component to a type is remembered: a base that lies past the start
  // of the component must still be found where it is, on every object, and a failed cast stays one.
  struct Mark {
    virtual ~Mark() = default;
    int mark = 7;
  };
  struct Marked : Component, Mark {};
  struct Plain : Component {};
  for (int k = 0; k < 3; ++k) {
    GameObject* object = GameObject::Create("object");
    // Plain is added first, so a search for Mark has to get past a component that is none. The
    // later rounds ask the same questions on new objects, where a remembered cast must give that
    // object's own component.
    auto* plain = object->AddComponent<Plain>();
    auto* marked = object->AddComponent<Marked>();
    EXPECT_EQ(object->GetComponent<Mark>(), static_cast<Mark*>(marked)) << "object " << k;
    EXPECT_EQ(object->GetComponent<Mark>()->mark, 7);
    EXPECT_EQ(object->GetComponent<Plain>(), plain);
    EXPECT_EQ(object->GetComponent<Marked>(), marked);
    std::vector<Mark*> marks;
    object->GetComponentsInChildren(marks);
    EXPECT_EQ(marks, std::vector<Mark*>{marked});
  }
}

TEST_F(EngineObjects, GetComponentFollowsComponentsAddedAndDestroyed) {
  struct Other : Component {};
  GameObject* object = GameObject::Create("object");
  EXPECT_EQ(object->GetComponent<Probe>(), nullptr);
  auto* first = object->AddComponent<Probe>();
  EXPECT_EQ(object->GetComponent<Probe>(), first) << "added after a lookup that found none";
  auto* second = object->AddComponent<Probe>();
  // A lookup of another type in between must neither answer with a Probe nor disturb the answer
  // for Probe.
  EXPECT_EQ(object->GetComponent<Other>(), nullptr);
  EXPECT_EQ(object->GetComponent<Probe>(), first);

  // Starts as `first`, the wrong answer, so the check also fails if the hook never runs.
  Probe* seenInOwnTeardown = first;
  first->onDestroy = [&] { seenInOwnTeardown = object->GetComponent<Probe>(); };
  Destroy(first);
  EXPECT_EQ(object->GetComponent<Probe>(), first) << "alive until the end of the frame";
  Frame();
  EXPECT_EQ(seenInOwnTeardown, second) << "a component going is no longer found by its own hooks";
  EXPECT_EQ(object->GetComponent<Probe>(), second);
  // Asked for the common base, the object answers with the one component it has left.
  EXPECT_EQ(object->GetComponent<Component>(), second);

  GameObject* gone = nullptr;
  // `gone` gets the object only if the lookup finds nothing; it stays null when a probe is found
  // and also when the hook does not run. Later the pointer is only compared, not followed, as the
  // object is destroyed by then.
  second->onDestroy = [&] { gone = object->GetComponent<Probe>() ? nullptr : object; };
  Destroy(object);
  Frame();
  EXPECT_EQ(gone, object) << "an object's teardown hooks find none of its components";
}

namespace {
// The single-instance rule app-wide managers follow.
class Manager : public Component {
 public:
  static inline Manager* instance = nullptr;
  // The first manager claims `instance`; a later one asks for its own object to be destroyed,
  // which takes effect at the end of the frame. Until then it too is marked to outlast screen
  // loads, since the last call is made in both cases.
  void Awake() override {
    if (instance == nullptr) {
      instance = this;
    } else {
      Destroy(gameObject());
    }
    DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    // Only the holder gives the place up, so the teardown of a second copy leaves the first one
    // registered.
    if (instance == this) instance = nullptr;
  }
};
}  // namespace

TEST_F(EngineObjects, ASharedTemplateTableRegistersAsIfItsTemplatesCameOneByOne) {
  // Each factory marks what it builds, so the test can tell whose template won.
  auto marked = [](float mark) -> Engine::Factory {
    // `mark` is captured by value, as the factory is called after `marked` has returned.
    return [mark](GameObject* parent) {
      GameObject* made = GameObject::Create("", parent);
      made->localPosition.x = mark;
      return made;
    };
  };
  auto markOf = [&](const std::string& path) {
    GameObject* made = engine->Instantiate(path);
    // -1 stands for no object, a value that none of the factories uses as its mark.
    return made ? made->localPosition.x : -1.0f;
  };
  auto first = std::make_shared<Engine::TemplateTable>();
  // The marks tell the source: 1 and 3 are single registrations before and after the first table,
  // 2 is that table and 4 the second one. For a given path the latest registration wins, so Before
  // goes from 1 to 2, and After from 2 to 3 and later to 4.
  for (const char* path : {"Prefabs/Before", "Prefabs/Shared", "Prefabs/After"}) first->Add(path, marked(2));
  engine->RegisterTemplate("Prefabs/Before", marked(1));
  engine->RegisterTemplate("Prefabs/Own", marked(1));
  engine->UseTemplates(first);
  engine->RegisterTemplate("Prefabs/After", marked(3));
  EXPECT_EQ(markOf("Prefabs/Before"), 2) << "the table came after";
  EXPECT_EQ(markOf("Prefabs/Own"), 1);
  EXPECT_EQ(markOf("Prefabs/After"), 3) << "registered after the table";
  EXPECT_TRUE(engine->HasTemplate("Prefabs/Shared"));
  // The factory gives no name of its own; the engine names the copy after the last part of the
  // path.
  EXPECT_EQ(engine->Instantiate("Prefabs/Shared")->name, "Shared(Clone)");

  auto second = std::make_shared<Engine::TemplateTable>();
  for (const char* path : {"Prefabs/After", "Prefabs/Other"}) second->Add(path, marked(4));
  engine->UseTemplates(second);
  EXPECT_EQ(markOf("Prefabs/Shared"), 2) << "what the first table registered stays";
  EXPECT_EQ(markOf("Prefabs/After"), 4);
  EXPECT_EQ(markOf("Prefabs/Other"), 4);
  EXPECT_FALSE(engine->HasTemplate("Prefabs/Never"));
}

TEST_F(EngineObjects, SurvivorsOutliveScreenLoadsAndASecondCopyRemovesItself) {
  // The static outlives a single test, so it is cleared here and again at the end.
  Manager::instance = nullptr;
  int builds = 0;
  engine->RegisterScreen("Splash", [&] {
    ++builds;
    GameObject::Create("Configure")->AddComponent<Manager>();
    GameObject::Create("Title");
  });
  engine->RegisterScreen("Map", [&] { GameObject::Create("MapRoot"); });
  engine->LoadScreen("Splash");
  Frame();
  Manager* first = Manager::instance;
  ASSERT_NE(first, nullptr);
  // Screens are numbered in the order they were registered: Splash is 0 and Map is 1.
  EXPECT_EQ(engine->activeScreenIndex(), 0);

  engine->LoadScreen("Map");
  Frame();
  EXPECT_EQ(engine->activeScreenIndex(), 1);
  EXPECT_EQ(engine->Find("Title"), nullptr);
  EXPECT_NE(engine->Find("MapRoot"), nullptr);
  EXPECT_EQ(Manager::instance, first);

  engine->LoadScreen("Splash");  // brings a second manager
  Frame();
  Frame();
  EXPECT_EQ(builds, 2);
  EXPECT_EQ(Manager::instance, first);
  int copies = 0;
  // The survivors are searched as well, because `instance` alone would not show a second copy
  // still living among them.
  for (const auto& root : engine->survivors().roots()) copies += root->name == "Configure";
  EXPECT_EQ(copies, 1);
  Manager::instance = nullptr;
}

TEST_F(EngineObjects, BackgroundLoadHoldsActivationBack) {
  engine->RegisterScreen("Splash", [] { GameObject::Create("Title"); });
  engine->RegisterScreen("Map", [] { GameObject::Create("MapRoot"); });
  engine->LoadScreen("Splash");
  Frame();
  auto load = engine->LoadScreenAsync("Map");
  load->allowActivation = false;
  Frames(3);
  // While held back, the load stays at 0.9 however many frames pass, and the old screen remains
  // until activation is allowed.
  EXPECT_FLOAT_EQ(load->progress, 0.9f);
  EXPECT_FALSE(load->isDone);
  EXPECT_NE(engine->Find("Title"), nullptr);
  load->allowActivation = true;
  Frame();
  EXPECT_TRUE(load->isDone);
  EXPECT_NE(engine->Find("MapRoot"), nullptr);
  EXPECT_EQ(engine->activeScreenName(), "Map");
}

TEST_F(EngineObjects, APointFindsTheColliderMetLastWhicheverCameAndWentBefore) {
  // Five boxes over one point: two roots, a child of each, a second box on the first child.
  GameObject* first = GameObject::Create("first");
  GameObject* firstChild = GameObject::Create("first child", first);
  GameObject* second = GameObject::Create("second");
  GameObject* secondChild = GameObject::Create("second child", second);
  // The index is also the rank: first root before second, parent before child, and boxes on one
  // object in the order they were added. The query must answer with the highest index whose box is
  // alive, switched on and on a shown object.
  BoxCollider2D* boxes[5] = {first->AddComponent<BoxCollider2D>(), firstChild->AddComponent<BoxCollider2D>(),
                             firstChild->AddComponent<BoxCollider2D>(), second->AddComponent<BoxCollider2D>(),
                             secondChild->AddComponent<BoxCollider2D>()};
  // This box serves as a control: no step touches it, so the query over it must keep its answer
  // throughout.
  GameObject* away = GameObject::Create("away");
  away->localPosition = {10, 0, 0};
  away->AddComponent<BoxCollider2D>();
  const auto hit = [] { return Physics2D::OverlapPoint({0, 0}); };
  EXPECT_EQ(hit(), boxes[4]);
  EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), away->GetComponent<BoxCollider2D>());
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);

  // Each step takes boxes out of the running or back, shuffling the order they were listed in.
  struct Step {
    const char* what;
    std::function<void()> change;
    int expected;  // index into boxes, -1 for none
  };
  // The steps build on each other. With box 4 off the answer is 3, hiding the second root leaves
  // 2, showing it with box 4 on again gives 4, and destroying it brings back 2. From there the
  // first root loses its boxes one by one until none is left.
  const Step steps[] = {
      {"the top box switched off", [&] { boxes[4]->SetEnabled(false); }, 3},
      {"the first root's boxes switched off and on again",
       [&] {
         boxes[0]->SetEnabled(false);
         boxes[1]->SetEnabled(false);
         boxes[1]->SetEnabled(true);
         boxes[0]->SetEnabled(true);
       },
       3},
      {"the second root hidden", [&] { second->SetActive(false); }, 2},
      {"the top box switched on while hidden, then its root shown",
       [&] {
         boxes[4]->SetEnabled(true);
         second->SetActive(true);
       },
       4},
      {"the second root destroyed", [&] { Engine::Get().DestroyImmediate(second); }, 2},
      {"the second box of the first child destroyed",
       [&] {
         Destroy(boxes[2]);
         // Destroy waits for the end of a frame, unlike DestroyImmediate in other steps, so
         // without this frame box 2 would still be found.
         Frame();
       },
       1},
      {"the first child hidden", [&] { firstChild->SetActive(false); }, 0},
      {"the first root destroyed", [&] { Engine::Get().DestroyImmediate(first); }, -1},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(hit(), step.expected < 0 ? nullptr : boxes[step.expected]);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), away->GetComponent<BoxCollider2D>());
  }
}

TEST_F(EngineObjects, TransformComposesThroughParents) {
  auto* parent = GameObject::Create("parent");
  parent->localPosition = {1, 2, 0};
  parent->localScale = {2, 2, 1};
  parent->localEulerAngles = {0, 0, 90};
  auto* child = GameObject::Create("child", parent);
  child->localPosition = {1, 0, 0};
  // Scale comes first, then rotation, then the offset: (1, 0) doubles to (2, 0), turns by 90
  // degrees to (0, 2) and moves by (1, 2) to (1, 4).
  Vec3 world = child->position();
  EXPECT_NEAR(world.x, 1, 1e-5);
  EXPECT_NEAR(world.y, 4, 1e-5);
  // The same way backwards: (3, 2) - (1, 2) = (2, 0), turned back to (0, -2), halved to (0, -1).
  child->SetPosition({3, 2, 0});
  EXPECT_NEAR(child->localPosition.x, 0, 1e-5);
  EXPECT_NEAR(child->localPosition.y, -1, 1e-5);
  // Here the world position is kept, so leaving the parent has to change the local position
  // instead.
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->position().x, 3, 1e-5);
  EXPECT_NEAR(child->position().y, 2, 1e-5);
}

namespace {
// A tiny game that draws random numbers from input: the same seed and inputs must replay it.
class Recorder : public Component {
 public:
  std::vector<int> trace;
  // A press draws a number of its own, so besides adding an entry from 1000 to 1099 it shifts
  // every later draw. Whenever the length of the trace is a multiple of 7, a spark is sent off,
  // and its landing place enters the trace on completion. That makes the timing of tweens part of
  // what must replay.
  void Update() override {
    auto& random = Engine::Get().random();
    if (Input::PointerDown()) trace.push_back(1000 + random.Range(0, 100));
    trace.push_back(random.Range(0, 6));
    if (trace.size() % 7 == 0) {
      auto* spark = GameObject::Create("spark");
      Tweens::MoveTo(spark, {random.Range(-1.0f, 1.0f), 0, 0}, {.time = 0.3f, .onComplete = [this, spark] {
                                                                    trace.push_back(static_cast<int>(spark->position().x * 1000));
                                                                    Destroy(spark);
                                                                  }});
    }
  }
};

// The backend is declared first and so outlives the engine that uses it. The return copies the
// trace out before the engine, and the recorder with it, is torn down.
std::vector<int> Play(std::uint64_t seed) {
  HeadlessBackend backend;
  Engine engine(backend, {seed, ""});
  auto* recorder = GameObject::Create("recorder")->AddComponent<Recorder>();
  for (int i = 0; i < 120; ++i) {
    // Presses come at i = 3, 20, 37 and so on, each released two frames later.
    if (i % 17 == 3) backend.PointerDown({100.0f + i, 200});
    if (i % 17 == 5) backend.PointerUp({100.0f + i, 200});
    // One frame of 1/30 s is followed by two of 1/60 s, so the replay is also tried on a clock
    // with uneven steps.
    engine.Frame(i % 3 == 0 ? 1.0 / 30 : 1.0 / 60);
  }
  return recorder->trace;
}
}  // namespace

TEST(EngineDeterminism, SameSeedAndInputsReplayTheSameRun) {
  EXPECT_EQ(Play(7), Play(7));
  EXPECT_NE(Play(7), Play(8));
}

TEST(EngineRandom, RangesStayInBounds) {
  Random random(3);
  bool sawMin = false, sawMax = false;
  for (int i = 0; i < 2000; ++i) {
    // For whole numbers the upper end is excluded, which leaves 2, 3 and 4, so 4 is the greatest
    // value to look for. The check on floats lets the upper end through.
    int v = random.Range(2, 5);
    ASSERT_GE(v, 2);
    ASSERT_LT(v, 5);
    sawMin |= v == 2;
    sawMax |= v == 4;
    float f = random.Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawMax);
  // A range with equal ends must give back that value.
  EXPECT_EQ(random.Range(4, 4), 4);
}

TEST_F(EngineObjects, OnlyWebLinksAreOpened) {
  // Only the http and https entries reach the backend; the others must leave no entry in
  // `openedUrls`.
  for (const char* url : {"https://example.org/game", "http://example.org", "file:///etc/passwd", "javascript:alert(1)", ""})
    engine->OpenURL(url);
  EXPECT_EQ(backend->openedUrls, (std::vector<std::string>{"https://example.org/game", "http://example.org"}));
}
