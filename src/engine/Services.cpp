#include "engine/Services.h"

#include "engine/Engine.h"

namespace engine {

GameObject* ServiceObject() {
  static constexpr char kKey = 0;
  Ref<Object>& slot = Engine::Get().InstanceSlot(&kKey);
  auto* object = static_cast<GameObject*>(slot.Get());
  if (!object || object->pendingDestroy()) {
    object = GameObject::Create("PlatformServices");
    Engine::Get().DontDestroyOnLoad(object);
    slot = object;
  }
  return object;
}

}  // namespace engine
