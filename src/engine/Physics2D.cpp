#include "engine/Physics2D.h"

#include <cmath>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// The point in the collider's own unrotated, unscaled frame.
Vec2 ToLocal(const GameObject& object, Vec2 world) {
  Vec3 local = object.InverseTransformPoint(Vec3(world.x, world.y, 0));
  return {local.x, local.y};
}

void Search(GameObject* object, Vec2 world, Collider2D*& hit) {
  if (!object->activeInHierarchy()) return;
  for (const auto& component : object->components())
    if (auto* collider = dynamic_cast<Collider2D*>(component.get());
        collider && collider->enabled() && collider->ContainsWorldPoint(world))
      hit = collider;
  for (int i = 0; i < object->childCount(); ++i) Search(object->GetChild(i), world, hit);
}
}  // namespace

bool BoxCollider2D::ContainsWorldPoint(Vec2 world) const {
  Vec2 p = ToLocal(*gameObject(), world) - offset;
  return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

bool CircleCollider2D::ContainsWorldPoint(Vec2 world) const {
  Vec2 p = ToLocal(*gameObject(), world) - offset;
  return p.Length() <= radius;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
  Engine& engine = Engine::Get();
  Collider2D* hit = nullptr;
  for (Scene* scene : {&engine.activeScene(), &engine.survivors()})
    for (const auto& root : scene->roots()) Search(root.get(), world, hit);
  return hit;
}

}  // namespace engine
