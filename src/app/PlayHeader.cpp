#include "app/PlayHeader.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/PlayPopups.h"
#include "app/WideLayout.h"
#include "board/Board.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "screens/PlayScreenPort.h"
#include "screens/Popup.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"
#include "screens/UITarget.h"
#include "screens/UITop.h"

using namespace engine;

namespace {

constexpr const char* kTargetPopup = "Prefabs/PlayScene/Popups/TargetPopup";
constexpr const char* kGrey = "sprites/ui_star_grey.svg";

// Sizes that follow their element's size: a font or a square side as a share of it, set again
// whenever the element's rectangle changes (a turn of the phone reshapes the band).
class FollowSize : public Component {
 public:
  struct Font {
    Ref<Text> text;
    float share = 0;  // of the element's height
  };
  struct Side {
    Ref<GameObject> square;
    float share = 0;
  };
  std::vector<Font> fonts;
  std::vector<Side> sides;
  // Target icons are as large as the panel's height allows, and no wider than a slot.
  bool targetIcons = false;
  // The header's lettering follows its height while it has the width for it: a tall phone's
  // deep band would otherwise run the level into the score.
  static constexpr float kHeaderShape = 0.19f;  // height over width at the design's proportions

  void LateUpdate() override {
    const auto* element = gameObject()->GetComponent<UIElement>();
    if (!element) return;
    const Vec2 size = element->RectSize();
    if (size == sizedFor_) return;
    sizedFor_ = size;
    const float height = targetIcons ? std::min(size.y, size.x / 4 * 0.5f / 0.62f) : std::min(size.y, size.x * kHeaderShape);
    for (const Font& font : fonts)
      if (font.text) font.text->fontSize = height * font.share;
    for (const Side& side : sides)
      if (side.square) side.square->GetComponent<UIElement>()->size = Vec2{1, 1} * (height * side.share);
  }

 private:
  Vec2 sizedFor_{-1, -1};
};

// A square element of `side` reference units centred on the fraction `at` of its parent.
GameObject* Square(const std::string& name, GameObject* parent, Vec2 at, float side) {
  GameObject* object = GameObject::Create(name, parent);
  auto* element = object->AddComponent<UIElement>();
  element->SetAnchor(at);
  element->size = {side, side};
  return object;
}

void BuildHeader(PlayScreenPort& screen, GameObject* header) {
  AddPicture(header, "sprites/ui_header.svg", false);
  auto* sizes = header->AddComponent<FollowSize>();
  // Fonts and sides as shares of the header's height, set by FollowSize.
  const float h = 1;
  auto follow = [sizes](Text* text) {
    sizes->fonts.push_back({Ref<Text>(text), text->fontSize});
    return text;
  };
  auto* top = header->AddComponent<UITop>();

  GameObject* movesBox = PopupArea("Moves", header, {0.02f, 0.12f}, {0.24f, 0.92f});
  // The box keeps its proportions; the band around it may stretch with the window.
  AddPicture(movesBox, "sprites/ui_header_box.svg");
  follow(AddLabel(PopupArea("Moves Caption", movesBox, {0, 0.62f}, {1, 1}), "Moves", h * 0.16f, "#ffe9c7", "#4a230c"));
  GameObject* moves = PopupArea("Moves Text", movesBox, {0, 0}, {1, 0.66f});
  follow(AddLabel(moves, "0", h * 0.36f, "#ffffff", "#8c2d55"))->outlineColor = Color::Hex("#b8437a");

  GameObject* levelBox = PopupArea("Level", header, {0.27f, 0.56f}, {0.52f, 0.94f});
  follow(AddLabel(PopupArea("Level Caption", levelBox, {0, 0}, {0.62f, 1}), "Level", h * 0.17f, "#ffe9c7", "#4a230c"))
      ->alignment = TextAlign::RIGHT;
  GameObject* level = PopupArea("Level Text", levelBox, {0.66f, 0}, {1, 1});
  follow(AddLabel(level, "0", h * 0.2f, "#ffffff", "#4a230c"))->alignment = TextAlign::LEFT;

  GameObject* scoreBox = PopupArea("Score", header, {0.54f, 0.56f}, {0.97f, 0.94f});
  follow(AddLabel(PopupArea("Score Caption", scoreBox, {0, 0}, {0.42f, 1}), "Score", h * 0.17f, "#ffe9c7", "#4a230c"))
      ->alignment = TextAlign::RIGHT;
  GameObject* score = PopupArea("Score Text", scoreBox, {0.46f, 0}, {1, 1});
  follow(AddLabel(score, "0", h * 0.2f, "#ffffff", "#4a230c"))->alignment = TextAlign::LEFT;

  GameObject* bar = PopupArea("Progress", header, {0.29f, 0.16f}, {0.93f, 0.44f});
  AddPicture(bar, "sprites/ui_progress_frame.svg", false);
  GameObject* fill = PopupArea("Progress Fill", bar, {0.01f, 0.1f}, {0.99f, 0.9f});
  Image* fillImage = AddPicture(fill, "sprites/ui_progress_fill.svg", false);
  fillImage->fillMethod = FillMethod::HORIZONTAL;
  fillImage->fillAmount = 0;

  const float starSide = h * 0.36f;
  top->levelText = level;
  top->scoreText = score;
  top->movesText = moves;
  top->progess = fill;
  GameObject* stars[3];
  const float stops[3] = {top->progress1, top->progress2, top->progress3};
  for (int k = 0; k < 3; ++k) {
    stars[k] = Square("Progress Star " + std::to_string(k + 1), fill, {stops[k], 0.5f}, starSide);
    AddPicture(stars[k], kGrey);
    sizes->sides.push_back({Ref<GameObject>(stars[k]), starSide});
  }
  top->progressStar1 = stars[0];
  top->progressStar2 = stars[1];
  top->progressStar3 = stars[2];
  screen.UITop = Ref<UITop>(top);
}

void BuildTargetPanel(PlayScreenPort& screen, GameObject* panel) {
  AddPicture(panel, "sprites/ui_panel.svg", false);
  auto* sizes = panel->AddComponent<FollowSize>();
  sizes->targetIcons = true;
  auto* targets = panel->AddComponent<UITarget>();
  // Shares of the panel's height, or of the height a quarter of its width allows.
  const float side = 0.62f;
  GameObject* icons[4];
  for (int k = 0; k < 4; ++k) {
    const float left = 0.03f + 0.235f * static_cast<float>(k);
    GameObject* slot = PopupArea("Target " + std::to_string(k + 1), panel, {left, 0.08f}, {left + 0.235f, 0.92f});
    icons[k] = Square("Target Icon", slot, {0.34f, 0.5f}, side);
    AddPicture(icons[k], "");
    GameObject* amount = PopupArea("Target Amount", slot, {0.6f, 0.1f}, {1, 0.9f});
    Text* amountText = AddLabel(amount, "0", side * 0.62f, "#7a3f1d", "#fff4e0");
    amountText->alignment = TextAlign::LEFT;
    GameObject* tick = Square("Target Tick", slot, {0.78f, 0.5f}, side * 0.8f);
    sizes->fonts.push_back({Ref<Text>(amountText), side * 0.62f});
    sizes->sides.push_back({Ref<GameObject>(icons[k]), side});
    sizes->sides.push_back({Ref<GameObject>(tick), side * 0.8f});
    AddPicture(tick, "sprites/ui_tick.svg");
    tick->SetActive(false);
    GameObject** fields[3][4] = {
        {&targets->target1, &targets->target2, &targets->target3, &targets->target4},
        {&targets->target1Amount, &targets->target2Amount, &targets->target3Amount, &targets->target4Amount},
        {&targets->target1Tick, &targets->target2Tick, &targets->target3Tick, &targets->target4Tick}};
    *fields[0][k] = icons[k];
    *fields[1][k] = amount;
    *fields[2][k] = tick;
  }
  screen.target1 = Ref<GameObject>(icons[0]);
  screen.target2 = Ref<GameObject>(icons[1]);
  screen.target3 = Ref<GameObject>(icons[2]);
  screen.target4 = Ref<GameObject>(icons[3]);
  screen.UITarget = Ref<UITarget>(targets);
}

GameObject* BuildTargetPopup(GameObject* parent) {
  auto* popup = CreatePopup<Popup>(parent, {600, 360});
  GameObject* panel = popup->panel.Get();
  PopupTitle(panel, "Target", 58);
  const LevelLoader* level = LevelLoader::instance;
  PopupLabel("Target Text", panel, level ? level->targetText : "", 34, {0.08f, 0.12f}, {0.92f, 0.62f});
  return popup->gameObject();
}

}  // namespace

GameObject* BuildPlayHeader(Board& board, PlayScreenPort& screen, const Camera& camera, int rows,
                            const WideLayout* wide) {
  GameObject* canvasObject = GameObject::Create("Canvas");  // where popup openers look
  canvasObject->AddComponent<Canvas>();
  GameObject* area = PopupArea("Header Band", canvasObject, {0, 0.8f}, {1, 1});
  GameObject* header = PopupArea("Header", area, {0, 0.47f}, {1, 1});
  GameObject* panel = PopupArea("Target Panel", area, {0.06f, 0.03f}, {0.94f, 0.47f});
  BuildHeader(screen, header);
  BuildTargetPanel(screen, panel);
  LayOutPlayHeader(*area, board, camera, rows, wide);

  GameObject* opener = GameObject::Create("Target Popup Opener", canvasObject);
  auto* targetPopup = opener->AddComponent<PopupOpener>();
  targetPopup->popupPrefab = kTargetPopup;
  targetPopup->parent = Ref<GameObject>(canvasObject);
  screen.targetPopup = Ref<PopupOpener>(targetPopup);
  return area;
}

void LayOutPlayHeader(GameObject& area, const Board& board, const Camera& camera, int rows, const WideLayout* wide) {
  const Canvas* canvas = area.GetComponent<UIElement>()->canvas();
  GameObject* header = area.FindChild("Header");
  GameObject* panel = area.FindChild("Target Panel");
  if (!canvas || !header || !panel) return;
  const Vec2 canvasSize = canvas->Size();
  // The grid is centred on the board object, so its top edge is half its height above it.
  const float gridTop = board.gameObject()->position().y + static_cast<float>(rows) * Board::NodeSize() / 2;
  const float screenTop = camera.gameObject()->position().y + camera.orthographicSize;
  const float band =
      wide ? wide->band : std::clamp((screenTop - gridTop) / (2 * camera.orthographicSize), 0.05f, 0.5f);
  auto* areaElement = area.GetComponent<UIElement>();
  areaElement->anchorMin = {0, 1 - band};
  areaElement->anchorMax = {1, 1};
  const Vec2 areaSize{canvasSize.x, canvasSize.y * band};

  // A wide, low band (a landscape window) puts the panel beside the header, else below it.
  const bool sideBySide = areaSize.x > areaSize.y * 5;
  auto place = [](GameObject* object, Vec2 min, Vec2 max) {
    auto* element = object->GetComponent<UIElement>();
    element->anchorMin = min;
    element->anchorMax = max;
  };
  if (sideBySide) {
    place(header, {0.01f, 0.04f}, {0.56f, 0.98f});
    place(panel, {0.57f, 0.06f}, {0.99f, 0.96f});
  } else {
    place(header, {0, 0.47f}, {1, 1});
    place(panel, {0.06f, 0.03f}, {0.94f, 0.47f});
  }
  // What sizes itself by the band does so now, not a frame late.
  for (GameObject* part : {header, panel})
    if (auto* sizes = part->GetComponent<FollowSize>()) sizes->LateUpdate();
}

void RegisterPlayPopups() {
  Engine::Get().RegisterTemplate(kTargetPopup, BuildTargetPopup);
  RegisterResultPopups();
}
