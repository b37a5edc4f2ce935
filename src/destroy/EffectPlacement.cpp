/*
 * Puts explosion visuals on the board, taken from the effect pool or built as short-lived stripes,
 * and does nothing when no object comes back.
 */
#include "destroy/EffectPlacement.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Particles.h"

void PlacePooledEffect(const std::string& path, engine::Vec3 position) {
  if (path.empty()) return;
  if (engine::GameObject* effect = engine::EffectPool::Get(path)) effect->SetPosition(position);
}

void PlaceStripe(const std::string& path, engine::Vec3 position, float degrees) {
  if (path.empty()) return;
  engine::GameObject* stripe = engine::Instantiate(path);
  if (!stripe) return;
  stripe->SetPosition(position);
  stripe->localEulerAngles = {0, 0, -degrees};
  // Set after SetPosition, which would otherwise overwrite the depth.
  stripe->localPosition.z = -12;
  engine::Destroy(stripe, 1.0f);
}
