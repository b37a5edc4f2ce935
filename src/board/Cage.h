#pragma once

#include "content/Enums.h"
#include "engine/Component.h"

class Node;

// A cage over the piece of a cell: the piece cannot be moved, and the first hit breaks the cage.
class Cage : public engine::Component {
 public:
  CAGE_TYPE type = CAGE_TYPE::NONE;
  Node* node = nullptr;
};
