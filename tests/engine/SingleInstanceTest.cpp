/*
 * Checks that two component kinds, each with its own static SingleInstance, stay apart while
 * engines are replaced under them. A component claims its slot in Awake, and the test expects to
 * find it straight after AddComponent. The static slots outlive the engine of a round, so every
 * round first demands that both the engine and the lookup start empty.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/SingleInstance.h"
#include "support/EngineFixture.h"

using testing_support::EngineFixture;

namespace {

class Keeper : public engine::Component {
 public:
  static SingleInstance<Keeper> Instance;
  void Awake() override { SingleInstance<Keeper>::Claim(this, InstanceScope::APP); }
};
SingleInstance<Keeper> Keeper::Instance;

class Counter : public engine::Component {
 public:
  static SingleInstance<Counter> Instance;
  void Awake() override { SingleInstance<Counter>::Claim(this, InstanceScope::SCREEN); }
};
SingleInstance<Counter> Counter::Instance;

template <class T>
T* Make(const char* name) {
  return engine::GameObject::Create(name)->AddComponent<T>();
}

}  // namespace

using SingleInstances = EngineFixture;

TEST_F(SingleInstances, EachKindFindsItsOwnInstanceWhateverOrderEnginesMeetThem) {
  // Each engine meets the kinds in another order, so where a kind was found last time is where
  // the other kind stands now.
  for (int round = 0; round < 3; ++round) {
    // Round 0 uses the engine the fixture has just set up; rounds 1 and 2 replace it while the
    // static slots stay in place.
    if (round > 0) Restart();
    EXPECT_EQ(Keeper::Instance.Get(), nullptr) << "a new engine starts without instances";
    Keeper* keeper = nullptr;
    Counter* counter = nullptr;
    if (round % 2 == 0) {
      keeper = Make<Keeper>("keeper");
      counter = Make<Counter>("counter");
    } else {
      counter = Make<Counter>("counter");
      keeper = Make<Keeper>("keeper");
    }
    EXPECT_EQ(Keeper::Instance.Get(), keeper) << "round " << round;
    EXPECT_EQ(Counter::Instance.Get(), counter) << "round " << round;
    Make<Keeper>("second keeper");
    // The duplicate is judged only after a frame has run, and by then the first Keeper must still
    // hold the slot.
    Frame();
    EXPECT_EQ(Keeper::Instance.Get(), keeper) << "a second one removes itself";
    // Destroying one kind must empty its slot at once, with no frame in between, and must not
    // disturb the other.
    engine::DestroyImmediate(counter->gameObject());
    EXPECT_EQ(Counter::Instance.Get(), nullptr);
    EXPECT_EQ(Keeper::Instance.Get(), keeper);
  }
}
