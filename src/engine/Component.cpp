#include "engine/Component.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"

namespace engine {

Component::~Component() {
  if (Engine::Exists()) {
    Engine::Get().scheduler().CancelOwner(this);
    Engine::Get().Unregister(this);
  }
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!gameObject_ || !gameObject_->activeInHierarchy() || destroyed_) return;
  if (enabled && !enabledCalled_) {
    if (!awoken_) {
      awoken_ = true;
      Awake();
    }
    enabledCalled_ = true;
    Engine::Get().Enlist(this);
    OnEnable();
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    Engine::Get().Delist(this);
    OnDisable();
  }
}

const UIGraphic* Component::AsUIGraphic() const {
  if (!graphicKnown_) {
    graphic_ = dynamic_cast<const UIGraphic*>(this);
    graphicKnown_ = true;
  }
  return graphic_;
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroyed_ || !gameObject_ || !gameObject_->activeInHierarchy()) return {};  // as if cancelled at once
  return Engine::Get().scheduler().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { Engine::Get().scheduler().Stop(handle); }

void Component::StopAllRoutines() { Engine::Get().scheduler().CancelOwner(this); }

}  // namespace engine
