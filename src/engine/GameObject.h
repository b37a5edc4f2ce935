#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"

namespace engine {

class Canvas;
class Scene;
class UIElement;

// A scene object: name, active flag, parent and ordered children, a 2D transform (position,
// scale and Euler rotation in degrees; z only orders nothing, rotation.z turns the object), and the
// components it owns.
class GameObject : public Object {
 public:
  // Created in the active scene, under `parent` when given.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  std::string name;

  // Hierarchy
  [[nodiscard]] GameObject* parent() const { return parent_; }
  void SetParent(GameObject* parent, bool worldPositionStays = false);
  [[nodiscard]] int childCount() const { return static_cast<int>(children_.size()); }
  [[nodiscard]] GameObject* GetChild(int index) const { return children_[index].get(); }
  // Direct child by name (active or not); nullptr if none.
  [[nodiscard]] GameObject* FindChild(const std::string& childName) const;
  [[nodiscard]] int siblingIndex() const;
  void SetAsLastSibling();
  [[nodiscard]] Scene* scene() const { return scene_; }
  [[nodiscard]] GameObject* Root();

  // Activity
  void SetActive(bool active);
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  // Scheduled for destruction at the end of the frame (still alive until then).
  [[nodiscard]] bool pendingDestroy() const { return pendingDestroy_; }

  // Transform
  Vec3 localPosition;
  Vec3 localScale{1, 1, 1};
  Vec3 localEulerAngles;  // degrees
  [[nodiscard]] Vec3 position() const;
  void SetPosition(Vec3 world);
  [[nodiscard]] Vec3 lossyScale() const;
  [[nodiscard]] float worldRotationZ() const;
  [[nodiscard]] Vec3 TransformPoint(Vec3 local) const;
  [[nodiscard]] Vec3 InverseTransformPoint(Vec3 world) const;

  // Components
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Attach(std::move(owned));
    return raw;
  }
  template <class T>
  [[nodiscard]] T* GetComponent() const {
    const void* key = &typeid(T);
    for (const Lookup& lookup : lookups_)
      if (lookup.key == key) return static_cast<T*>(lookup.found);
    T* found = nullptr;
    for (const auto& c : components_)
      if (auto* t = CastTo<T>(c.get()); t && !c->destroyed_) {
        found = t;
        break;
      }
    lookups_[nextLookup_] = {key, found};
    nextLookup_ = (nextLookup_ + 1) % kLookups;
    return found;
  }
  template <class T>
  [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (const auto& c : components_)
      if (auto* t = CastTo<T>(c.get()); t && !c->destroyed_) out.push_back(t);
    for (const auto& child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  [[nodiscard]] const PooledVector<std::unique_ptr<Component>>& components() const { return components_; }
  // GetComponent<UIElement>() and GetComponent<Canvas>(), which the UI walk asks of every object
  // on every press and drawn frame: kept apart from the lookups above, so that no other kind
  // asked of the object pushes them out.
  [[nodiscard]] UIElement* uiElement() const {
    if (!uiKnown_) FindUIParts();
    return uiElement_;
  }
  [[nodiscard]] Canvas* uiCanvas() const {
    if (!uiKnown_) FindUIParts();
    return uiCanvas_;
  }
  // Whether an enabled component draws as a UI graphic (what makes an element catch a press).
  [[nodiscard]] bool HasEnabledUIGraphic() const {
    if (!uiGraphicsKnown_) FindUIGraphics();
    if (!uiGraphic_) return false;
    return uiGraphic_->enabled() || (uiMoreGraphics_ && AnyLaterGraphicEnabled());
  }

 private:
  friend class Engine;
  friend class Scene;
  friend class Component;
  GameObject() = default;

  void Attach(std::unique_ptr<Component> component);

  // dynamic_cast<T*>(component), with the answer for each pair of types remembered: for one kind
  // of component the cast is always the same step, or always fails, and a fresh piece asks it of
  // every component it has.
  template <class T>
  static T* CastTo(Component* component) {
    if (!component) return nullptr;
    return static_cast<T*>(CastAlong(component, typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); }));
  }
  static void* CastAlong(Component* component, const std::type_info& to, void* (*cast)(Component*));
  void FindUIParts() const;
  void FindUIGraphics() const;
  [[nodiscard]] bool AnyLaterGraphicEnabled() const;
  void UpdateActiveInHierarchy(bool parentActive);
  std::unique_ptr<GameObject> Detach();
  void AdoptChild(std::unique_ptr<GameObject> child);
  void SetScene(Scene* scene);

  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  // Pooled: pieces come and go by the hundred a move, each with its own lists.
  PooledVector<std::unique_ptr<GameObject>> children_;
  PooledVector<std::unique_ptr<Component>> components_;
  // The last few GetComponent answers, by type, absent ones included: the UI walk asks each
  // object for the same few kinds on every press and every drawn frame, and a cast over every
  // component is dear. Forgotten whenever the object gains a component or one of them goes.
  struct Lookup {
    const void* key = nullptr;
    void* found = nullptr;
  };
  static constexpr int kLookups = 4;
  void ForgetLookups() const {
    for (Lookup& lookup : lookups_) lookup.key = nullptr;
    uiKnown_ = uiGraphicsKnown_ = false;
  }
  mutable Lookup lookups_[kLookups];
  mutable int nextLookup_ = 0;
  mutable UIElement* uiElement_ = nullptr;
  mutable Canvas* uiCanvas_ = nullptr;
  // The first component that draws as a UI graphic; one already destroyed but not yet gone
  // counts, as it does for drawing.
  mutable const Component* uiGraphic_ = nullptr;
  mutable bool uiMoreGraphics_ = false;
  mutable bool uiKnown_ = false;
  mutable bool uiGraphicsKnown_ = false;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool pendingDestroy_ = false;
  bool destroyed_ = false;
};

}  // namespace engine
