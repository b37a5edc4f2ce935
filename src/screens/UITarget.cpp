/*
 * Sets up the target panel from the loaded level and counts each target down as copies land. Start
 * hides unused slots, fills the others and spreads them across the panel. UpdateTargetAmount keeps
 * no counter of its own: the label's text is the count, so nothing else may write other text into
 * it. When the count runs out, the number gives way to the tick and wait pulses the icon.
 */
#include "screens/UITarget.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "content/LevelLoader.h"
#include "destroy/TargetArt.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIElement.h"

namespace {

engine::Text* TextOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Text>() : nullptr; }

}  // namespace

UITarget::Slot UITarget::SlotOf(int target) const {
  switch (target) {
    case 1: return {target1, target1Amount, target1Tick};
    case 2: return {target2, target2Amount, target2Tick};
    case 3: return {target3, target3Amount, target3Tick};
    case 4: return {target4, target4Amount, target4Tick};
    // An unknown number gives a slot of nulls, which the callers test for before use.
    default: return {nullptr, nullptr, nullptr};
  }
}

namespace {

// The slots in use sit side by side in the middle of the panel, each a quarter of it at most.
void SpreadShownSlots(const std::vector<engine::GameObject*>& shown) {
  // At least 1, so an empty panel does not divide by zero below.
  const float count = static_cast<float>(std::max<std::size_t>(shown.size(), 1));
  // Two slots get width 0.235 and left 0.265, so they span 0.265 to 0.5 and 0.5 to 0.735. Four
  // slots also get 0.235 and start at 0.03.
  const float width = std::min(0.235f, 0.94f / count);
  const float left = 0.5f - width * count / 2;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    auto* element = shown[k]->GetComponent<engine::UIElement>();
    if (!element) continue;
    element->anchorMin.x = left + width * static_cast<float>(k);
    element->anchorMax.x = left + width * static_cast<float>(k + 1);
  }
}

}  // namespace

void UITarget::Start() {
  const LevelLoader* level = LevelLoader::instance;
  if (!level) return;
  std::vector<engine::GameObject*> shown;
  const TARGET_TYPE types[4] = {level->target1Type, level->target2Type, level->target3Type, level->target4Type};
  const int amounts[4] = {level->target1Amount, level->target2Amount, level->target3Amount, level->target4Amount};
  const int colors[4] = {level->target1Color, level->target2Color, level->target3Color, level->target4Color};
  for (int k = 0; k < 4; ++k) {
    const Slot slot = SlotOf(k + 1);
    if (!slot.icon) continue;
    const TARGET_TYPE type = types[k];
    // This relies on the order of the enum: a type numbered outside COOKIE to ROCK_CANDY counts as
    // no target, and its slot is hidden.
    if (ToInt(type) < ToInt(TARGET_TYPE::COOKIE) || ToInt(type) > ToInt(TARGET_TYPE::ROCK_CANDY)) {
      if (engine::GameObject* parent = slot.icon->parent()) parent->SetActive(false);
      continue;
    }
    slot.icon->SetActive(true);
    // The parents are collected because they are what gets spread; hidden slots stay out, so they
    // leave no gap.
    if (engine::GameObject* parent = slot.icon->parent()) shown.push_back(parent);
    if (slot.amount) slot.amount->SetActive(true);
    if (slot.tick) slot.tick->SetActive(false);
    const std::string path = TargetTemplate(type, colors[k]);
    // With no template path the icon keeps the sprite it was built with.
    if (auto* image = slot.icon->GetComponent<engine::Image>(); image && !path.empty())
      image->sprite = TemplateLook(path).sprite;
    if (engine::Text* text = TextOf(slot.amount)) text->text = std::to_string(amounts[k]);
    if (type == TARGET_TYPE::COOKIE || type == TARGET_TYPE::MARSHMALLOW || type == TARGET_TYPE::COLLECTIBLE)
      slot.icon->localScale = {1, 1, 0};
    else if (type == TARGET_TYPE::WAFFLE || type == TARGET_TYPE::CAGE)
      slot.icon->localScale = {0.75f, 0.75f, 0};
  }
  SpreadShownSlots(shown);
}

void UITarget::UpdateTargetAmount(int target) {
  const Slot slot = SlotOf(target);
  engine::Text* text = TextOf(slot.amount);
  if (!text) return;
  // Stays 0 if the text holds no number, so such a slot counts as done. Normally "3" becomes "2",
  // and "1" becomes "0", which finishes the slot.
  int value = 0;
  std::from_chars(text->text.data(), text->text.data() + text->text.size(), value);
  value -= 1;
  text->text = std::to_string(value);
  if (value > 0) return;
  slot.amount->SetActive(false);
  if (slot.tick) slot.tick->SetActive(true);
  StartRoutine(wait(target));
}

engine::Routine UITarget::wait(int target) {
  static constexpr float kScales[] = {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f};
  engine::GameObject* icon = SlotOf(target).icon;
  if (!icon) co_return;
  // Ten scales with nine waits of 0.05 s between them take about 0.45 s, peaking at 1.5 and ending
  // at 1.0.
  for (std::size_t k = 0; k < std::size(kScales); ++k) {
    icon->localScale = {kScales[k], kScales[k], 1};
    if (k + 1 < std::size(kScales)) co_await engine::Seconds(0.05);
  }
}
