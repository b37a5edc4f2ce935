#include "engine/EventSystem.h"

#include <algorithm>
#include <cstdint>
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
  // Drawing order, as the render pass stacks their blocks, then turned over.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
    int layerA = a->sortingLayerName.Index(), layerB = b->sortingLayerName.Index();
    if (layerA != layerB) return layerA < layerB;
    return a->sortingOrder < b->sortingOrder;
  });
  std::reverse(canvases.begin(), canvases.end());
  return canvases;
}

// Graphics and viewports stop a press; pure layout containers let it through.
bool Catches(const GameObject& object, const UIElement& element) {
  if (!element.raycastTarget || !element.enabled()) return false;
  if (element.clipsChildren) return true;
  for (const auto& component : object.components())
    if (component->enabled() && component->AsUIGraphic()) return true;
  return false;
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
  // A press is looked up by the UI and again by the board, in one update pass of one frame: the
  // second asks of the UI as the first found it, without walking every canvas again.
  struct Last {
    std::uint64_t pass = 0;
    Vec2 screen;
    UIHit hit;
  };
  thread_local Last last;
  const std::uint64_t pass = Engine::Get().updatePass();
  if (pass != 0 && last.pass == pass && last.screen.x == screen.x && last.screen.y == screen.y) return last.hit;
  const UIHit hit = WalkTop(screen);
  last = {pass, screen, hit};
  return hit;
}

UIHit EventSystem::WalkTop(Vec2 screen) {
  for (Canvas* canvas : CanvasesTopFirst()) {
    Vec2 point = canvas->ScreenToCanvas(screen);
    UIElement* top = nullptr;
    WalkCanvas(*canvas, [&](GameObject& object, const UIFrame& frame, const std::optional<Rect>& clip) {
      if (clip && !clip->Contains(screen)) return true;
      auto* element = object.GetComponent<UIElement>();
      if (!element || !Catches(object, *element)) return true;
      std::optional<Affine2> toLocal = frame.toCanvas.Inverse();
      if (!toLocal) return true;
      Vec2 local = toLocal->Apply(point);
      if (local.x >= frame.min.x && local.x < frame.max.x && local.y >= frame.min.y && local.y < frame.max.y) top = element;
      return true;
    });
    if (top) return {top, canvas};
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
