#include "engine/EventSystem.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/AnimatedButton.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/UIElement.h"
#include "engine/UILayout.h"

namespace engine {
namespace {
// Where an object stands in a depth-first walk of the scenes: active screen before survivors,
// then sibling positions from the root down. Written into `position`, whose room is kept.
void WalkPosition(const GameObject& object, std::vector<int>& position) {
  position.clear();
  const GameObject* root = &object;
  for (const GameObject* o = &object; o; o = o->parent()) {
    position.push_back(o->siblingIndex());
    root = o;
  }
  position.push_back(root->scene() == &Engine::Get().activeScene() ? 0 : 1);
  std::reverse(position.begin(), position.end());
}

// Canvases from the top-most down. The lists are the thread's, kept from press to press: a bot
// presses a hundred times a second.
const std::vector<Canvas*>& CanvasesTopFirst() {
  struct Entry {
    // In the walk of the scenes, then -1 (an object's components come before its children) and
    // the canvas's component index.
    std::vector<int> position;
    Canvas* canvas = nullptr;
  };
  thread_local std::vector<Entry> entries;
  thread_local std::vector<Canvas*> canvases;
  std::size_t used = 0;
  for (Canvas* canvas : Engine::Get().canvases()) {
    if (!canvas->isActiveAndEnabled()) continue;
    if (used == entries.size()) entries.emplace_back();
    Entry& entry = entries[used++];
    const GameObject& object = *canvas->gameObject();
    WalkPosition(object, entry.position);
    entry.canvas = canvas;
    entry.position.push_back(-1);
    const auto& components = object.components();
    for (std::size_t i = 0; i < components.size(); ++i)
      if (components[i].get() == canvas) entry.position.push_back(static_cast<int>(i));
  }
  // The walk's order first, so that canvases of one layer and order keep it.
  std::sort(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(used),
            [](const Entry& a, const Entry& b) { return a.position < b.position; });
  canvases.clear();
  for (std::size_t k = 0; k < used; ++k) canvases.push_back(entries[k].canvas);
  // Drawing order, as the render pass stacks their blocks, then turned over. Sorted by
  // insertion, which is as stable as std::stable_sort and, for a handful of canvases, spares the
  // buffer that one takes from the heap on every press.
  auto below = [](Canvas* a, Canvas* b) {
    int layerA = a->sortingLayerName.Index(), layerB = b->sortingLayerName.Index();
    if (layerA != layerB) return layerA < layerB;
    return a->sortingOrder < b->sortingOrder;
  };
  for (std::size_t i = 1; i < canvases.size(); ++i)
    for (std::size_t j = i; j > 0 && below(canvases[j], canvases[j - 1]); --j) std::swap(canvases[j], canvases[j - 1]);
  std::reverse(canvases.begin(), canvases.end());
  return canvases;
}

// Graphics and viewports stop a press; pure layout containers let it through. The walk hands
// over only enabled elements.
bool Catches(const GameObject& object, const UIElement& element) {
  if (!element.raycastTarget) return false;
  return element.clipsChildren || object.HasEnabledUIGraphic();
}

template <class T>
T* NearestAbove(GameObject* from, const GameObject* stop) {
  for (GameObject* at = from; at; at = at->parent()) {
    if (T* found = at->GetComponent<T>(); found && found->isActiveAndEnabled()) return found;
    if (at == stop) break;
  }
  return nullptr;
}
}  // namespace

UIHit EventSystem::RaycastTop(Vec2 screen) {
  // The last target in drawing order whose rectangle holds the press.
  struct Walk {
    Vec2 screen, point;
    UIElement* top = nullptr;

    // Most of a screen is labels, pictures and bare holders with nothing below them: of those,
    // only the ones that catch a press need a frame.
    bool Prunes(const GameObject& object, const UIElement* element) const {
      return object.childCount() == 0 && (!element || !Catches(object, *element));
    }
    bool operator()(GameObject& object, UIElement* element, const UIFrame& frame, const std::optional<Rect>& clip) {
      // A leaf gets here only if it catches.
      if (!element || (object.childCount() > 0 && !Catches(object, *element))) return true;
      if (clip && !clip->Contains(screen)) return true;
      std::optional<Affine2> toLocal = frame.toCanvas.Inverse();
      if (!toLocal) return true;
      Vec2 local = toLocal->Apply(point);
      if (local.x >= frame.min.x && local.x < frame.max.x && local.y >= frame.min.y && local.y < frame.max.y) top = element;
      return true;
    }
  };
  for (Canvas* canvas : CanvasesTopFirst()) {
    Walk walk{screen, canvas->ScreenToCanvas(screen)};
    WalkCanvas(*canvas, walk);
    if (walk.top) return {walk.top, canvas};
  }
  return {};
}

void EventSystem::Release() {
  if (dragging_ && scroll_) scroll_->EndDrag();
  button_.Reset();
  scroll_.Reset();
  canvas_.Reset();
  pressing_ = dragging_ = false;
}

void EventSystem::Update() {
  Vec2 pointer = Input::PointerPosition();
  if (Input::PointerDown()) {
    Release();
    UIHit hit = RaycastTop(pointer);
    if (hit.element) {
      GameObject* target = hit.element->gameObject();
      GameObject* root = hit.canvas->gameObject();
      pressing_ = true;
      pressAt_ = pointer;
      canvas_ = hit.canvas;
      scroll_ = NearestAbove<ScrollView>(target, root);
      if (AnimatedButton* button = NearestAbove<AnimatedButton>(target, root); button && button->interactable) {
        button_ = button;
        button->Press();
      }
    }
  }
  if (pressing_ && scroll_ && canvas_) {
    if (!dragging_) {
      float moved = (pointer - pressAt_).Length() / canvas_->ScaleFactor();
      if (moved > scroll_->dragThreshold) {
        dragging_ = true;
        if (button_) button_->CancelClick();
        scroll_->BeginDrag(canvas_->ScreenToCanvas(pointer));
      }
    }
    if (dragging_) scroll_->Drag(canvas_->ScreenToCanvas(pointer));
  }
  if (pressing_ && Input::PointerUp() && !Input::PointerHeld()) Release();
}

}  // namespace engine
