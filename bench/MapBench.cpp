// The level map's frame while the player scrolls, for paths of 10, 100 and 1000 levels: with the
// stretch out of view switched off, and, as the baseline in the same run, with every level drawn.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/MapScreen.h"
#include "app/PlayScreen.h"
#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "screens/MapScene.h"
#include "screens/SceneFlow.h"
#include "screens/UIScrollCulling.h"

namespace {

// Builds the draw list every frame, as a window does, and hands it to a backend that draws nothing.
class DrawingBackend : public engine::HeadlessBackend {
 public:
  [[nodiscard]] bool WantsDrawing() const override { return true; }
  void Present(const engine::DrawList& list) override { commands = list.commands.size(); }
  std::size_t commands = 0;
};

void MapFrame(benchmark::State& state, bool culled) {
  const int levels = static_cast<int>(state.range(0));
  DrawingBackend backend;
  engine::Engine engine(backend, {1, ""});
  RegisterScreens();
  EnsureAppObjects();
  Configure::instance->maxLevel = levels;
  engine.LoadScreen(kMapScreen);
  engine.Frame(1.0 / 60);
  engine.Frame(1.0 / 60);
  MapScene* map = MapScene::Instance;
  engine::GameObject* content = map->scrollContent.Get();
  auto* culling = content->GetComponent<UIScrollCulling>();
  if (!culled) {
    culling->SetEnabled(false);
    for (int k = 0; k < map->levels->childCount(); ++k) map->levels->GetChild(k)->SetActive(true);
    for (int k = 0; k < content->childCount(); ++k) content->GetChild(k)->SetActive(true);
  }
  // Up and down the first screens of the path, a finger's scroll every frame.
  float y = 0;
  float step = -12;
  for (auto _ : state) {
    y += step;
    if (y < -2400 || y > 0) step = -step;
    content->localPosition.y = y;
    engine.Frame(1.0 / 60);
  }
  state.counters["commands"] = static_cast<double>(backend.commands);
}

void BM_MapFrame(benchmark::State& state) { MapFrame(state, true); }
void BM_MapFrameAllDrawn(benchmark::State& state) { MapFrame(state, false); }
BENCHMARK(BM_MapFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapFrameAllDrawn)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
