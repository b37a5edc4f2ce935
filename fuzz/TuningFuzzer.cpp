// libFuzzer target: any bytes given to the tuning reader are applied whole, within the bounds the
// game relies on, or refused with a fault naming the file, leaving the record as it was.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

void Require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // One engine for the whole run: the record is a scene component.
  static engine::HeadlessBackend backend;
  static engine::Engine engine(backend, engine::EngineOptions{1, ""});
  static Configure* configure = engine::GameObject::Create("Configure")->AddComponent<Configure>();

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  struct Kept {
    float swapTime;
    int scoreItem, maxLife, life;
    std::string storeUrl;
  };
  const Kept before{configure->swapTime, configure->scoreItem, configure->maxLife, configure->life, configure->storeUrl};
  std::string fault;
  if (!configure->ApplyTuning(text, "game.json", fault)) {
    Require(fault.rfind("game.json: ", 0) == 0);
    Require(configure->scoreItem == before.scoreItem && configure->maxLife == before.maxLife &&
            configure->storeUrl == before.storeUrl && configure->life == before.life &&
            configure->swapTime == before.swapTime);
    return 0;
  }
  Require(fault.empty());
  // Times a game can use: a piece's motion within 2 s, the wait for a hint within 10 minutes.
  for (float time : {configure->swapTime, configure->destroyTime, configure->dropTime, configure->changingTime})
    Require(std::isfinite(time) && time >= 0 && time <= 2);
  Require(std::isfinite(configure->hintDelay) && configure->hintDelay >= 0 && configure->hintDelay <= 600);
  // A piece's score times any wave number, and a life's recovery in seconds, stay far inside 64 bits.
  Require(configure->scoreItem >= 0 && configure->scoreItem <= 1000000000);
  Require(configure->finishedScoreItem >= 0 && configure->finishedScoreItem <= 1000000000);
  const std::int64_t recovery = std::int64_t{configure->lifeRecoveryHour} * 3600 +
                                std::int64_t{configure->lifeRecoveryMinute} * 60 + configure->lifeRecoverySecond;
  Require(recovery >= 1 && recovery <= 7 * 24 * 3600);
  Require(configure->maxLife >= 1 && configure->life == configure->maxLife);
  Require(!configure->storeUrl.empty());
  return 0;
}
