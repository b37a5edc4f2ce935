#include "engine/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <vector>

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

std::vector<Collider2D*>& Colliders() { return Engine::Get().colliders(); }

// Where an object stands in a depth-first walk of the scenes: active screen before survivors,
// then sibling positions from the root down.
std::vector<int> WalkPosition(const GameObject& object) {
  std::vector<int> position;
  for (const GameObject* o = &object; o; o = o->parent()) position.push_back(o->siblingIndex());
  const GameObject* root = &object;
  while (root->parent()) root = root->parent();
  position.push_back(root->scene() == &Engine::Get().activeScene() ? 0 : 1);
  return {position.rbegin(), position.rend()};
}

int ComponentIndex(const Collider2D& collider) {
  const auto& components = collider.gameObject()->components();
  for (std::size_t i = 0; i < components.size(); ++i)
    if (components[i].get() == &collider) return static_cast<int>(i);
  return -1;
}

// Whether the walk meets `a` after `b`; an ancestor is met before its descendants.
bool MetAfter(const Collider2D& a, const Collider2D& b) {
  if (a.gameObject() == b.gameObject()) return ComponentIndex(a) > ComponentIndex(b);
  return WalkPosition(*b.gameObject()) < WalkPosition(*a.gameObject());
}
}  // namespace

void Collider2D::OnEnable() {
  if (listedAt_ >= 0) return;
  auto& colliders = Colliders();
  listedAt_ = static_cast<int>(colliders.size());
  colliders.push_back(this);
}

// The last collider takes the leaver's place: a point query picks the collider the walk meets
// last whatever the list's order, so the order need not be kept.
void Collider2D::OnDisable() {
  if (listedAt_ < 0) return;
  auto& colliders = Colliders();
  const auto at = static_cast<std::size_t>(listedAt_);
  colliders[at] = colliders.back();
  colliders[at]->listedAt_ = listedAt_;
  colliders.pop_back();
  listedAt_ = -1;
}

Collider2D::~Collider2D() {
  if (Engine::Exists()) OnDisable();
}

bool BoxCollider2D::ContainsWorldPoint(Vec2 world) const {
  Vec2 p = ToLocal(*gameObject(), world) - offset;
  return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

bool CircleCollider2D::ContainsWorldPoint(Vec2 world) const {
  Vec2 p = ToLocal(*gameObject(), world) - offset;
  return p.Length() <= radius;
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
  Collider2D* hit = nullptr;
  for (Collider2D* collider : Colliders()) {
    if (!collider->isActiveAndEnabled() || !collider->ContainsWorldPoint(world)) continue;
    if (!hit || MetAfter(*collider, *hit)) hit = collider;
  }
  return hit;
}

}  // namespace engine
