#pragma once

#include "engine/Engine.h"
#include "engine/GameObject.h"

// The rule every app-wide record follows: the first one made claims the static field and lives
// across screens; a copy that arrives with a later screen removes its own object.
template <class T>
void ClaimSingleInstance(T*& instance, T* self) {
  if (instance == nullptr)
    instance = self;
  else if (instance != self)
    engine::Destroy(self->gameObject());
  engine::DontDestroyOnLoad(self->gameObject());
}

template <class T>
void ReleaseSingleInstance(T*& instance, T* self) {
  if (instance == self) instance = nullptr;
}
