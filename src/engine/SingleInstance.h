#pragma once

#include <cassert>
#include <cstddef>

#include "engine/Engine.h"
#include "engine/GameObject.h"

// Whether a single instance outlives screen loads (the app-wide records) or goes with its screen.
enum class InstanceScope { SCREEN, APP };

// `Type::instance` of a kind that exists once: the object itself is kept by the running engine,
// so engines on different threads each have their own and this holds nothing.
//
// The one rule, for every such kind: while an instance lives it is the instance, and another one
// made meanwhile removes its own object; once the instance is destroyed, the next one made takes
// its place. APP instances are also kept alive across screen loads.
template <class T>
class SingleInstance {
 public:
  // The live instance of the engine on this thread, or nullptr.
  [[nodiscard]] T* Get() const {
    if (!engine::Engine::Exists()) return nullptr;
    return static_cast<T*>(engine::Engine::Get().InstanceSlot(Key(), Hint()).Get());
  }
  operator T*() const { return Get(); }
  T* operator->() const {
    T* instance = Get();
    assert(instance && "no instance");
    return instance;
  }
  T& operator*() const { return *operator->(); }

  // Called from the kind's Awake.
  static void Claim(T* self, InstanceScope scope) {
    engine::Ref<engine::Object>& slot = engine::Engine::Get().InstanceSlot(Key(), Hint());
    if (!slot)
      slot = self;
    else if (!slot.Is(self))
      engine::Destroy(self->gameObject());
    if (scope == InstanceScope::APP) engine::DontDestroyOnLoad(self->gameObject());
  }

  // Gives the place up while `self` lives on (music fading out as the next screen's comes in):
  // the next one made becomes the instance.
  static void Release(const T* self) {
    engine::Ref<engine::Object>& slot = engine::Engine::Get().InstanceSlot(Key(), Hint());
    if (slot.Is(self)) slot = {};
  }

 private:
  static const void* Key() {
    static constexpr char key = 0;
    return &key;
  }
  // Where this kind's slot stood in this thread's engine the last time it was asked for.
  static std::size_t& Hint() {
    static thread_local std::size_t hint = 0;
    return hint;
  }
};
