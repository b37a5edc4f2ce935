#pragma once

#include "content/Enums.h"
#include "engine/Component.h"

class Node;

// Waffle layers under the piece of a cell; `type` is the number of layers left.
class Waffle : public engine::Component {
 public:
  WAFFLE_TYPE type = WAFFLE_TYPE::NONE;
  Node* node = nullptr;
};
