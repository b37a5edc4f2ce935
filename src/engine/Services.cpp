#include "engine/Services.h"

#include "engine/Engine.h"

namespace engine {

GameObject* ServiceObject() {
  static Ref<GameObject> object;
  if (!object || object->pendingDestroy()) {
    GameObject* created = GameObject::Create("PlatformServices");
    Engine::Get().DontDestroyOnLoad(created);
    object = created;
  }
  return object.Get();
}

}  // namespace engine
