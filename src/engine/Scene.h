#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Pool.h"

namespace engine {

class GameObject;

// The root objects of one loaded screen (or of the survivors, which no load removes).
class Scene {
 public:
  explicit Scene(std::string name) : name_(std::move(name)) {}
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] const PooledVector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

 private:
  friend class Engine;
  friend class GameObject;
  std::string name_;
  PooledVector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
