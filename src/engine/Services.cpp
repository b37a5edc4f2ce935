/*
 * Returns the object that holds the services from an engine instance slot, creating it on first
 * use and replacing it once it is destroyed or about to be.
 */
#include "engine/Services.h"

#include <cstddef>

#include "engine/Engine.h"

namespace engine {

GameObject* ServiceObject() {
  static constexpr char kKey = 0;
  static thread_local std::size_t hint = 0;
  Ref<Object>& slot = Engine::Get().InstanceSlot(&kKey, hint);
  auto* object = static_cast<GameObject*>(slot.Get());
  if (!object || object->pendingDestroy()) {
    object = GameObject::Create("PlatformServices");
    Engine::Get().DontDestroyOnLoad(object);
    slot = object;
  }
  return object;
}

}  // namespace engine
