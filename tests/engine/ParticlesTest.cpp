#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

constexpr double kStep = 1.0 / 64;

GameObject* MakeSparks(GameObject* parent) {
  GameObject* object = GameObject::Create("Sparks", parent);
  auto* sparks = object->AddComponent<ParticleSystem>();
  sparks->sprite = "sprites/spark.svg";
  sparks->burstCount = 5;
  sparks->lifetime = {0.5f, 0.5f};
  sparks->speed = {1, 4};
  sparks->gravity = 9;
  sparks->startSize = {0.2f, 0.4f};
  sparks->colors = {Color::Hex("#ff0000"), Color::Hex("#00ff00"), Color::Hex("#0000ff")};
  sparks->deactivateWhenDone = true;
  return object;
}

class ParticlesPool : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    backend->captureDrawing = true;
    SetLogSinkForTesting([this](LogLevel, std::string_view text) { logged.emplace_back(text); });
  }
  void TearDown() override {
    SetLogSinkForTesting({});
    EngineFixture::TearDown();
  }
  std::vector<std::string> logged;
};

TEST_F(ParticlesPool, HandsOutAFinishedEffectAgainAndANewOneWhileAllPlay) {
  EffectPool::Register("Effects/Sparks", MakeSparks);
  GameObject* first = EffectPool::Get("Effects/Sparks");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "Sparks(Clone)");
  first->SetPosition({2, 3, 0});  // placed after it was handed out, as the game does
  Frame(kStep);
  auto* system = first->GetComponent<ParticleSystem>();
  EXPECT_TRUE(system->isPlaying());
  DrawList list;
  BuildDrawList(list);  // no camera: world units are pixels
  ASSERT_EQ(list.commands.size(), 5u);
  for (const DrawCommand& spark : list.commands) EXPECT_EQ(spark.center, Vec2(2, 3));

  GameObject* second = EffectPool::Get("Effects/Sparks");
  EXPECT_NE(second, first);

  Frames(31);  // 0.5 s of life is not over yet
  EXPECT_TRUE(first->activeSelf());
  Frames(2);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_FALSE(system->isPlaying());

  GameObject* again = EffectPool::Get("Effects/Sparks");
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->activeSelf());
  Frame(kStep);
  EXPECT_EQ(system->particleCount(), 5);

  // The engine's templates serve too; an unknown path is reported once.
  Engine::Get().RegisterTemplate("Effects/Ring", MakeSparks);
  EXPECT_NE(EffectPool::Get("Effects/Ring"), nullptr);
  EXPECT_EQ(EffectPool::Get("Effects/Nothing"), nullptr);
  EXPECT_EQ(EffectPool::Get("Effects/Nothing"), nullptr);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_NE(logged[0].find("Effects/Nothing"), std::string::npos);
}

// Where nothing is drawn no particle is made, and the effect still hides itself (and goes back to
// the pool) at the frame it would have when drawn, so the game's pacing does not depend on drawing.
TEST_F(ParticlesPool, EndsAtTheSameFrameWhetherDrawnOrNot) {
  struct Case {
    const char* name;
    FloatRange lifetime;
  };
  for (const Case& c : {Case{"fixed lifetime", {0.5f, 0.5f}}, Case{"the longest of a range", {0.25f, 0.5f}}}) {
    for (bool drawn : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (drawn ? ", drawn" : ", not drawn"));
      Restart();
      backend->captureDrawing = drawn;
      GameObject* object = MakeSparks(nullptr);
      auto* system = object->GetComponent<ParticleSystem>();
      system->lifetime = c.lifetime;
      int frames = 0;
      while (object->activeSelf() && frames < 100) {
        Frame(kStep);
        ++frames;
        if (!drawn) {
          EXPECT_EQ(system->particleCount(), 0);
        }
      }
      // The burst leaves in the first step, and the last spark dies once 0.5 s have passed.
      if (drawn && c.lifetime.min < c.lifetime.max) {
        EXPECT_LE(frames, 33);
      } else {
        EXPECT_EQ(frames, 33);
      }
      EXPECT_FALSE(system->isPlaying());
    }
  }
}

// Draws the sparks after a burst and the given steps, on a fresh engine with `seed`.
class ParticlesSystem : public EngineFixture {
 protected:
  std::vector<DrawCommand> Run(std::uint64_t seed, const std::vector<double>& steps) {
    Restart(seed);
    backend->captureDrawing = true;
    GameObject* object = MakeSparks(nullptr);
    object->GetComponent<ParticleSystem>()->deactivateWhenDone = false;
    Frame(kStep);  // the burst leaves
    for (double step : steps) Frame(step);
    DrawList list;
    BuildDrawList(list);
    return list.commands;
  }
};

TEST_F(ParticlesSystem, MotionDependsOnTheTimeAndTheSeedOnly) {
  std::vector<DrawCommand> once = Run(7, {0.25});
  std::vector<DrawCommand> inSteps = Run(7, {0.0625, 0.0625, 0.0625, 0.0625});
  std::vector<DrawCommand> otherSeed = Run(8, {0.25});
  ASSERT_EQ(once.size(), 5u);
  ASSERT_EQ(inSteps.size(), 5u);
  bool anyDifferent = false;
  for (std::size_t i = 0; i < once.size(); ++i) {
    EXPECT_NEAR(once[i].center.x, inSteps[i].center.x, 1e-3f);
    EXPECT_NEAR(once[i].center.y, inSteps[i].center.y, 1e-3f);
    EXPECT_EQ(once[i].size, inSteps[i].size);
    EXPECT_EQ(once[i].color, inSteps[i].color);
    anyDifferent |= !(once[i].center == otherSeed[i].center);
  }
  EXPECT_TRUE(anyDifferent);
  // Half way through their life they have faded to half.
  EXPECT_FLOAT_EQ(once[0].color.a, 0.5f);
}

// A stripe is one system thrown along its axis and turned with the explosion: in the object's
// own space its particles travel along the turned axis and their pictures turn with it, or a
// row's beam would show as upright bars sliding sideways. In world space neither follows.
TEST_F(ParticlesSystem, ParticlesInTheObjectsSpaceTurnWithIt) {
  for (const bool worldSpace : {false, true}) {
    SCOPED_TRACE(worldSpace ? "world space" : "object space");
    Restart(3);
    backend->captureDrawing = true;
    GameObject* object = GameObject::Create("Stripe");
    object->localEulerAngles = {0, 0, -90};
    auto* stripe = object->AddComponent<ParticleSystem>();
    stripe->sprite = "sprites/beam.svg";
    stripe->burstCount = 3;
    stripe->lifetime = {1, 1};
    stripe->speed = {4, 4};
    stripe->direction = 90;
    stripe->spread = 0;
    stripe->startRotation = {10, 10};
    stripe->worldSpace = worldSpace;
    Frame(kStep);
    Frame(0.25);
    DrawList list;
    BuildDrawList(list);
    ASSERT_EQ(list.commands.size(), 3u);
    for (const DrawCommand& beam : list.commands) {
      EXPECT_FLOAT_EQ(beam.rotation, worldSpace ? 10.0f : -80.0f);
      // Thrown straight up, the object turned a quarter clockwise: in its own space that is along +x.
      if (!worldSpace) {
        EXPECT_GT(beam.center.x, 0.5f);
        EXPECT_NEAR(beam.center.y, 0, 1e-3f);
      }
    }
  }
}

}  // namespace
