#include <algorithm>
#include <string>
#include <vector>

#include "content/Configure.h"
#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "screens/SceneFlow.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

// The panel art's cream field, inside its crust, measured on the 640 × 760 drawing the panel
// stretches: 26 units in from the sides and the top, 34 up from the foot (its shadow below).
constexpr float kFrameSide = 26.0f / 640;
constexpr float kFrameTop = 26.0f / 760;
constexpr float kFrameBottom = 34.0f / 760;
// The UI font's line, ascender to descender, in font sizes (Comfortaa's 881 + 234 per 1000).
constexpr float kLine = 1.115f;

const char* const kTemplates[] = {
    "Prefabs/PlayScene/Popups/TargetPopup",        "Prefabs/PlayScene/Popups/WinPopup",
    "Prefabs/PlayScene/Popups/LosePopup",          "Prefabs/PlayScene/Popups/SettingsPopup",
    "Prefabs/PlayScene/Popups/CompletedPopup",     "Prefabs/PlayScene/Popups/NoMatchesdPopup",
    "Prefabs/PlayScene/Popups/ShopPopupPlay",      "Prefabs/PlayScene/Popups/SingleBoosterPopup",
    "Prefabs/PlayScene/Popups/RainbowBoosterPopup", "Prefabs/MapScene/ShopPopupMap",
    "Prefabs/MapScene/LifePopup",                  "Prefabs/MapScene/PackagePopup",
    "Prefabs/MapScene/BeginBooster1Popup",         "Prefabs/MapScene/LevelPopup",
    "Prefabs/MapScene/SettingsPopupMap",
};

[[nodiscard]] std::string Describe(const engine::Rect& r) {
  return std::to_string(static_cast<int>(r.x)) + "," + std::to_string(static_cast<int>(r.y)) + " " +
         std::to_string(static_cast<int>(r.w)) + "x" + std::to_string(static_cast<int>(r.h));
}

[[nodiscard]] bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
  return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 && inner.x + inner.w <= outer.x + outer.w + 1 &&
         inner.y + inner.h <= outer.y + outer.h + 1;
}

[[nodiscard]] bool Draws(const engine::GameObject& object) {
  if (const auto* text = object.GetComponent<engine::Text>()) return !text->text.empty();
  if (const auto* image = object.GetComponent<engine::Image>()) return !image->sprite.empty() || image->color.a > 0;
  return false;
}

// Every picture and label of the popup's panel lies on the panel's cream field, clear of its crust
// (the close button alone sits over the corner on purpose), and every label's line is no taller
// than its box, so nothing it writes reaches outside.
void ExpectOnTheField(Popup& popup) {
  const engine::Rect panel = popup.panel->GetComponent<engine::UIElement>()->ScreenRect();
  const engine::Rect field{panel.x + panel.w * kFrameSide, panel.y + panel.h * kFrameTop,
                           panel.w * (1 - 2 * kFrameSide), panel.h * (1 - kFrameTop - kFrameBottom)};
  std::vector<engine::UIElement*> elements;
  popup.panel->GetComponentsInChildren(elements);
  for (engine::UIElement* element : elements) {
    engine::GameObject* object = element->gameObject();
    if (object == popup.panel.Get() || !Draws(*object)) continue;
    bool onCorner = false;
    for (engine::GameObject* at = object; at && at != popup.panel.Get(); at = at->parent())
      onCorner |= at->name == "Close Button";
    if (onCorner) continue;
    SCOPED_TRACE(object->name);
    const engine::Rect rect = element->ScreenRect();
    EXPECT_TRUE(Inside(rect, field)) << Describe(rect) << " outside the field " << Describe(field);
    if (const auto* text = object->GetComponent<engine::Text>())
      EXPECT_GE(element->RectSize().y + 0.5f, text->fontSize * kLine)
          << "a line of \"" << text->text << "\" is taller than its box";
  }
}

class PopupFrames : public GameFixture, public ::testing::WithParamInterface<engine::Vec2> {
 protected:
  void SetUp() override {
    screenSize = GetParam();
    GameFixture::SetUp();
  }

  Popup* OpenTemplate(const char* path) {
    auto* opener = engine::GameObject::Create("Test Opener")->AddComponent<PopupOpener>();
    opener->popupPrefab = path;
    opener->parent = engine::Ref<engine::GameObject>(engine->Find("Canvas"));
    Popup* popup = opener->OpenPopup();
    // Long enough for what shows late (the win popup's stars and button).
    RunFor(2.5);
    return popup;
  }

  void Close(Popup* popup) {
    popup->Close();
    RunFor(1);
  }

  [[nodiscard]] engine::Rect Window() const { return {0, 0, backend->ScreenSize().x, backend->ScreenSize().y}; }
};

TEST_P(PopupFrames, EveryPartOfEveryPopupLiesOnItsPanelsField) {
  OpenShippedLevel(999);
  for (const char* path : kTemplates) {
    SCOPED_TRACE(path);
    Popup* popup = OpenTemplate(path);
    ASSERT_NE(popup, nullptr);
    ExpectOnTheField(*popup);
    Close(popup);
  }
  // The title's quit prompt, which the back key brings up.
  engine->LoadScreen(kTitleScreen);
  RunFor(1);
  Back();
  RunFor(1);
  engine::GameObject* prompt = engine->Find("Exit Menu");
  ASSERT_NE(prompt, nullptr);
  SCOPED_TRACE("the quit prompt");
  ExpectOnTheField(*prompt->GetComponent<Popup>());
}

// The phone turns while a popup is open: the popup follows the window, and stands as one opened
// after the turn does.
TEST_P(PopupFrames, AnOpenPopupFollowsTheWindowWhenThePhoneTurns) {
  OpenShippedLevel(999);
  const engine::Vec2 first = GetParam();
  const engine::Vec2 turned{first.y, first.x};
  for (const char* path : kTemplates) {
    SCOPED_TRACE(path);
    backend->SetScreenSize(first);
    RunFor(0.5);
    Popup* popup = OpenTemplate(path);
    ASSERT_NE(popup, nullptr);
    backend->SetScreenSize(turned);
    RunFor(0.5);
    const engine::Rect after = popup->panel->GetComponent<engine::UIElement>()->ScreenRect();
    ExpectOnTheField(*popup);
    Close(popup);
    Popup* fresh = OpenTemplate(path);
    ASSERT_NE(fresh, nullptr);
    const engine::Rect wanted = fresh->panel->GetComponent<engine::UIElement>()->ScreenRect();
    EXPECT_NEAR(after.x, wanted.x, 1) << Describe(after) << " for " << Describe(wanted);
    EXPECT_NEAR(after.y, wanted.y, 1) << Describe(after) << " for " << Describe(wanted);
    EXPECT_NEAR(after.w, wanted.w, 1) << Describe(after) << " for " << Describe(wanted);
    EXPECT_NEAR(after.h, wanted.h, 1) << Describe(after) << " for " << Describe(wanted);
    Close(fresh);
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneShapes, PopupFrames,
                         ::testing::Values(engine::Vec2{540, 960}, engine::Vec2{960, 540}, engine::Vec2{360, 640},
                                           engine::Vec2{2400, 1080}),
                         [](const ::testing::TestParamInfo<engine::Vec2>& info) {
                           return std::to_string(static_cast<int>(info.param.x)) + "x" +
                                  std::to_string(static_cast<int>(info.param.y));
                         });

}  // namespace
}  // namespace testing_support
