#pragma once

#include <cstddef>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// On a scrolled content: the objects tracked on it are switched on only while they are near the
// part the viewport shows, so a frame draws what is in view however long the content grows (the
// map's path of levels). The tracked objects keep still on the content; found by bisection of
// their heights, only those coming into view or leaving it are touched.
class UIScrollCulling : public engine::Component {
 public:
  // Reference units beyond the viewport's edges kept on, for what sticks out of an object's box.
  float margin = 160;

  // `object` stands on the content with its centre `halfHeight` from its top and bottom.
  void Track(engine::GameObject* object, float halfHeight);

  // After the Start of every object on the content, which may read where they stand.
  void LateUpdate() override;

 private:
  struct Entry {
    float y = 0;  // the centre's height on the content, from its bottom
    engine::Ref<engine::GameObject> object;
  };
  void Show(std::size_t from, std::size_t to, bool shown);

  std::vector<Entry> entries_;
  float reach_ = 0;  // the largest half-height tracked
  bool sorted_ = false;
  std::size_t shownFrom_ = 0, shownTo_ = 0;
};
