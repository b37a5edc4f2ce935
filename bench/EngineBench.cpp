#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <new>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/backend/headless/HeadlessBackend.h"

using namespace engine;

// Every allocation of the program, so that a benchmark can say how many a frame makes.
namespace {
std::size_t gAllocations = 0;
}  // namespace

void* operator new(std::size_t size) {
  ++gAllocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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

// Builds the draw list every frame, as a window does, and hands it to a backend that draws nothing.
class DrawingBackend : public HeadlessBackend {
 public:
  [[nodiscard]] bool WantsDrawing() const override { return true; }
  void Present(const DrawList& list) override { commands = list.commands.size(); }
  std::size_t commands = 0;
};

// One frame with N sprites, on a camera, under a canvas of 20 labelled images; moving (each under
// a tween, so every frame is drawn) or still (the picture does not change).
void DrawnFrame(benchmark::State& state, bool moving) {
  const int sprites = static_cast<int>(state.range(0));
  DrawingBackend backend;
  Engine engine(backend, {1, ""});
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  auto* root = GameObject::Create("Board");
  for (int i = 0; i < sprites; ++i) {
    auto* object = GameObject::Create("piece", root);
    object->localPosition = {static_cast<float>(i % 9), static_cast<float>(i / 9 % 9), 0};
    auto* sprite = object->AddComponent<SpriteRenderer>();
    sprite->sprite = "sprites/cookie_blue.svg";
    sprite->sortingLayerName = i % 2 ? "Item" : "Default";
    if (moving)
      Tweens::MoveBy(object, {0, 0.5f, 0}, {.time = 0.7f, .ease = Ease::EASE_IN_OUT_QUAD, .loop = LoopType::PING_PONG});
  }
  auto* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  for (int i = 0; i < 20; ++i) {
    auto* panel = GameObject::Create("panel", canvas);
    panel->localPosition = {0, static_cast<float>(i * 40 - 400), 0};
    panel->AddComponent<UIElement>()->size = {300, 36};
    panel->AddComponent<Image>()->sprite = "sprites/ui_panel_long_name_for_the_test.svg";
    panel->AddComponent<Text>()->text = "A label longer than a short string";
  }
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  const std::size_t before = gAllocations;
  for (auto _ : state) engine.Frame(1.0 / 60);
  state.counters["commands"] = static_cast<double>(backend.commands);
  state.counters["allocs/frame"] = static_cast<double>(gAllocations - before) / static_cast<double>(state.iterations());
}
void BM_EngineFrameDrawnMoving(benchmark::State& state) { DrawnFrame(state, true); }
void BM_EngineFrameDrawnStill(benchmark::State& state) { DrawnFrame(state, false); }
BENCHMARK(BM_EngineFrameDrawnMoving)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrameDrawnStill)->Arg(100)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
