// How long things live: teardown order, handles by id, routines that fail or are stopped, tween
// callbacks whose objects go away in the same pass. Run these under the sanitizer build too: a
// wrong order there is a use after free, not a wrong value.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

using Lines = std::vector<std::string>;

// Compares whole lines: each comparison adds 0 or 1, so "frame child of owner without engine" does
// not count as "frame child of owner".
[[nodiscard]] std::size_t CountOf(const Lines& log, const std::string& line) {
  std::size_t n = 0;
  for (const std::string& entry : log) n += entry == line;
  return n;
}

// Position of the first entry starting with `prefix`, or of the last one when `last`.
[[nodiscard]] int Where(const Lines& log, const std::string& prefix, bool last = false) {
  // Stays -1 when nothing matches, which callers compare against directly; a missing "freed" line
  // therefore also fails a check that it comes after the frames.
  int found = -1;
  // A reverse search that starts at position 0 can match only at the very beginning of the entry,
  // which makes it a prefix test.
  for (int i = 0; i < static_cast<int>(log.size()); ++i)
    if (log[i].rfind(prefix, 0) == 0) {
      found = i;
      if (!last) break;
    }
  return found;
}

// Notes its hooks and its own end into a log that outlives the engine.
class Recorder : public Component {
 public:
  // The log is borrowed and must outlive this component, because the destructor still writes to
  // it.
  explicit Recorder(Lines* log) : log_(log) {}
  // Uses the name copied in Awake, so it need not reach the game object while memory is being
  // released.
  ~Recorder() override { log_->push_back("freed " + name_); }
  void Awake() override { name_ = gameObject()->name; }
  // The line is written before the callback runs, so whatever the callback logs or creates comes
  // after it in the log.
  void OnDestroy() override {
    log_->push_back("OnDestroy " + name_);
    if (onDestroy) onDestroy();
  }
  void Note(const std::string& line) { log_->push_back(line); }
  // Optional extra step for a test; it is checked before the call because calling an empty
  // std::function throws.
  std::function<void()> onDestroy;

 private:
  Lines* log_;
  std::string name_;
};

// A routine-frame local that reads its owner and the engine when the frame is destroyed.
class FrameLocal {
 public:
  FrameLocal(Recorder* owner, std::string label) : owner_(owner), label_(std::move(label)) {}
  // One local must give exactly one "frame" line; a copy would log a second one when it died.
  FrameLocal(const FrameLocal&) = delete;
  FrameLocal& operator=(const FrameLocal&) = delete;
  // Goes through the owner, its game object and the engine, so a frame destroyed after any of
  // these would show up here. Exists() is asked first so that Get() is not called without an
  // engine. The " without engine" suffix makes the line differ from the expected text, so a wrong
  // order also fails the exact comparisons.
  ~FrameLocal() {
    const bool engineAnswers = Engine::Exists() && Engine::Get().time() >= 0;
    owner_->Note("frame " + label_ + " of " + owner_->gameObject()->name + (engineAnswers ? "" : " without engine"));
  }

 private:
  Recorder* owner_;
  std::string label_;
};

// The wait is far longer than the time a test runs, so the frame stays suspended and `local` dies
// only when the frame itself is destroyed.
Routine HoldFrame(Recorder* owner, std::string label) {
  FrameLocal local(owner, std::move(label));
  co_await Seconds(1e9);
}

// With `atOnce` the exception leaves before the first suspension; otherwise it leaves when the
// routine is resumed a frame later. "child begin" is logged in both cases.
Routine Thrower(Lines* log, bool atOnce) {
  log->push_back("child begin");
  if (!atOnce) co_await NextFrame();
  throw std::runtime_error("cookie jar empty");
}

Routine CatchingParent(Lines* log, bool childThrowsAtOnce) {
  try {
    // The line after this await is reached only if the child's exception got lost on its way to
    // the parent.
    co_await Thrower(log, childThrowsAtOnce);
    log->push_back("parent went on as if nothing happened");
  } catch (const std::runtime_error& e) {
    log->push_back(std::string("parent caught ") + e.what());
  }
  // C++ does not allow co_await inside a catch handler, so the wait stands after it. It also shows
  // that the parent can still suspend and resume once it has caught the failure.
  co_await NextFrame();
  log->push_back("parent end");
}

// Has no handler, so the child's exception becomes this routine's own failure and "parent end"
// must not appear.
Routine NotCatchingParent(Lines* log) {
  co_await Thrower(log, false);
  log->push_back("parent end");
}

// Waiting first moves the failure into a running frame instead of the StartRoutine call.
Routine ThrowNextFrame() {
  co_await NextFrame();
  throw std::runtime_error("cookie jar empty");
}

Routine CountFrames(int* frames) {
  for (;;) {
    co_await NextFrame();
    ++*frames;
  }
}

// The NextFrame wait comes first so that the note is written at the end of the next frame, the
// same one in which the failing routine throws.
Routine NoteAtEndOfFrame(Lines* log) {
  co_await NextFrame();
  co_await EndOfFrame();
  log->push_back("end of frame");
}

// `local` dies whether the routine finishes or is cancelled, so "frame child of owner" without
// "child end" means it was cancelled.
Routine SlowChild(Recorder* owner, Lines* log) {
  FrameLocal local(owner, "child");
  co_await Seconds(0.5);
  log->push_back("child end");
}

// Reads its owner a frame after it begins: with the owner freed meanwhile, a use after free.
Routine ReadsItsOwner(Recorder* owner, Lines* log) {
  // Logged before the first wait, so it shows that the child was started even if it never gets as
  // far as reading its owner.
  log->push_back("child begin");
  co_await NextFrame();
  owner->Note("child read its owner");
}

// Cancels itself (through `cancel`) and then awaits a child, as a routine does whose own step
// closes its screen.
Routine CancelsThenAwaits(Recorder* owner, Lines* log, std::function<void(Recorder*)> cancel) {
  // Waits first so that the cancellation happens while the scheduler is resuming this very
  // routine, not while it is being started.
  co_await NextFrame();
  cancel(owner);
  // The body runs on after cancel() until this await, which is where the cancelled routine has to
  // stop. By now the owner may be destroyed; passing the pointer copies it without reading through
  // it.
  co_await ReadsItsOwner(owner, log);
  log->push_back("parent went on");
}

// Awaiting the routine itself makes it a child that is cancelled with this one. AwaitsHandle
// awaits a handle instead, which only waits for a routine that runs on its own.
Routine ParentOfSlowChild(Recorder* owner, Lines* log) {
  co_await SlowChild(owner, log);
  log->push_back("parent end");
}

Routine AwaitsHandle(RoutineHandle other, Lines* log) {
  co_await other;
  log->push_back("awaiter end");
}

// Waits as long as SlowChild, so both would be due in the same frame and a test can tell cancelled
// from merely late.
Routine Independent(Lines* log) {
  co_await Seconds(0.5);
  log->push_back("independent end");
}

// Collects error lines while alive.
class ErrorLog {
 public:
  ErrorLog() {
    // The sink keeps `this`, so the object must stay where it is while installed. The text arrives
    // as a view and is copied into a string, so it can be read after the log call returns.
    SetLogSinkForTesting([this](LogLevel level, std::string_view text) {
      if (level == LogLevel::ERROR) lines.emplace_back(text);
    });
  }
  // Replaces the sink before `lines` goes away; the old one would write through a dangling pointer
  // at the next error.
  ~ErrorLog() { SetLogSinkForTesting({}); }
  std::vector<std::string> lines;
};

// Objects log into `log`, which outlives every engine of the test.
class Lifetimes : public EngineFixture {
 protected:
  // A fresh engine and an empty log, for each case of a table.
  void Fresh() {
    // Restarts before clearing, so lines that objects of the old engine write while they are torn
    // down do not reach the next case.
    Restart();
    log.clear();
  }
  Lines log;
};

}  // namespace

using EngineTeardown = Lifetimes;

TEST_F(EngineTeardown, EveryHookOnceThenEveryRoutineFrameThenTheMemory) {
  auto* screen = GameObject::Create("screen")->AddComponent<Recorder>(&log);
  auto* record = GameObject::Create("record")->AddComponent<Recorder>(&log);
  // Makes "record" a survivor, whose hook is expected after those of ordinary objects such as
  // "screen".
  DontDestroyOnLoad(record->gameObject());
  screen->StartRoutine(HoldFrame(screen, "wait"));
  record->StartRoutine(HoldFrame(record, "wait"));
  Ref<Recorder> recordRef(record);
  // Runs inside screen's OnDestroy and asks through a handle, so it reports whether the survivor
  // can still be reached at that moment.
  screen->onDestroy = [&] { log.push_back(recordRef ? "record still answers" : "record already gone"); };
  Frame();

  // From here on `screen` and `record` point to freed memory; the checks below read nothing but
  // the log.
  engine.reset();

  const Lines expected = {"OnDestroy screen", "record still answers", "OnDestroy record", "frame wait of screen",
                        "frame wait of record"};
  // The two extra entries are the "freed" lines, so at least 5 + 2 = 7 are needed. It has to be an
  // ASSERT because the range built next would run past the end of a shorter log.
  ASSERT_GE(log.size(), expected.size() + 2);
  EXPECT_EQ(Lines(log.begin(), log.begin() + static_cast<long>(expected.size())), expected)
      << "hooks (screen before survivors), then frames, whose locals still reach owner and engine";
  // The two "freed" lines are counted instead of listed above, so their order relative to each
  // other is left open.
  EXPECT_EQ(CountOf(log, "freed screen"), 1u);
  EXPECT_EQ(CountOf(log, "freed record"), 1u);
  // Compares the first "freed" with the last "frame": with the frames at positions 3 and 4, no
  // memory may go before position 5.
  EXPECT_GT(Where(log, "freed"), Where(log, "frame", true)) << "memory goes last";
}

TEST_F(EngineTeardown, OnDestroyRunsOnceWhateverStateTheObjectIsIn) {
  const auto make = [&](const std::string& name) { return GameObject::Create(name)->AddComponent<Recorder>(&log); };
  Destroy(make("destroyed earlier")->gameObject());
  // Finishes the first object completely, so its lines are already in the log and teardown must
  // not add a second set.
  Frame();
  DestroyImmediate(make("destroyed this frame")->gameObject());  // in memory until the frame ends
  Destroy(make("destroy pending")->gameObject());
  // The delay has not run out when the engine goes, so teardown has to deal with an object whose
  // destruction is still scheduled.
  Destroy(make("destroy delayed")->gameObject(), 5);
  make("alive");
  // A child could be reached both by itself and through its parent; the counts below catch a hook
  // that runs twice.
  auto* child = GameObject::Create("child", make("parent")->gameObject());
  child->AddComponent<Recorder>(&log);
  auto* hidden = make("inactive");
  hidden->gameObject()->SetActive(false);

  engine.reset();

  for (const char* name : {"destroyed earlier", "destroyed this frame", "destroy pending", "destroy delayed", "alive",
                           "parent", "child", "inactive"}) {
    // Exactly one: 0 would mean a skipped hook, 2 a repeated one.
    EXPECT_EQ(CountOf(log, std::string("OnDestroy ") + name), 1u) << name;
    EXPECT_EQ(CountOf(log, std::string("freed ") + name), 1u) << name;
  }
}

TEST_F(EngineTeardown, ObjectsMadeByATeardownHookGoTheSameWay) {
  auto* record = GameObject::Create("record")->AddComponent<Recorder>(&log);
  DontDestroyOnLoad(record->gameObject());
  // The object is created from a survivor's hook, when the hooks of ordinary objects have already
  // run, so teardown must also pick up objects that appear while it is under way.
  record->onDestroy = [&] { GameObject::Create("late")->AddComponent<Recorder>(&log); };
  engine.reset();
  EXPECT_EQ(CountOf(log, "OnDestroy late"), 1u);
  EXPECT_EQ(CountOf(log, "freed late"), 1u);
}

using EngineHandles = Lifetimes;

TEST_F(EngineHandles, AReusedSlotNeverMatchesTheOldHandle) {
  auto* first = GameObject::Create("first");
  const Ref<GameObject> oldObject(first);
  // Copied while the object is alive, since `first` may not be read after the frame that frees it.
  const ObjectId oldId = first->Id();
  DestroyImmediate(first);
  Frame();  // freed

  auto* second = GameObject::Create("second");
  // Without the same index the checks below would pass without testing reuse. With it, the old
  // handle can be told from the new one only by something other than the index.
  ASSERT_EQ(second->Id().index, oldId.index) << "the freed slot is taken again";
  const Ref<GameObject> newObject(second);
  EXPECT_TRUE(newObject);
  EXPECT_FALSE(oldObject);
  EXPECT_EQ(oldObject.Get(), nullptr);
  EXPECT_FALSE(oldObject == newObject);
  EXPECT_FALSE(oldObject.Is(second));
  EXPECT_TRUE(newObject.Is(second));
  EXPECT_FALSE(oldObject.Empty()) << "a dead handle still differs from one never given an object";
  EXPECT_TRUE(Ref<GameObject>().Empty());
}

TEST_F(EngineHandles, ConvertAndCastKeepTheObject) {
  auto* recorder = GameObject::Create("piece")->AddComponent<Recorder>(&log);
  const Ref<Component> base(recorder);
  EXPECT_EQ(RefCast<Recorder>(base).Get(), recorder);
  EXPECT_TRUE(RefCast<Recorder>(base) == Ref<Recorder>(recorder));
  // A component type unrelated to Recorder, so the cast has to check the real type and come back
  // empty.
  struct Other : Component {};
  EXPECT_FALSE(RefCast<Other>(base));
  // The braces matter: with parentheses this line would declare a function instead of a variable.
  const Ref<Object> object{Ref<Recorder>(recorder)};
  EXPECT_EQ(object.Get(), static_cast<Object*>(recorder));
  DestroyImmediate(recorder->gameObject());
  // No frame has run since DestroyImmediate, so the handle must count as dead at once, not when
  // the memory is freed.
  EXPECT_FALSE(RefCast<Recorder>(base));
}

TEST_F(EngineHandles, DereferencingADeadHandleAssertsInDebugBuilds) {
#ifdef NDEBUG
  GTEST_SKIP() << "asserts are compiled out";
#else
  auto* object = GameObject::Create("piece");
  const Ref<GameObject> ref(object);
  // No frame follows, so the object is still in memory and the death below must come from the
  // handle's own check.
  DestroyImmediate(object);
  // The statement runs in a separate process, whose error output must match the text; the cast to
  // void discards the unused value.
  EXPECT_DEATH((void)ref->name, "dead handle");
#endif
}

using RoutineFailures = Lifetimes;

TEST_F(RoutineFailures, AChildsExceptionRethrowsInTheParentsAwait) {
  for (const bool atOnce : {true, false}) {
    SCOPED_TRACE(atOnce ? "child throws before its first wait" : "child throws after a wait");
    Fresh();
    ErrorLog errors;
    auto* owner = GameObject::Create("owner")->AddComponent<Recorder>(&log);
    owner->StartRoutine(CatchingParent(&log, atOnce));
    // For the delayed child, the first frame brings the throw and the catch, the second "parent
    // end", and the third is spare. The child that throws at once is done a frame earlier.
    Frames(3);
    EXPECT_EQ(log, (Lines{"child begin", "parent caught cookie jar empty", "parent end"}));
    EXPECT_TRUE(errors.lines.empty()) << "a caught failure is not logged";
  }
}

TEST_F(RoutineFailures, AnUncaughtFailureIsLoggedOnceAndTheFrameGoesOn) {
  struct Case {
    const char* what;
    std::function<Routine(Lines*)> routine;
  };
  const std::vector<Case> cases = {
      {"the routine throws", [](Lines*) { return ThrowNextFrame(); }},
      {"its child throws through it", [](Lines* log) { return NotCatchingParent(log); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    ErrorLog errors;
    // Notes a phase that comes after the routines' failure, to show that the frame was not cut
    // short by the exception.
    struct Late : Component {
      Lines* log = nullptr;
      void LateUpdate() override { log->push_back("LateUpdate"); }
    };
    auto* failing = GameObject::Create("failing")->AddComponent<Recorder>(&log);
    auto* bystander = GameObject::Create("bystander")->AddComponent<Recorder>(&log);
    bystander->gameObject()->AddComponent<Late>()->log = &log;
    Frame();
    // Drops the "LateUpdate" line of the frame just run, so the one found later must come from the
    // frame with the failure.
    log.clear();
    int frames = 0;
    bystander->StartRoutine(CountFrames(&frames));
    bystander->StartRoutine(NoteAtEndOfFrame(&log));
    failing->StartRoutine(c.routine(&log));
    // The destroy is still pending when the failing frame starts, so the handle goes dead only if
    // that frame reaches its deferred destroys.
    Ref<GameObject> doomed(GameObject::Create("doomed"));
    Destroy(doomed.Get());

    Frame();  // the failure happens here

    EXPECT_NE(Where(log, "LateUpdate"), -1);
    EXPECT_NE(Where(log, "end of frame"), -1);
    EXPECT_FALSE(doomed) << "deferred destroys still ran";
    EXPECT_EQ(CountOf(log, "parent end"), 0u);
    // Has to stop the test when it fails, because the next lines read the first entry.
    ASSERT_EQ(errors.lines.size(), 1u);
    // The message must name the object the routine was started on, also when the exception came
    // from an awaited child.
    EXPECT_NE(errors.lines[0].find("\"failing\""), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("cookie jar empty"), std::string::npos) << errors.lines[0];
    Frames(2);
    // One frame with the failure plus two more makes 3; a counter stopped by the other routine's
    // exception would show less.
    EXPECT_EQ(frames, 3) << "other routines go on";
    EXPECT_EQ(errors.lines.size(), 1u);
  }
}

using RoutineCancellation = Lifetimes;

TEST_F(RoutineCancellation, StoppingAParentCancelsTheChildItAwaitsButNotARoutineItWaitsOn) {
  auto* owner = GameObject::Create("owner")->AddComponent<Recorder>(&log);
  RoutineHandle parent = owner->StartRoutine(ParentOfSlowChild(owner, &log));
  RoutineHandle independent = owner->StartRoutine(Independent(&log));
  RoutineHandle awaiter = owner->StartRoutine(AwaitsHandle(independent, &log));
  // Half of the 0.5 s waits has passed, so the stops below hit routines that are suspended, not
  // finished.
  Frame(0.25);
  owner->StopRoutine(parent);
  owner->StopRoutine(awaiter);
  EXPECT_EQ(CountOf(log, "frame child of owner"), 0u) << "frames are not destroyed inside Stop";

  Frame(0.25);  // the child's wait is due now
  EXPECT_EQ(CountOf(log, "child end"), 0u) << "the child was cancelled with its parent";
  EXPECT_EQ(CountOf(log, "parent end"), 0u);
  EXPECT_EQ(CountOf(log, "frame child of owner"), 1u) << "a cancelled frame goes at the end of the next frame";
  EXPECT_EQ(CountOf(log, "independent end"), 1u) << "waiting on a routine does not make it a child";
  EXPECT_EQ(CountOf(log, "awaiter end"), 0u);
  EXPECT_TRUE(independent.done());
  // The independent routine has finished and the others were cancelled, so nothing may remain, not
  // even the child whose parent was stopped.
  EXPECT_EQ(engine->scheduler().Count(), 0u);
}

TEST_F(RoutineCancellation, ARoutineCancelledWhileItRunsStartsNoChild) {
  struct Case {
    const char* how;
    std::function<void(Recorder*)> cancel;
  };
  // The ways range from stopping just the routines to destroying the owner at once; in each of
  // them the routine is cancelled by its own step.
  const std::vector<Case> cases = {
      {"its routines stopped", [](Recorder* o) { o->StopAllRoutines(); }},
      {"its object deactivated", [](Recorder* o) { o->gameObject()->SetActive(false); }},
      {"its object destroyed", [](Recorder* o) { Destroy(o->gameObject()); }},
      {"its object destroyed at once", [](Recorder* o) { DestroyImmediate(o->gameObject()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Fresh();
    auto* owner = GameObject::Create("owner")->AddComponent<Recorder>(&log);
    owner->StartRoutine(CancelsThenAwaits(owner, &log, c.cancel));
    // The first frame cancels the routine and would start the child, the second would let the
    // child read its owner, and the others leave time for the cleanup.
    Frames(4);
    EXPECT_EQ(CountOf(log, "child begin"), 0u);
    EXPECT_EQ(CountOf(log, "child read its owner"), 0u);
    EXPECT_EQ(CountOf(log, "parent went on"), 0u);
    EXPECT_EQ(engine->scheduler().Count(), 0u) << "no routine is left without an owner";
  }
}

using TweenCallbacks = Lifetimes;

TEST_F(TweenCallbacks, AnObjectDestroyedByAnEarlierCallbackOfThePassFiresNothing) {
  struct Case {
    const char* how;
    std::function<void(GameObject*)> destroy;
  };
  // In each case the victim's tween is due in the same pass, so its completion has to be dropped
  // after the pass has begun.
  const std::vector<Case> cases = {
      {"DestroyImmediate", [](GameObject* o) { DestroyImmediate(o); }},
      {"Destroy", [](GameObject* o) { Destroy(o); }},
      {"its tween stopped by name", [](GameObject* o) { Tweens::Stop(o, "fall"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Fresh();
    auto* first = GameObject::Create("first");
    auto* victim = GameObject::Create("victim");
    auto* last = GameObject::Create("last");
    // All three end in the same step; the queue runs in creation order.
    Tweens::MoveTo(first, {1, 0, 0}, {.time = 0.25f, .onComplete = [&] {
                                        log.push_back("first");
                                        c.destroy(victim);
                                      }});
    Tweens::MoveTo(victim, {1, 0, 0}, {.time = 0.25f, .name = "fall", .onComplete = [&] { log.push_back("victim"); }});
    Tweens::MoveTo(last, {1, 0, 0}, {.time = 0.25f, .onComplete = [&] { log.push_back("last"); }});
    Frame(0.25);
    // One more frame, so that a completion which was merely postponed would still show up in the
    // log.
    Frame(0.25);
    // "last" must be there too: removing the victim in mid-pass may not make the pass skip the
    // tween behind it.
    EXPECT_EQ(log, (Lines{"first", "last"}));
  }
}

TEST_F(TweenCallbacks, AThrowingCallbackIsLoggedAndTheRestOfThePassRuns) {
  ErrorLog errors;
  int counter = 2;  // like a board counting its animations in flight
  auto* first = GameObject::Create("first");
  auto* second = GameObject::Create("second");
  Tweens::MoveTo(first, {1, 0, 0}, {.time = 0.25f, .onComplete = [&] {
                                      // Counts down before throwing, so the counter goes from 2 to
                                      // 1 here and reaches 0 only if the second callback still
                                      // runs.
                                      --counter;
                                      throw std::runtime_error("crumbled");
                                    }});
  Tweens::MoveTo(second, {1, 0, 0}, {.time = 0.25f, .onComplete = [&] { --counter; }});
  Frame(0.25);
  Frame(0.25);
  EXPECT_EQ(counter, 0);
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("\"first\""), std::string::npos) << errors.lines[0];
  EXPECT_NE(errors.lines[0].find("crumbled"), std::string::npos) << errors.lines[0];
}

TEST_F(TweenCallbacks, AThrowingStepOrStartCallbackEndsItsTweenAndTheFrameGoesOn) {
  struct Case {
    const char* which;
    std::function<TweenHandle(GameObject*, Lines*)> start;
  };
  // The first case throws from a step that sets a value, the second from the start callback. Both
  // also have a completion callback, which must not fire for a failed tween.
  const std::vector<Case> cases = {
      {"value", [](GameObject* o, Lines* log) {
         return Tweens::ValueTo(o, 0, 1, {.time = 1, .onComplete = [log] { log->push_back("complete"); }},
                                [log](float) {
                                  log->push_back("value");
                                  throw std::runtime_error("crumbled");
                                });
       }},
      {"start", [](GameObject* o, Lines* log) {
         return Tweens::MoveTo(o, {1, 0, 0}, {.time = 1, .onStart = [] { throw std::runtime_error("crumbled"); },
                                              .onComplete = [log] { log->push_back("complete"); }});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    Fresh();
    ErrorLog errors;
    struct Late : Component {
      Lines* log = nullptr;
      void LateUpdate() override { log->push_back("LateUpdate"); }
    };
    auto* failing = GameObject::Create("failing");
    auto* bystander = GameObject::Create("bystander");
    bystander->AddComponent<Late>()->log = &log;
    const TweenHandle tween = c.start(failing, &log);
    Tweens::MoveTo(bystander, {1, 0, 0}, {.time = 0.5f, .onComplete = [&] { log.push_back("bystander"); }});
    // The exception has to be caught inside the frame; if it came out here, the rest of the frame
    // would be lost.
    ASSERT_NO_THROW(Frame(0.25));  // the tween's first step
    EXPECT_EQ(CountOf(log, "LateUpdate"), 1u) << "the frame went on after the failure";
    EXPECT_FALSE(tween.IsRunning());
    // Together with the first step this makes 1.25 s, longer than the failing tween's 1 s, so a
    // tween that was still alive would have logged "complete" by now.
    ASSERT_NO_THROW(Frames(4, 0.25));
    // The value case logs one line before it throws and the start case none, hence at most one.
    EXPECT_LE(CountOf(log, "value"), 1u) << "an ended tween takes no further step";
    EXPECT_EQ(CountOf(log, "complete"), 0u);
    EXPECT_EQ(CountOf(log, "bystander"), 1u);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("\"failing\""), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("crumbled"), std::string::npos) << errors.lines[0];
  }
}

TEST_F(TweenCallbacks, AHandleStopsItsOwnTweenOnly) {
  auto* piece = GameObject::Create("piece");
  Lines log;
  // Declared ahead of the first tween because that tween's callback captures it by reference; it
  // is filled in below, well before the callback runs.
  TweenHandle spin;
  // Ends together with `spin` and stops it from its callback, with spin's completion queued behind.
  Tweens::MoveTo(piece, {1, 0, 0}, {.time = 1, .onComplete = [&] { spin.Stop(); }});
  spin = Tweens::RotateBy(piece, {0, 0, 90}, {.time = 1, .onComplete = [&] { log.push_back("spin"); }});
  TweenHandle grow = Tweens::ScaleTo(piece, {2, 2, 1}, {.time = 1, .onComplete = [&] { log.push_back("grow"); }});
  TweenHandle late;
  Frame(0.5);
  EXPECT_TRUE(spin.IsRunning());
  grow.Stop();
  EXPECT_FALSE(grow.IsRunning());
  // The tweens share one object, so stopping `grow` must go by the tween and not by the object it
  // moves.
  EXPECT_TRUE(spin.IsRunning());
  Frame(0.5);
  // Time reaches 1 s with the frame before this one; the extra frame would reveal a completion
  // that fired late.
  Frame(0.5);
  EXPECT_TRUE(log.empty()) << "a stopped tween fires nothing, even with its completion already queued";
  EXPECT_FALSE(late.IsRunning());
  late.Stop();  // an empty handle does nothing
  EXPECT_EQ(engine->tweens().Count(), 0u);
}
