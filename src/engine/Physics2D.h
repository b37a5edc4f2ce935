#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

// A shape that point queries can find. Sizes are world units before the object's scale.
class Collider2D : public Component {
 public:
  Vec2 offset;
  [[nodiscard]] virtual bool ContainsWorldPoint(Vec2 world) const = 0;

  // Enabled colliders on active objects are listed, so a point query looks at colliders only
  // instead of walking every object of the scene.
  void OnEnable() override;
  void OnDisable() override;
  ~Collider2D() override;

 private:
  // Where this collider stands in the engine's list, or -1 when it is not listed: pieces leave
  // the list by the thousand, and a search of the whole list for each would cost a walk of it.
  int listedAt_ = -1;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  [[nodiscard]] bool ContainsWorldPoint(Vec2 world) const override;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  [[nodiscard]] bool ContainsWorldPoint(Vec2 world) const override;
};

class Physics2D {
 public:
  // The enabled collider on an active object under `world`; the one met last in the hierarchy
  // (drawn on top) wins. nullptr when none.
  [[nodiscard]] static Collider2D* OverlapPoint(Vec2 world);
};

}  // namespace engine
