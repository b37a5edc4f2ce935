/*
 * Builds small UI trees in code and checks where elements land on screen, what they draw, and how
 * buttons and scroll views answer a pointer. Helpers make canvases, elements and buttons; a button
 * reports a click by adding its name to a vector owned by the test. Drawing tests ask for the draw
 * list directly, while input tests queue pointer events on the headless backend and then step
 * frames, since an event takes effect only in the frame that follows it. Table-driven fixture
 * tests call Restart for each row. Sizes and offsets are given in canvas units, presses and
 * expected rectangles in window pixels.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "engine/backend/headless/HeadlessBackend.h"
#include "support/EngineFixture.h"

using namespace engine;
using testing_support::EngineFixture;

namespace {

// A power of two is exact in binary, so summed steps carry no rounding error. Six steps are
// exactly 0.09375 s and seven 0.109375 s, one on each side of the 0.1 s click delay.
constexpr double kStep = 1.0 / 64;

GameObject* MakeCanvas(const char* name = "Canvas") {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<Canvas>();
  return root;
}

// The position is an offset from the anchor in canvas units with y pointing up, and the default
// anchor is the parent's centre. The pivot keeps its default, so a caller that needs another one
// sets it afterwards.
UIElement* MakeElement(GameObject* parent, const char* name, Vec2 size, Vec3 position = {}, Vec2 anchor = {0.5f, 0.5f}) {
  GameObject* object = GameObject::Create(name, parent);
  object->localPosition = position;
  auto* element = object->AddComponent<UIElement>();
  element->size = size;
  element->SetAnchor(anchor);
  return element;
}

// The Image gives a press something to hit; without a graphic the button takes none. The handler
// holds its own copy of the name but only a pointer to the vector, so the vector must outlive the
// last frame in which the button can fire.
AnimatedButton* MakeButton(GameObject* parent, const char* name, Vec2 size, Vec3 position, std::vector<std::string>* clicks) {
  UIElement* element = MakeElement(parent, name, size, position);
  element->gameObject()->AddComponent<Image>();
  auto* button = element->gameObject()->AddComponent<AnimatedButton>();
  std::string label = name;
  button->onClick.push_back([clicks, label] { clicks->push_back(label); });
  return button;
}

// Works on the objects as they stand, so a test can check drawing right after building a tree,
// without running a frame.
std::vector<DrawCommand> DrawNow() {
  DrawList list;
  BuildDrawList(list);
  return list.commands;
}

// Compares to a thousandth of a pixel, because expected values are products of float scales such
// as 1.2909944.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.w, expected.w, 1e-3f);
  EXPECT_NEAR(actual.h, expected.h, 1e-3f);
}

TEST(UICanvas, ScalesToTheWindowAndLaysOutAnchoredElements) {
  struct Row {
    Vec2 window;
    float scale;  // sqrt((w / 720)·(h / 1280))
  };
  // The middle window has another shape than the 720 × 1280 reference: 1200 / 720 is 1.6667 and
  // 1280 / 1280 is 1, and the root of their product is 1.2909944. The other two keep the shape, so
  // both ratios equal the scale.
  const Row rows[] = {{{540, 960}, 0.75f}, {{1200, 1280}, 1.2909944f}, {{1080, 1920}, 1.5f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << row.window.x << "x" << row.window.y);
    // Each row needs its own window size, so the engine is built here and not by the fixture. The
    // backend is declared first so that it is destroyed after the engine that was given it.
    HeadlessBackend backend(row.window);
    EngineOptions options;
    Engine engine(backend, options);
    GameObject* root = MakeCanvas();
    const Canvas& canvas = *root->GetComponent<Canvas>();
    EXPECT_NEAR(canvas.ScaleFactor(), row.scale, 1e-5f);

    UIElement* panel = MakeElement(root, "Panel", {});
    // Stretching takes the extent from the parent, so the empty size passed above still yields the
    // full window.
    panel->Stretch();
    ExpectRect(panel->ScreenRect(), {0, 0, row.window.x, row.window.y});

    // 20 units in from the right and 30 down from the top.
    UIElement* corner = MakeElement(panel->gameObject(), "Corner", {100, 50}, {-20, -30}, {1, 1});
    // With pivot and anchor both at the top right, the offset places the element's own top right
    // corner. Its left edge is then 20 + 100 = 120 units from the right: at scale 0.75 the box is
    // 75 × 37.5 pixels at (450, 22.5).
    corner->pivot = {1, 1};
    float s = row.scale;
    ExpectRect(corner->ScreenRect(), {row.window.x - 120 * s, 30 * s, 100 * s, 50 * s});

    // A parent's scale carries its children's offsets with it.
    UIElement* zoomed = MakeElement(root, "Zoomed", {10, 10});
    zoomed->gameObject()->localScale = {2, 2, 1};
    UIElement* child = MakeElement(zoomed->gameObject(), "Child", {20, 20}, {10, 5});
    // The doubled scale turns the offset (10, 5) into (20, 10) and the size into 40 × 40. Half the
    // size, 20, comes off to reach the left and top edges; y is subtracted because canvas y points
    // up and screen y down. At 0.75 that is 30 × 30 pixels at (270, 457.5).
    ExpectRect(child->ScreenRect(), {row.window.x / 2 + (20 - 20) * s, row.window.y / 2 - (10 + 20) * s, 40 * s, 40 * s});

    // Shows only that the two conversions undo each other; the rectangles above pin down the
    // actual mapping.
    Vec2 roundTrip = canvas.CanvasToScreen(canvas.ScreenToCanvas({17, 901}));
    EXPECT_NEAR(roundTrip.x, 17, 1e-3f);
    EXPECT_NEAR(roundTrip.y, 901, 1e-3f);
  }
}

class UIImage : public EngineFixture {};

TEST_F(UIImage, FillsBecomeTheRightDrawCommand) {
  // 540 × 960: 0.75 pixels per unit, so a 200 × 100 image at the centre spans 195..345 × 442.5..517.5.
  struct Row {
    const char* name;
    std::string sprite;
    FillMethod method;
    float amount;
    // When this is 0 the fields below it are not looked at.
    int commands;
    DrawCommand::Kind kind;
    FillMethod commandFill;
    float commandAmount;
    Rect drawn;  // the command's box
  };
  // A picture keeps its whole box and hands the fill on in the command, with the amount capped at
  // 1. A rectangle is cut down instead and leaves with no fill: 0.25 of 150 is 37.5 pixels from
  // the left, and 0.4 of 75 is 30 pixels standing on the bottom edge, so its top is 517.5 − 30 =
  // 487.5.
  const Row rows[] = {
      {"picture, horizontal", "sprites/bar.svg", FillMethod::HORIZONTAL, 0.25f, 1, DrawCommand::Kind::SPRITE,
       FillMethod::HORIZONTAL, 0.25f, {195, 442.5f, 150, 75}},
      {"picture, radial", "sprites/clock.svg", FillMethod::RADIAL_360, 0.6f, 1, DrawCommand::Kind::SPRITE,
       FillMethod::RADIAL_360, 0.6f, {195, 442.5f, 150, 75}},
      {"picture, amount above one", "sprites/clock.svg", FillMethod::RADIAL_360, 3, 1, DrawCommand::Kind::SPRITE,
       FillMethod::RADIAL_360, 1, {195, 442.5f, 150, 75}},
      {"rectangle, horizontal", "", FillMethod::HORIZONTAL, 0.25f, 1, DrawCommand::Kind::RECT, FillMethod::NONE, 1,
       {195, 442.5f, 37.5f, 75}},
      {"rectangle, vertical", "", FillMethod::VERTICAL, 0.4f, 1, DrawCommand::Kind::RECT, FillMethod::NONE, 1,
       {195, 487.5f, 150, 30}},
      {"empty fill", "sprites/bar.svg", FillMethod::HORIZONTAL, 0, 0, {}, {}, 0, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A fresh scene keeps the images of earlier rows out of the command count.
    Restart();
    GameObject* root = MakeCanvas();
    UIElement* element = MakeElement(root, "Bar", {200, 100});
    auto* image = element->gameObject()->AddComponent<Image>();
    image->sprite = row.sprite;
    image->color = {1, 0.5f, 0, 0.8f};
    image->fillMethod = row.method;
    image->fillAmount = row.amount;

    std::vector<DrawCommand> commands = DrawNow();
    // Must be an ASSERT: front() below is undefined on an empty list. A failure ends the whole
    // test, not just this row.
    ASSERT_EQ(static_cast<int>(commands.size()), row.commands);
    if (row.commands == 0) continue;
    const DrawCommand& command = commands.front();
    EXPECT_EQ(command.kind, row.kind);
    EXPECT_EQ(command.sprite, row.sprite);
    EXPECT_EQ(command.fill, row.commandFill);
    EXPECT_FLOAT_EQ(command.fillAmount, row.commandAmount);
    EXPECT_EQ(command.color, image->color);
    // Commands carry a centre and a size, so half the size is taken off to get the corner: for the
    // quarter-filled rectangle, 213.75 − 37.5 / 2 = 195.
    ExpectRect({command.center.x - command.size.x / 2, command.center.y - command.size.y / 2, command.size.x,
                command.size.y},
               row.drawn);
  }
}

TEST_F(UIImage, APictureKeepsItsShapeFittedInsideOrCoveringItsBox) {
  // A 9:16 picture in a square box of 400 units, 300 pixels at this window's 0.75.
  struct Row {
    const char* name;
    bool preserveAspect, cover;
    Vec2 drawn;
  };
  // Fitting keeps the height and narrows the width to 300 · 9 / 16 = 168.75. Covering keeps the
  // width and grows the height to 300 · 16 / 9 = 533.33, about 116.7 pixels over at each end.
  const Row rows[] = {
      {"stretched", false, false, {300, 300}},
      {"fitted inside", true, false, {168.75f, 300}},
      {"covering, overhanging above and below", false, true, {300, 533.3333f}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    UIElement* element = MakeElement(MakeCanvas(), "Backdrop", {400, 400});
    auto* image = element->gameObject()->AddComponent<Image>();
    image->sprite = "sprites/ui_title_background.svg";
    image->preserveAspect = row.preserveAspect;
    image->cover = row.cover;
    std::vector<DrawCommand> commands = DrawNow();
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_NEAR(commands[0].size.x, row.drawn.x, 1e-2f);
    EXPECT_NEAR(commands[0].size.y, row.drawn.y, 1e-2f);
    // The picture stays centred on its box in all three modes, so an overhang is shared equally.
    EXPECT_NEAR(commands[0].center.x, 270, 1e-3f);
    EXPECT_NEAR(commands[0].center.y, 480, 1e-3f);
  }
}

class UIButton : public EngineFixture {};

TEST_F(UIButton, FiresOnceATenthOfASecondAfterThePress) {
  std::vector<std::string> clicks;
  GameObject* root = MakeCanvas();
  AnimatedButton* button = MakeButton(root, "Play", {200, 100}, {}, &clicks);
  GameObject* object = button->gameObject();
  Frame(0.25);

  backend->PointerDown({270, 480});
  Frame(kStep);  // the press; the click is due 0.1 s from here
  backend->PointerUp({270, 480});  // released at once: the click still comes
  // Five steps in one frame, which brings the time since the press to 0.078125 s. The button is
  // already shrunk although the pointer is up again.
  Frame(0.09375 - kStep);
  EXPECT_TRUE(clicks.empty());
  EXPECT_LT(object->localScale.x, 1);
  Frame(kStep);  // 0.09375 s after the press
  EXPECT_TRUE(clicks.empty());
  Frame(kStep);  // 0.109375 s
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
  // Further frames show that the click does not repeat and that the animation ends at a scale of
  // exactly 1, not merely near it.
  Frames(20);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_EQ(object->localScale, Vec3(1, 1, 1));
}

TEST_F(UIButton, PressesThatMustNotFire) {
  struct Row {
    const char* name;
    // Runs after the button is built and before the first frame.
    std::function<void(AnimatedButton&)> setUp;
    Vec2 press;
  };
  // The button is 150 pixels wide, so its right edge is at 270 + 75 = 345; the press beside it, at
  // 346, misses by one pixel.
  const Row rows[] = {
      {"not interactable", [](AnimatedButton& b) { b.interactable = false; }, {270, 480}},
      {"object hidden", [](AnimatedButton& b) { b.gameObject()->SetActive(false); }, {270, 480}},
      {"press beside it", [](AnimatedButton&) {}, {270 + 76, 480}},
      {"no graphic to hit", [](AnimatedButton& b) { Destroy(b.gameObject()->GetComponent<Image>()); }, {270, 480}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    std::vector<std::string> clicks;
    AnimatedButton* button = MakeButton(MakeCanvas(), "Play", {200, 100}, {}, &clicks);
    row.setUp(*button);
    Frame(0.25);
    backend->PointerDown(row.press);
    Frames(30);
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(button->gameObject()->localScale, Vec3(1, 1, 1));
  }
}

TEST_F(UIButton, TopMostTargetUnderThePointerTakesThePress) {
  struct Row {
    const char* name;
    // Receives an empty canvas, which is the first one made in the scene; the rows about several
    // canvases depend on that.
    std::function<void(GameObject* canvas, std::vector<std::string>* clicks)> build;
    std::vector<std::string> expected;
  };
  const Row rows[] = {
      {"later sibling is on top",
       [](GameObject* canvas, std::vector<std::string>* clicks) {
         MakeButton(canvas, "Under", {200, 200}, {}, clicks);
         // Moved 50 units, or 37.5 pixels, this one spans 232.5 to 382.5 and the one under it 195
         // to 345, so the press at x = 300 is inside both.
         MakeButton(canvas, "Over", {200, 200}, {50, 0}, clicks);
       },
       {"Over"}},
      {"a label on the button passes the press up",
       [](GameObject* canvas, std::vector<std::string>* clicks) {
         AnimatedButton* button = MakeButton(canvas, "Labelled", {200, 100}, {}, clicks);
         UIElement* label = MakeElement(button->gameObject(), "Label", {180, 80});
         // The text is what the press hits, but it has no button of its own, so the press goes to
         // the button above it in the hierarchy.
         label->gameObject()->AddComponent<Text>()->text = "PLAY";
       },
       {"Labelled"}},
      {"a backdrop drawn over it blocks it",
       [](GameObject* canvas, std::vector<std::string>* clicks) {
         MakeButton(canvas, "Map", {200, 100}, {}, clicks);
         UIElement* backdrop = MakeElement(canvas, "Backdrop", {});
         backdrop->Stretch();
         // The colour is fully transparent and still blocks: a hit goes by the element's box, not
         // by what can be seen.
         backdrop->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0};
       },
       {}},
      {"a backdrop that is no raycast target does not",
       [](GameObject* canvas, std::vector<std::string>* clicks) {
         MakeButton(canvas, "Map", {200, 100}, {}, clicks);
         UIElement* backdrop = MakeElement(canvas, "Backdrop", {});
         backdrop->Stretch();
         backdrop->gameObject()->AddComponent<Image>();
         backdrop->raycastTarget = false;
       },
       {"Map"}},
      {"a canvas of a higher order wins whatever the hierarchy",
       [](GameObject* canvas, std::vector<std::string>* clicks) {
         MakeButton(canvas, "Below", {200, 100}, {}, clicks);
         // Without the higher order the canvas made later would win, as the next row shows.
         canvas->GetComponent<Canvas>()->sortingOrder = 5;
         MakeButton(MakeCanvas("Later"), "Above?", {200, 100}, {}, clicks);
       },
       {"Below"}},
      {"of two canvases alike the later one is on top",
       [](GameObject* canvas, std::vector<std::string>* clicks) {
         MakeButton(canvas, "Earlier", {200, 100}, {}, clicks);
         MakeButton(MakeCanvas("Later"), "Later", {200, 100}, {}, clicks);
       },
       {"Later"}},
      {"a hidden canvas on top takes nothing",
       [](GameObject* canvas, std::vector<std::string>* clicks) {
         MakeButton(canvas, "Shown", {200, 100}, {}, clicks);
         GameObject* hidden = MakeCanvas("Hidden");
         MakeButton(hidden, "Hidden", {200, 100}, {}, clicks);
         hidden->SetActive(false);
       },
       {"Shown"}},
      {"a canvas nested in another is on top of it",
       [](GameObject* canvas, std::vector<std::string>* clicks) {
         GameObject* inner = GameObject::Create("Inner", canvas);
         inner->AddComponent<UIElement>()->Stretch();
         inner->AddComponent<Canvas>();
         MakeButton(inner, "Inner", {200, 100}, {}, clicks);
         // Made after the inner canvas, this sibling would be on top by plain order; the nested
         // Canvas component is what reverses that.
         MakeButton(canvas, "Outer", {200, 100}, {}, clicks);
       },
       {"Inner"}},
      {"a button inside a viewport that clips it takes the press",
       [](GameObject* canvas, std::vector<std::string>* clicks) {
         UIElement* viewport = MakeElement(canvas, "Viewport", {200, 200});
         viewport->clipsChildren = true;
         viewport->gameObject()->AddComponent<Image>();
         MakeButton(viewport->gameObject(), "Inside", {200, 100}, {}, clicks);
       },
       {"Inside"}},
      {"a button hanging out of a viewport that clips it takes no press there",
       [](GameObject* canvas, std::vector<std::string>* clicks) {
         UIElement* viewport = MakeElement(canvas, "Viewport", {200, 200}, {-300, 0});
         viewport->clipsChildren = true;
         viewport->gameObject()->AddComponent<Image>();
         // The two offsets cancel, so the button lies at the window's centre, under the press. Its
         // viewport is centred at 270 − 225 = 45 and reaches only to x = 120, so the part pressed
         // is clipped away.
         MakeButton(viewport->gameObject(), "Hanging", {200, 100}, {300, 0}, clicks);
       },
       {}},
      {"a canvas kept across screens is above the screen's own",
       [](GameObject* canvas, std::vector<std::string>* clicks) {
         // The kept canvas is made first and would lose a tie to the later one, so keeping it has
         // to be what lifts it.
         DontDestroyOnLoad(canvas);
         MakeButton(canvas, "Kept", {200, 100}, {}, clicks);
         MakeButton(MakeCanvas("Screen"), "Screen", {200, 100}, {}, clicks);
       },
       {"Kept"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    std::vector<std::string> clicks;
    row.build(MakeCanvas(), &clicks);
    Frame(0.25);
    backend->PointerDown({270 + 30, 480});
    // Enough frames for the delayed click to arrive, so an empty result means that no button took
    // the press.
    Frames(12);
    EXPECT_EQ(clicks, row.expected);
  }
}

// What the UI learns of an object on one press is kept for the next: each row changes the button
// after a first press that clicked, and the second press must see the change.
TEST_F(UIButton, ASecondPressSeesWhatChangedSinceTheFirst) {
  struct Row {
    const char* name;
    std::function<void(GameObject& button)> change;
    bool clicksAgain;
  };
  // In the row that moves the button, 200 units are 150 pixels: it then spans 345 to 495 and the
  // press at 270 misses. The last row needs a search past the disabled first picture to the new
  // one.
  const Row rows[] = {
      {"its picture destroyed", [](GameObject& b) { Destroy(b.GetComponent<Image>()); }, false},
      {"its picture switched off", [](GameObject& b) { b.GetComponent<Image>()->SetEnabled(false); }, false},
      {"its element switched off", [](GameObject& b) { b.GetComponent<UIElement>()->SetEnabled(false); }, false},
      {"no longer a raycast target", [](GameObject& b) { b.GetComponent<UIElement>()->raycastTarget = false; }, false},
      {"moved from under the pointer", [](GameObject& b) { b.localPosition = {200, 0, 0}; }, false},
      {"its first picture off, a second one added",
       [](GameObject& b) {
         b.GetComponent<Image>()->SetEnabled(false);
         b.AddComponent<Image>();
       },
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    std::vector<std::string> clicks;
    GameObject& button = *MakeButton(MakeCanvas(), "Play", {200, 100}, {}, &clicks)->gameObject();
    Frame(0.25);
    for (int press = 0; press < 2; ++press) {
      if (press == 1) {
        row.change(button);
        // Gives the change a frame of its own before the second press arrives.
        Frame(kStep);
      }
      backend->PointerDown({270, 480});
      Frame(kStep);
      backend->PointerUp({270, 480});
      Frames(12);
    }
    // Expecting one click in the other rows also proves that the first press worked, so a button
    // that never fires cannot pass.
    EXPECT_EQ(clicks.size(), row.clicksAgain ? 2u : 1u);
  }
}

// Components that look up the UI under a press in one update pass, in the order they were made:
// the board asks whether a dialog covers a press after the UI has taken it.
class PressLook : public Component {
 public:
  std::function<void()> onPress;
  void Update() override {
    // The handler is assigned only after the component exists, and calling an empty std::function
    // throws, hence the second test.
    if (Input::PointerDown() && onPress) onPress();
  }
};

// Within one frame's update pass, a look-up of the press sees what was made or hidden earlier in
// that pass, not what an earlier look-up found.
TEST_F(UIButton, ALaterLookInTheSamePassSeesUIChangedEarlierInIt) {
  struct Row {
    const char* name;
    bool dialogBefore;  // a dialog covers the press before the pass
    bool dialogAfter;   // and after the change made during it
  };
  const Row rows[] = {
      {"a dialog made over the press", false, true},
      {"the dialog under the press hidden", true, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    GameObject* canvas = MakeCanvas();
    UIElement* dialog = MakeElement(canvas, "Dialog", {300, 300});
    dialog->gameObject()->AddComponent<Image>();
    dialog->gameObject()->SetActive(row.dialogBefore);
    std::vector<bool> seen;
    // Records only whether some element lies under the point, which here can be nothing but the
    // dialog.
    const auto look = [&seen] { seen.push_back(EventSystem::RaycastTop({270, 480}).element != nullptr); };
    GameObject* lookers = GameObject::Create("Lookers");
    // The order of these three matters: look, change, look again. They update in the order they
    // were added, so the second look runs after the change within the same frame.
    lookers->AddComponent<PressLook>()->onPress = look;
    lookers->AddComponent<PressLook>()->onPress = [&] { dialog->gameObject()->SetActive(row.dialogAfter); };
    lookers->AddComponent<PressLook>()->onPress = look;
    Frame(kStep);
    backend->PointerDown({270, 480});
    Frame(kStep);
    // Exactly two entries are expected, so the frame before the press must not have triggered a
    // look.
    EXPECT_EQ(seen, (std::vector<bool>{row.dialogBefore, row.dialogAfter}));
  }
}

TEST_F(UIButton, ABareHolderGivenAPictureTakesTheNextPress) {
  std::vector<std::string> clicks;
  GameObject& button = *MakeButton(MakeCanvas(), "Play", {200, 100}, {}, &clicks)->gameObject();
  Destroy(button.GetComponent<Image>());
  Frame(0.25);
  backend->PointerDown({270, 480});
  Frame(kStep);
  backend->PointerUp({270, 480});
  Frames(12);
  EXPECT_TRUE(clicks.empty());

  // No frame runs between adding the picture and the press, so having found nothing to hit the
  // first time must not be remembered.
  button.AddComponent<Image>();
  backend->PointerDown({270, 480});
  Frame(kStep);
  backend->PointerUp({270, 480});
  Frames(12);
  EXPECT_EQ(clicks, std::vector<std::string>{"Play"});
}

// A 600 × 800 viewport at the centre of a 540 × 960 window (0.75 pixels per unit) over a 3000 unit
// tall content whose bottom edge is its anchor: it may sit from y = 0 (bottom shown) to −2200.
class UIScroll : public EngineFixture {
 protected:
  // Nests content in viewport in scroll frame. The content has no graphic, so the viewport's Image
  // is what a press on bare content hits. Anchor and pivot both sit on the bottom edge, which
  // makes y = 0 the position where the two bottoms meet; the other end is 800 − 3000 = −2200.
  void Build(ScrollView::Movement movement) {
    GameObject* root = MakeCanvas();
    UIElement* frame = MakeElement(root, "Scroll", {600, 800});
    scroll = frame->gameObject()->AddComponent<ScrollView>();
    UIElement* viewport = MakeElement(frame->gameObject(), "Viewport", {});
    viewport->Stretch();
    viewport->gameObject()->AddComponent<Image>();
    content = MakeElement(viewport->gameObject(), "Content", {600, 3000}, {}, {0.5f, 0});
    content->pivot = {0.5f, 0};
    scroll->viewport = viewport->gameObject();
    scroll->content = content->gameObject();
    scroll->movement = movement;
    Frame(0.25);
  }
  // Presses at the centre and moves `pixels` a frame for six frames, then lets go.
  void Fling(float pixels) {
    Vec2 at{270, 480};
    backend->PointerDown(at);
    Frame(kStep);
    // One move per frame gives the drag a steady pace: 60 pixels are 80 units a frame, or 480
    // units over the whole drag. Screen y grows downwards, so a positive value lowers the
    // content's y.
    for (int i = 0; i < 6; ++i) {
      at.y += pixels;
      backend->PointerMove(at);
      Frame(kStep);
    }
    backend->PointerUp(at);
    Frame(kStep);
  }
  [[nodiscard]] float contentY() const { return content->gameObject()->localPosition.y; }

  // Build sets both pointers, so it has to run again after each Restart before they are used.
  ScrollView* scroll = nullptr;
  UIElement* content = nullptr;
};

TEST_F(UIScroll, FlingComesToRestExactlyAtEitherEnd) {
  struct Row {
    const char* name;
    ScrollView::Movement movement;
    float pixelsPerFrame;  // down the screen pulls the content down, towards its top
    float limit;
    float normalized;
  };
  const Row rows[] = {
      {"elastic, towards the top", ScrollView::Movement::ELASTIC, 60, -2200, 1},
      {"elastic, towards the bottom", ScrollView::Movement::ELASTIC, -60, 0, 0},
      {"clamped, towards the top", ScrollView::Movement::CLAMPED, 60, -2200, 1},
      {"clamped, towards the bottom", ScrollView::Movement::CLAMPED, -60, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Restart();
    Build(row.movement);
    // Halfway between 0 at the bottom and 1 at the top is −2200 / 2 = −1100. The drag covers at
    // most 480 of the 1100 units to either end, so the glide has to do the rest.
    scroll->SetNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(contentY(), -1100);

    Fling(row.pixelsPerFrame);
    float beyond = 0;
    for (int i = 0; i < 3 * 64; ++i) {
      Frame(kStep);
      // Keeps the largest overshoot, measured outwards from the end being tested: at the top, y =
      // −2250 gives −2200 + 2250 = 50. It is sampled each frame because the content has sprung
      // back by the time the loop ends.
      beyond = std::max(beyond, row.limit < 0 ? row.limit - contentY() : contentY() - row.limit);
    }
    if (row.movement == ScrollView::Movement::CLAMPED) {
      EXPECT_LE(beyond, 1e-3f);
    }
    else EXPECT_GT(beyond, 1);  // the fling carries it past the end before it springs back
    EXPECT_NEAR(contentY(), row.limit, 1e-3f);
    EXPECT_NEAR(scroll->normalizedPosition(), row.normalized, 1e-6f);
    EXPECT_EQ(scroll->velocity(), 0);
  }
}

TEST_F(UIScroll, GlideDecaysByTheRateEachSecondAndADragIsNoClick) {
  Build(ScrollView::Movement::ELASTIC);
  scroll->SetNormalizedPosition(0.5f);
  std::vector<std::string> clicks;
  // Centred on the content, the button is 1500 units above the content's bottom, which lies 1100
  // below the viewport's bottom, itself 400 below the centre: 1500 − 1100 − 400 = 0, exactly under
  // the press.
  MakeButton(content->gameObject(), "Level", {200, 200}, {}, &clicks);  // under the press

  Fling(-8);  // 64 units over six frames, slow enough to stop well inside the limits
  Frame(kStep);
  float speed = scroll->velocity();
  // Makes sure there is a real glide to measure before its decay is checked.
  ASSERT_GT(speed, 100);
  float previousY = contentY(), previousStep = 1e9f;
  // Sixty-four steps make exactly one second, the period of the decay rate. Each step must be
  // strictly shorter than the last, so the glide may not stop within it; the huge starting value
  // lets the first step pass.
  for (int i = 0; i < 64; ++i) {
    Frame(kStep);
    float step = contentY() - previousY;
    EXPECT_GE(step, 0);
    EXPECT_LT(step, previousStep);
    previousStep = step;
    previousY = contentY();
  }
  EXPECT_NEAR(scroll->velocity(), speed * 0.135f, speed * 0.135f * 0.01f);
  Frames(5 * 64);
  // Decay by a factor alone would only approach zero, so the scroll view has to cut a very slow
  // glide to exactly 0.
  EXPECT_EQ(scroll->velocity(), 0);
  EXPECT_GT(contentY(), -2200);
  EXPECT_LT(contentY(), 0);
  // The press landed on the button, and a quick press and release would have clicked. The drag's
  // six moves end 0.09375 s after the press, before the click is due, and must cancel it.
  EXPECT_TRUE(clicks.empty());

  // What the content draws is cut to the viewport.
  Rect view = scroll->viewport->GetComponent<UIElement>()->ScreenRect();
  // Counted so that the loop cannot pass by finding no clipped command. Build does not set
  // clipsChildren itself, so the clip has to come from the viewport's role in the scroll view.
  int clipped = 0;
  for (const DrawCommand& command : DrawNow())
    if (command.clip) {
      ++clipped;
      ExpectRect(*command.clip, view);
    }
  EXPECT_EQ(clipped, 1);  // the level button; the viewport's own image is not cut
}

}  // namespace
