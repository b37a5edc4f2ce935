#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

// The headless game jumps each frame straight to the time the engine names as its next event, so
// an answer that comes too late skips a wake-up and one that comes too early adds a frame. These
// tests change things between frames, where a remembered answer could go out of date.
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

class Host : public Component {};

Routine WaitSeconds(double seconds, int* woke) {
  co_await Seconds(seconds);
  ++*woke;
}

Routine WaitOn(RoutineHandle other, int* woke) {
  co_await other;
  ++*woke;
}

// In its first Update, starts a long routine and one waiting on it, then stops the long one: the
// waiter's wait is issued in the same frame, too late for that frame's time phase.
class OrphanMaker : public Component {
 public:
  void Update() override {
    if (done) return;
    done = true;
    RoutineHandle longOne = StartRoutine(WaitSeconds(100, &ignored));
    StartRoutine(WaitOn(longOne, &woke));
    StopRoutine(longOne);
  }
  bool done = false;
  int ignored = 0;
  int woke = 0;
};

}  // namespace

using EngineNextEvent = EngineFixture;

TEST_F(EngineNextEvent, FollowsTweensStoppedHiddenDestroyedOrAddedBetweenFrames) {
  // Tween "a" ends at 1 s, "b" at 2 s; after a quarter second one thing changes.
  struct Case {
    std::string name;
    std::function<void(GameObject* parent, GameObject* a, TweenHandle handle)> change;
    double expected;
  };
  const std::vector<Case> cases = {
      {"nothing", [](GameObject*, GameObject*, TweenHandle) {}, 0.75},
      {"stopped by handle", [](GameObject*, GameObject*, TweenHandle h) { h.Stop(); }, 1.75},
      {"stopped by name", [](GameObject*, GameObject* a, TweenHandle) { Tweens::Stop(a, "a"); }, 1.75},
      {"object hidden", [](GameObject*, GameObject* a, TweenHandle) { a->SetActive(false); }, 1.75},
      {"parent hidden", [](GameObject* parent, GameObject*, TweenHandle) { parent->SetActive(false); }, 1.75},
      {"object destroyed now", [](GameObject*, GameObject* a, TweenHandle) { DestroyImmediate(a); }, 1.75},
      // A new tween's first event is its start, after its delay.
      {"earlier tween added",
       [](GameObject*, GameObject* a, TweenHandle) { Tweens::ScaleTo(a, {2, 2, 2}, {.time = 1, .delay = 0.5f}); },
       0.5},
      {"later tween added",
       [](GameObject*, GameObject* a, TweenHandle) { Tweens::ScaleTo(a, {2, 2, 2}, {.time = 1, .delay = 1}); }, 0.75},
      {"tween added on a hidden object",
       [](GameObject* parent, GameObject*, TweenHandle h) {
         h.Stop();
         GameObject* hidden = GameObject::Create("hidden", parent);
         hidden->SetActive(false);
         Tweens::ScaleTo(hidden, {2, 2, 2}, {.time = 1, .delay = 0.5f});
       },
       1.75},
  };
  for (const Case& c : cases) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* a = GameObject::Create("a", parent);
    GameObject* b = GameObject::Create("b");
    TweenHandle handle = Tweens::MoveTo(a, {1, 0, 0}, {.time = 1, .name = "a"});
    Tweens::MoveTo(b, {1, 0, 0}, {.time = 2, .name = "b"});
    Frame(0.25);
    EXPECT_NEAR(engine->TimeToNextEvent(), 0.75, 1e-9) << c.name << ": before the change";
    c.change(parent, a, handle);
    EXPECT_NEAR(engine->TimeToNextEvent(), c.expected, 1e-9) << c.name;
    engine->tweens().Clear();
    DestroyImmediate(parent);
    DestroyImmediate(b);
  }
}

TEST_F(EngineNextEvent, AHiddenObjectsTweenComesBackLaterByTheTimeItWasHidden) {
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  Tweens::MoveTo(a, {1, 0, 0}, {.time = 1});
  Tweens::MoveTo(b, {1, 0, 0}, {.time = 2});
  Frame(0.25);
  a->SetActive(false);
  Frame(0.5);  // "a" pauses: it now ends at 1.5 s
  EXPECT_NEAR(engine->TimeToNextEvent(), 1.25, 1e-9) << "only b counts while a is hidden";
  a->SetActive(true);
  EXPECT_NEAR(engine->TimeToNextEvent(), 0.75, 1e-9);
  Frame(0.75);
  EXPECT_FALSE(engine->tweens().IsRunning(a)) << "it ended in the frame it was named for";
  EXPECT_NEAR(engine->TimeToNextEvent(), 0.5, 1e-9);
}

TEST_F(EngineNextEvent, FollowsRoutinesStoppedOrStartedBetweenFrames) {
  auto* host = GameObject::Create("host")->AddComponent<Host>();
  int woke = 0;
  RoutineHandle early = host->StartRoutine(WaitSeconds(1, &woke));
  host->StartRoutine(WaitSeconds(2, &woke));
  Frame(0.25);
  EXPECT_NEAR(engine->TimeToNextEvent(), 0.75, 1e-9);
  host->StopRoutine(early);
  EXPECT_NEAR(engine->TimeToNextEvent(), 1.75, 1e-9) << "a stopped routine no longer wakes";
  host->StartRoutine(WaitSeconds(0.5, &woke));
  EXPECT_NEAR(engine->TimeToNextEvent(), 0.5, 1e-9) << "a new wait counts at once";
  Frame(0.5);
  EXPECT_EQ(woke, 1);
  EXPECT_NEAR(engine->TimeToNextEvent(), 1.25, 1e-9);
  host->StopAllRoutines();
  EXPECT_EQ(engine->TimeToNextEvent(), kInf);
  Frame(2);
  EXPECT_EQ(woke, 1);
}

TEST_F(EngineNextEvent, AWaiterOnARoutineStoppedInItsFirstFrameGoesOnTheNextFrame) {
  auto* maker = GameObject::Create("maker")->AddComponent<OrphanMaker>();
  Frame();  // the waiter begins and its routine is stopped, too late for this frame's time phase
  ASSERT_TRUE(maker->done);
  EXPECT_EQ(maker->woke, 0);
  Frame();
  EXPECT_EQ(maker->woke, 1);
}
