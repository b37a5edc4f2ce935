#pragma once

#include "engine/GameObject.h"

namespace engine {

// The optional services (UI input, the effect pool, the clip cache) keep their state in
// components on one hidden object that survives screen loads and dies with its engine, so each
// engine, and each test, starts them fresh.
[[nodiscard]] GameObject* ServiceObject();

template <class T>
[[nodiscard]] T& Service() {
  GameObject* object = ServiceObject();
  if (T* existing = object->GetComponent<T>()) return *existing;
  return *object->AddComponent<T>();
}

}  // namespace engine
