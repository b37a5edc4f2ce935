#include <benchmark/benchmark.h>

#include <memory>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/backend/headless/HeadlessBackend.h"

using namespace engine;

namespace {

Routine WaitLong() { co_await Seconds(1e9); }

class Waiter : public Component {};

// One headless frame with N sprite objects, each under a running tween, and 500 routines waiting.
void BM_EngineFrame(benchmark::State& state) {
  const int sprites = static_cast<int>(state.range(0));
  HeadlessBackend backend;
  Engine engine(backend, {1, ""});
  auto* root = GameObject::Create("Board");
  for (int i = 0; i < sprites; ++i) {
    auto* object = GameObject::Create("piece", root);
    object->localPosition = {static_cast<float>(i % 9), static_cast<float>(i / 9 % 9), 0};
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->sprite = "sprites/cookie_blue.svg";
    sprite->sortingLayerName = "Item";
    Tweens::MoveBy(object, {0, 0.5f, 0}, {.time = 0.7f, .ease = Ease::EASE_IN_OUT_QUAD, .loop = LoopType::PING_PONG});
  }
  auto* waiter = GameObject::Create("waiter")->AddComponent<Waiter>();
  for (int i = 0; i < 500; ++i) waiter->StartRoutine(WaitLong());
  engine.Frame(1.0 / 60);
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["tweens"] = static_cast<double>(engine.tweens().Count());
  state.counters["routines"] = static_cast<double>(engine.scheduler().Count());
}
BENCHMARK(BM_EngineFrame)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
