/*
 * Implements the scene tree's nodes: each object owns its components and its children, and objects
 * without a parent are owned by their scene's root list. Moving an object means taking its owning
 * pointer out of one list and putting it in another, after which scene and activity are passed
 * down the subtree. Activity changes drive the component hooks, parents before children. World
 * position, scale and rotation are not stored but worked out from local values along the parent
 * chain at each call. UI lookups and cast offsets are cached, so changes to the component list
 * must drop the former.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/UIElement.h"

namespace engine {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

Vec3 Rotate(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

// A component's offset to another of its base types is the same for every object of one dynamic
// type, so a cast is run once per pair of types and its byte step, or its failure, is remembered.
// The key leaves out `cast`, so one `to` must always come with a cast to that same type.
void* GameObject::CastAlong(Component* component, const std::type_info& to, void* (*cast)(Component*)) {
  struct Known {
    const std::type_info* from = nullptr;
    const std::type_info* to = nullptr;
    std::ptrdiff_t step = 0;
    bool fails = false;
  };
  constexpr std::size_t kSlots = 256;
  thread_local Known known[kSlots];
  const std::type_info* from = &typeid(*component);
  // Pairs that share a slot overwrite each other. That costs a repeated cast but not a wrong
  // answer, because both types are compared before the entry is used.
  const std::size_t slot =
      ((reinterpret_cast<std::uintptr_t>(from) >> 4) ^ (reinterpret_cast<std::uintptr_t>(&to) >> 3)) % kSlots;
  Known& entry = known[slot];
  char* base = reinterpret_cast<char*>(component);
  if (entry.from == from && entry.to == &to) return entry.fails ? nullptr : base + entry.step;
  void* made = cast(component);
  entry = Known{from, &to, made ? static_cast<char*>(made) - base : 0, made == nullptr};
  return made;
}

void GameObject::FindUIParts() const {
  uiElement_ = nullptr;
  uiCanvas_ = nullptr;
  for (const auto& c : components_) {
    if (c->destroyed_) continue;
    if (!uiElement_) uiElement_ = CastTo<UIElement>(c.get());
    if (!uiCanvas_) uiCanvas_ = CastTo<Canvas>(c.get());
  }
  uiKnown_ = true;
}

// Apart from the element and canvas: only objects whose element takes presses ask, and the
// cross-cast to a graphic is dear the first time for each component.
void GameObject::FindUIGraphics() const {
  uiGraphic_ = nullptr;
  uiMoreGraphics_ = false;
  for (const auto& c : components_) {
    if (!c->AsUIGraphic()) continue;
    if (uiGraphic_) uiMoreGraphics_ = true;
    else uiGraphic_ = c.get();
  }
  uiGraphicsKnown_ = true;
}

// Walks in the same order as FindUIGraphics, so the graphic skipped here is the one kept in
// uiGraphic_.
bool GameObject::AnyLaterGraphicEnabled() const {
  bool first = true;
  for (const auto& c : components_) {
    if (!c->AsUIGraphic()) continue;
    if (!first && c->enabled()) return true;
    first = false;
  }
  return false;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  std::unique_ptr<GameObject> object(new GameObject());
  object->name = std::move(name);
  GameObject* raw = object.get();
  if (parent) {
    parent->AdoptChild(std::move(object));
  } else {
    Scene& scene = Engine::Get().activeScene();
    raw->SetScene(&scene);
    scene.roots_.push_back(std::move(object));
    // Set directly, since a new root has no components or children whose hooks would have to run.
    raw->activeInHierarchy_ = raw->activeSelf_;
  }
  return raw;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Root() {
  GameObject* object = this;
  while (object->parent_) object = object->parent_;
  return object;
}

GameObject* GameObject::FindChild(const std::string& childName) const {
  for (const auto& child : children_)
    if (child->name == childName && !child->destroyed_) return child.get();
  return nullptr;
}

// Linear in the number of siblings; -1 when the object is in neither list, as between Detach and
// its new home.
int GameObject::siblingIndex() const {
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void GameObject::SetAsLastSibling() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  if (it == list.end()) return;
  // Ownership is taken out first; erasing the entry while it still held the pointer would destroy
  // this object.
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  list.push_back(std::move(self));
}

// Leaves the object with no parent but its old scene_. The caller must store the result, or the
// whole subtree is destroyed.
std::unique_ptr<GameObject> GameObject::Detach() {
  auto& list = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  assert(it != list.end());
  std::unique_ptr<GameObject> self = std::move(*it);
  list.erase(it);
  parent_ = nullptr;
  return self;
}

void GameObject::AdoptChild(std::unique_ptr<GameObject> child) {
  GameObject* raw = child.get();
  raw->parent_ = this;
  raw->SetScene(scene_);
  children_.push_back(std::move(child));
  raw->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::SetScene(Scene* scene) {
  scene_ = scene;
  for (auto& child : children_) child->SetScene(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values have to be read before Detach, while the old parent chain is still there.
  Vec3 world = position();
  Vec3 worldScale = lossyScale();
  float worldRotation = worldRotationZ();
  std::unique_ptr<GameObject> self = Detach();
  if (newParent) {
    newParent->AdoptChild(std::move(self));
  } else {
    scene_->roots_.push_back(std::move(self));
    UpdateActiveInHierarchy(true);
  }
  if (worldPositionStays) {
    SetPosition(world);
    Vec3 parentScale = parent_ ? parent_->lossyScale() : Vec3(1, 1, 1);
    // Undoes the new parent's scale: a world scale of 2 under a parent of 4 becomes 0.5 locally. A
    // zero parent scale can't be divided out, so the world value is used as it is; z is left
    // alone.
    localScale = {parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                  parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y, localScale.z};
    localEulerAngles.z = worldRotation - (parent_ ? parent_->worldRotationZ() : 0);
  }
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  bool now = parentActive && activeSelf_ && !destroyed_;
  bool changed = now != activeInHierarchy_;
  activeInHierarchy_ = now;
  if (changed) {
    Engine& engine = Engine::Get();
    if (ObjectTable* table = ObjectTable::Current()) table->NoteActivityChange();
    // Index loops: a hook may add components or children.
    for (std::size_t i = 0; i < components_.size(); ++i) {
      Component* c = components_[i].get();
      if (c->destroyed_) continue;
      if (now) {
        // Awake runs once in a component's life, at the first activation; OnEnable and OnDisable
        // alternate after that.
        if (!c->awoken_) {
          c->awoken_ = true;
          c->Awake();
        }
        // Activity is read again because Awake may have switched this object off. The flag is set
        // before OnEnable so that a nested change doesn't call it twice.
        if (c->enabled_ && !c->enabledCalled_ && activeInHierarchy_) {
          c->enabledCalled_ = true;
          engine.Enlist(c);
          c->OnEnable();
        }
      } else {
        engine.scheduler().CancelOwner(c);
        if (c->enabledCalled_) {
          c->enabledCalled_ = false;
          engine.Delist(c);
          c->OnDisable();
        }
      }
    }
  }
  // Passes on the current member rather than `now`, which a hook may have made out of date.
  for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->UpdateActiveInHierarchy(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->gameObject_ = this;
  // Room for a piece's few components at once, rather than growing one by one.
  if (components_.empty()) components_.reserve(4);
  components_.push_back(std::move(component));
  // Before Awake, so that a lookup made there doesn't rest on the list without this component.
  ForgetLookups();
  Engine::Get().Register(c);
  // On an inactive object both hooks wait for UpdateActiveInHierarchy.
  if (activeInHierarchy_) {
    c->awoken_ = true;
    c->Awake();
    if (c->enabled_ && activeInHierarchy_ && !c->destroyed_ && !c->enabledCalled_) {
      c->enabledCalled_ = true;
      Engine::Get().Enlist(c);
      c->OnEnable();
    }
  }
}

Vec3 GameObject::position() const { return parent_ ? parent_->TransformPoint(localPosition) : localPosition; }

void GameObject::SetPosition(Vec3 world) { localPosition = parent_ ? parent_->InverseTransformPoint(world) : world; }

Vec3 GameObject::lossyScale() const {
  Vec3 s = localScale;
  for (GameObject* p = parent_; p; p = p->parent_) s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
  return s;
}

// A plain sum, not wrapped: 350 under 20 gives 370.
float GameObject::worldRotationZ() const {
  float r = localEulerAngles.z;
  for (GameObject* p = parent_; p; p = p->parent_) r += p->localEulerAngles.z;
  return r;
}

// Scale, then rotation, then offset, then the same in each parent. With scale 2, rotation 90 and
// position (5, 0), the point (1, 0) goes to (2, 0), (0, 2) and finally (5, 2).
Vec3 GameObject::TransformPoint(Vec3 local) const {
  Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
  Vec3 mine = Rotate(scaled, localEulerAngles.z) + localPosition;
  return parent_ ? parent_->TransformPoint(mine) : mine;
}

// The steps of TransformPoint backwards, outermost parent first. An axis with zero scale has no
// inverse and gives 0.
Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  Vec3 inParent = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vec3 unrotated = Rotate(inParent - localPosition, -localEulerAngles.z);
  auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
  return {safe(unrotated.x, localScale.x), safe(unrotated.y, localScale.y), safe(unrotated.z, localScale.z)};
}

}  // namespace engine
