/*
 * Switches tracked objects on and off as the content scrolls. Track collects centres in any order;
 * the next LateUpdate sorts them by height, then bisects for the slice near the viewport. The
 * slice last shown is remembered as a half-open index range, so later frames touch just the
 * difference.
 */
#include "screens/UIScrollCulling.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/UIElement.h"

void UIScrollCulling::Track(engine::GameObject* object, float halfHeight) {
  if (!object) return;
  const engine::UIElement* element = object->GetComponent<engine::UIElement>();
  // From the content's foot: its own height along the anchor, plus its pivot's offset to its middle.
  const float pivotUp = element ? (0.5f - element->pivot.y) * element->size.y : 0;
  // An object 100 high with its pivot at its foot, standing at 300, is entered at 350.
  entries_.push_back({object->localPosition.y + pivotUp, engine::Ref<engine::GameObject>(object)});
  // The largest half-height widens the window for all entries, so a tall object is not cut early.
  reach_ = std::max(reach_, halfHeight);
  // Indices go stale with a new entry, so the next LateUpdate sorts again and goes over
  // everything.
  sorted_ = false;
}

void UIScrollCulling::Show(std::size_t from, std::size_t to, bool shown) {
  for (std::size_t k = from; k < to; ++k)
    if (engine::GameObject* object = entries_[k].object.Get(); object && object->activeSelf() != shown)
      object->SetActive(shown);
}

void UIScrollCulling::LateUpdate() {
  const engine::UIElement* element = gameObject()->GetComponent<engine::UIElement>();
  const engine::Canvas* canvas = element ? element->canvas() : nullptr;
  if (!canvas) return;
  const float view = canvas->Size().y;
  // Content at -1000 with margin 160 and reach 50 gives low 790; a view of 1280 gives high 2490.
  const float low = -gameObject()->localPosition.y - margin - reach_;
  const float high = low + view + 2 * (margin + reach_);
  const auto below = [](const Entry& e, float y) { return e.y < y; };
  if (!sorted_) {
    std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) { return a.y < b.y; });
    sorted_ = true;
    // Once over everything: all but what is in view goes off.
    shownFrom_ = 0;
    shownTo_ = entries_.size();
  }
  const std::size_t from =
      static_cast<std::size_t>(std::lower_bound(entries_.begin(), entries_.end(), low, below) - entries_.begin());
  const std::size_t to =
      static_cast<std::size_t>(std::lower_bound(entries_.begin(), entries_.end(), high, below) - entries_.begin());
  if (from == shownFrom_ && to == shownTo_) return;
  // Off what leaves the range, on what enters it.
  Show(shownFrom_, std::min(shownTo_, from), false);
  // Going from 3–8 to 5–10 turns off 3 and 4 above, nothing here, then turns on 8 and 9.
  Show(std::max(shownFrom_, to), shownTo_, false);
  Show(from, to, true);
  shownFrom_ = from;
  shownTo_ = to;
}
