/*
 * Climbs from the object through its parents; the nearest canvas settles the answer, even when it
 * has no BottomRoom.
 */
#include "screens/BottomRoom.h"

#include "engine/Canvas.h"
#include "engine/GameObject.h"

float BottomRoom::Under(const engine::GameObject& object) {
  for (const engine::GameObject* at = &object; at; at = at->parent()) {
    if (!at->GetComponent<engine::Canvas>()) continue;
    const auto* room = at->GetComponent<BottomRoom>();
    return room ? room->height : 0;
  }
  return 0;
}
