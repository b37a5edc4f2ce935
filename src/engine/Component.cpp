#include "engine/Component.h"

#include <cstddef>
#include <cstdint>
#include <typeinfo>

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

namespace {
// The cross-cast to a graphic, remembered per type of component: for one type it is always the
// same step, or always fails, and every fresh component asks it once (a new game's UI, a hundred
// at a time). A table of its own, so the board's many casts never push these out.
const UIGraphic* GraphicOf(const Component& component) {
  struct Known {
    const std::type_info* type = nullptr;
    std::ptrdiff_t step = 0;
    bool none = true;
  };
  constexpr std::size_t kSlots = 64;
  thread_local Known known[kSlots];
  const std::type_info* type = &typeid(component);
  Known& entry = known[(reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots];
  const char* base = reinterpret_cast<const char*>(&component);
  if (entry.type != type) {
    const auto* graphic = dynamic_cast<const UIGraphic*>(&component);
    entry = Known{type, graphic ? reinterpret_cast<const char*>(graphic) - base : 0, graphic == nullptr};
  }
  return entry.none ? nullptr : reinterpret_cast<const UIGraphic*>(base + entry.step);
}
}  // namespace

const UIGraphic* Component::AsUIGraphic() const {
  if (!graphicKnown_) {
    graphic_ = GraphicOf(*this);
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
