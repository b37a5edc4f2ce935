#pragma once

#include <cstdint>

#include "engine/Ref.h"

namespace engine {

class GameObject;
class UIGraphic;
class Routine;
class RoutineHandle;

// Behaviour attached to a GameObject. The engine calls the lifecycle hooks:
// Awake when created on an active object (or when it first becomes active), OnEnable/OnDisable
// as it becomes active and enabled or stops being so, Start before its first Update, Update and
// LateUpdate once a frame, OnDestroy when it or its object is destroyed.
class Component : public Object {
 public:
  ~Component() override;

  [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
  [[nodiscard]] bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on an object active in the hierarchy.
  [[nodiscard]] bool isActiveAndEnabled() const;

  // This component as a UI graphic, or nullptr. Its type never changes, so the cross-cast that
  // every press and every drawn canvas asks of each component is paid once.
  [[nodiscard]] const UIGraphic* AsUIGraphic() const;

  // Runs `routine` at once up to its first wait; the scheduler resumes it later. The routine
  // belongs to this component and is cancelled when the component or its object is destroyed
  // or deactivated.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions only note that the component has no per-frame work, so the frame loop
  // stops calling them: a board's hundreds of sprites and colliders cost nothing per frame.
  virtual void Update() { wantsUpdate_ = false; }
  virtual void LateUpdate() { wantsLateUpdate_ = false; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class GameObject;
  friend class Engine;
  friend class Scheduler;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  bool wantsUpdate_ = true;
  bool wantsLateUpdate_ = true;
  mutable bool graphicKnown_ = false;
  mutable const UIGraphic* graphic_ = nullptr;
  int routineCount_ = 0;
  int registryIndex_ = -1;
  // Registration order, which the frame loop keeps; and which of its lists hold this component.
  // Only components that are enabled on an active object are listed, so the hundreds waiting
  // hidden in pools cost the frame nothing.
  std::uint64_t serial_ = 0;
  bool inStarts_ = false;
  bool inUpdaters_ = false;
  bool inLateUpdaters_ = false;
};

}  // namespace engine
