/*
 * Checks when the engine presents a new picture and in what order it stacks sprites. Tests build a
 * scene from game objects and components, step it by a set time, and compare the backend's count
 * of presented pictures with the count read before the change, so what set-up drew does not
 * matter. Stacking is checked without running a frame, by building the draw list and reading the
 * sprite names in command order.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// A power of two is exact in binary, so 16 steps add up to exactly 0.25 s with no rounding.
constexpr double kStep = 1.0 / 64;

// A camera, a sprite and a labelled image on a canvas, drawn into the headless backend.
class RenderFrames : public EngineFixture {
 public:
  void SetUp() override {
    EngineFixture::SetUp();
    backend->captureDrawing = true;
    GameObject::Create("Main Camera")->AddComponent<Camera>();
    GameObject* piece = GameObject::Create("Piece");
    sprite = piece->AddComponent<SpriteRenderer>();
    sprite->sprite = "sprites/cookie_blue.svg";
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* bar = GameObject::Create("Bar", canvas);
    bar->AddComponent<UIElement>()->size = {200, 40};
    image = bar->AddComponent<Image>();
    label = bar->AddComponent<Text>();
    label->text = "Moves 20";
    // Presents the finished scene once, so a later present must come from what the test itself
    // changes.
    Frame(kStep);
  }
  SpriteRenderer* sprite = nullptr;
  Image* image = nullptr;
  Text* label = nullptr;
};

TEST_F(RenderFrames, DrawnAgainOnlyWhenThePictureChanges) {
  struct Case {
    const char* name;
    std::function<void(RenderFrames&)> change;
    bool drawn;
  };
  const std::vector<Case> cases{
      {"nothing", [](RenderFrames&) {}, false},
      {"the same position again", [](RenderFrames& f) { f.sprite->gameObject()->localPosition = {}; }, false},
      {"a move", [](RenderFrames& f) { f.sprite->gameObject()->localPosition = {0.5f, 0, 0}; }, true},
      {"another picture of the same length",
       [](RenderFrames& f) { f.sprite->sprite = "sprites/cookie_gold.svg"; }, true},
      {"a tint", [](RenderFrames& f) { f.sprite->color = Color::Hex("#ff0000"); }, true},
      {"a layer", [](RenderFrames& f) { f.sprite->sortingLayerName = "On Top UI"; }, true},
      {"a text", [](RenderFrames& f) { f.label->text = "Moves 19"; }, true},
      {"a fill", [](RenderFrames& f) { f.image->fillMethod = FillMethod::HORIZONTAL, f.image->fillAmount = 0.5f; }, true},
      {"hidden", [](RenderFrames& f) { f.sprite->gameObject()->SetActive(false); }, true},
  };
  // The cases share one scene and their changes pile up. The repeated position works because the
  // sprite still stands at the origin, and hiding comes last because a hidden sprite could show no
  // later change.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t before = backend->presents;
    c.change(*this);
    Frame(kStep);
    EXPECT_EQ(backend->presents - before, c.drawn ? 1u : 0u);
    Frame(kStep);
    EXPECT_EQ(backend->presents - before, c.drawn ? 1u : 0u) << "an unchanged frame after it";
  }
}

TEST_F(RenderFrames, EveryFrameOfAnAnimationIsDrawnAndThenDrawingStops) {
  Tweens::MoveBy(sprite->gameObject(), {1, 0, 0}, {.time = 0.25f});
  const std::size_t before = backend->presents;
  Frames(16);  // 0.25 s, each frame a step further
  EXPECT_EQ(backend->presents - before, 16u);
  // The tween ended with the 16th frame, so these three must leave the count at 16.
  Frames(3);
  EXPECT_EQ(backend->presents - before, 16u);
}

TEST_F(RenderFrames, AnExposedWindowIsDrawnAgain) {
  // The headless backend never loses its picture; a window that does says so.
  class LosesPicture : public HeadlessBackend {
   public:
    bool NeedsRepaint() const override { return lost; }
    bool WantsDrawing() const override { return true; }
    bool lost = false;
  };
  // GameObject::Create takes no engine, so the fixture's one goes before another is made. The
  // window is declared ahead of its engine and therefore outlives it.
  engine.reset();
  LosesPicture window;
  Engine own(window, {});
  GameObject::Create("Piece")->AddComponent<SpriteRenderer>()->sprite = "sprites/cookie_blue.svg";
  own.Frame(kStep);
  own.Frame(kStep);
  EXPECT_EQ(window.presents, 1u);
  // Nothing in the scene changes here, so a second present can come only from NeedsRepaint.
  window.lost = true;
  own.Frame(kStep);
  EXPECT_EQ(window.presents, 2u);
}

// Sprites on two layers, in the order the render pass stacks them.
std::vector<std::string> Stacked() {
  DrawList list;
  BuildDrawList(list);
  std::vector<std::string> sprites;
  for (const DrawCommand& command : list.commands) sprites.push_back(command.sprite);
  return sprites;
}

class RenderLayers : public EngineFixture {
 protected:
  void MakePieces() {
    // Item is created first, the reverse of the usual stacking, so the expected order cannot come
    // from the order of creation.
    for (const char* layer : {"Item", "Default"}) {
      auto* sprite = GameObject::Create(layer)->AddComponent<SpriteRenderer>();
      sprite->sprite = std::string("sprites/") + layer + ".svg";
      sprite->sortingLayerName = layer;
    }
  }
};

TEST_F(RenderLayers, TheTableIsTheEnginesOwnAndAChangeReordersAtOnce) {
  MakePieces();
  const std::vector<std::string> usual{"sprites/Default.svg", "sprites/Item.svg"};
  EXPECT_EQ(Stacked(), usual);
  engine->render().sortingLayers.Set({"Item", "Default"});
  EXPECT_EQ(Stacked(), (std::vector<std::string>{"sprites/Item.svg", "sprites/Default.svg"}));
  // Unknown names sort with "Default", which is now the front layer.
  engine->render().sortingLayers.Set({"Default", "Item"});
  // Created last yet expected ahead of Item, so an unknown layer is not simply put at the end.
  auto* stray = GameObject::Create("Stray")->AddComponent<SpriteRenderer>();
  stray->sprite = "sprites/Stray.svg";
  stray->sortingLayerName = "No Such Layer";
  EXPECT_EQ(Stacked(), (std::vector<std::string>{"sprites/Default.svg", "sprites/Stray.svg", "sprites/Item.svg"}));

  // Leaves a changed table behind on purpose. After the restart just the two new sprites may
  // appear, so the old objects must be gone too.
  engine->render().sortingLayers.Set({"Item", "Default"});
  Restart();
  MakePieces();
  EXPECT_EQ(Stacked(), usual) << "a new engine starts from the usual layers";
}

}  // namespace
