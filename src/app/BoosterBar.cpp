/*
 * Builds the row of five booster buttons under a canvas and fits it into whatever room the grid
 * leaves. BuildBoosterBar runs once: it finds or makes the canvas, hangs a tray with the Booster
 * component on it, lets BuildSlot fill one slot per entry of kKinds, and ends by calling
 * LayOutBoosterBar. That second step can be repeated alone whenever the camera changes, because it
 * creates nothing and only moves, sizes and scales what is there. Place does the measuring when no
 * WideLayout dictates the spot. The two steps meet through Booster::instance and through the
 * slots' names, so the tray and its slots must exist before a layout.
 */
#include "app/BoosterBar.h"

#include <algorithm>
#include <string>

#include "app/WideLayout.h"
#include "board/Board.h"
#include "screens/Booster.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/UI.h"
#include "screens/BottomRoom.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"

using namespace engine;

namespace {

// Below the bottom row the collectible boxes hang; the bar keeps clear of them.
constexpr float kBoxRoom = 0.5f;
constexpr float kLargestButton = kLargestBooster;
constexpr float kPitch = kBoosterPitch;
// The settings button's corner at the window's foot, right (its side and margins).
constexpr float kCornerRoom = 76;
constexpr float kThumb = kBoosterThumb;

// The word is more than a label: BuildSlot names the slot's objects from it and LayOutBoosterBar
// finds the slot again by it, so the five words must differ from each other.
struct Kind {
  BOOSTER_TYPE type;
  const char* word;
  const char* icon;
  const char* popup;
  void (Booster::*click)();
};

// The order here is the order on screen: left to right in a row, top to bottom in a column, and
// the first three down the left when the column is folded.
const Kind kKinds[5] = {
    {BOOSTER_TYPE::SINGLE_BREAKER, "Single", "sprites/ui_booster_single.svg",
     "Prefabs/PlayScene/Popups/SingleBoosterPopup", &Booster::SingleBoosterClick},
    {BOOSTER_TYPE::ROW_BREAKER, "Row", "sprites/ui_booster_row.svg", "Prefabs/PlayScene/Popups/RowBoosterPopup",
     &Booster::RowBoosterClick},
    {BOOSTER_TYPE::COLUMN_BREAKER, "Column", "sprites/ui_booster_column.svg",
     "Prefabs/PlayScene/Popups/ColumnBoosterPopup", &Booster::ColumnBoosterClick},
    {BOOSTER_TYPE::RAINBOW_BREAKER, "Rainbow", "sprites/ui_booster_rainbow.svg",
     "Prefabs/PlayScene/Popups/RainbowBoosterPopup", &Booster::RainbowBoosterClick},
    {BOOSTER_TYPE::OVEN_BREAKER, "Oven", "sprites/ui_booster_oven.svg", "Prefabs/PlayScene/Popups/OvenBoosterPopup",
     &Booster::OvenBoosterClick},
};

GameObject* Element(const std::string& name, GameObject* parent, Vec2 at, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  auto* element = object->AddComponent<UIElement>();
  element->size = size;
  object->localPosition = {at.x, at.y, 0};
  return object;
}

// A point of the world in the canvas's units (from its centre, y up).
Vec2 OnCanvas(const Canvas& canvas, const Camera& camera, Vec3 world) {
  return canvas.ScreenToCanvas(camera.WorldToScreenPoint(world));
}

// The side is that of one button, not of the bar; LayOutBoosterBar derives the bar's length and
// depth from it.
struct Placement {
  Vec2 centre;
  float side = 0;
  bool upright = false;  // buttons stacked top to bottom rather than left to right
  bool twoColumns = false;  // upright in two columns, three and two
};

// Under the grid while that leaves the larger buttons, else down the room left of it.
Placement Place(const Board& board, const Camera& camera, const Canvas& canvas, int rows, int columns) {
  const Vec2 size = canvas.Size();
  // The window's foot, above the strip a banner may take there.
  const float foot = -size.y / 2 + BottomRoom::Under(*canvas.gameObject());
  // The board's position is taken as the middle of the grid, so the edges lie half the rows and
  // half the columns away from it.
  const Vec3 middle = board.gameObject()->position();
  const float halfWidth = static_cast<float>(columns) * Board::NodeSize() / 2;
  const float halfHeight = static_cast<float>(rows) * Board::NodeSize() / 2;
  const Vec2 gridMiddle = OnCanvas(canvas, camera, middle);
  const Vec2 belowBoxes = OnCanvas(canvas, camera, middle + Vec3(0, -halfHeight - kBoxRoom, 0));
  const Vec2 gridTopLeft = OnCanvas(canvas, camera, middle + Vec3(-halfWidth, halfHeight, 0));

  const float bandHeight = belowBoxes.y - foot;
  // The smallest of three limits wins: four fifths of the band's height, the window's width shared
  // by five pitches and a margin, and the largest button allowed. The margin of 0.4 is a little
  // more than the 0.3 the tray is drawn with, so the tray stays inside the window.
  float under = std::min({bandHeight * 0.8f, size.x / (5 * kPitch + 0.4f), kLargestButton});
  Vec2 underAt{gridMiddle.x, belowBoxes.y - bandHeight / 2};
  // A band too low to leave the settings corner free under the bar moves the bar out of it.
  if (underAt.y - under * 0.61f < foot + kCornerRoom) {
    // Shrinking and shifting work together. In a window 400 wide the bar gets at most 324, and
    // centred at -38 it spans -200 to 124, which leaves the 76 of the corner free on the right.
    under = std::min(under, (size.x - kCornerRoom) / (5 * kPitch + 0.4f));
    underAt.x = std::min(underAt.x, -kCornerRoom / 2);
  }

  // Left of the grid, below the header band that the header leaves above the grid's top.
  const float roomWidth = gridTopLeft.x + size.x / 2;
  // A grid that reaches past the window's top would otherwise count room that cannot be seen.
  const float roomTop = std::min(gridTopLeft.y, size.y / 2);
  const float roomHeight = roomTop - foot;
  const Vec2 besideAt{gridTopLeft.x - roomWidth / 2, roomTop - roomHeight / 2};
  const float beside = std::min({roomWidth * 0.7f, roomHeight / (5 * kPitch + 0.6f), kLargestButton});
  // A column too short for thumb-sized buttons (a banner under a wide window) folds in two.
  const float twoBeside = std::min({roomWidth * 0.85f / (kPitch + 1.22f), roomHeight / (3 * kPitch + 0.6f), kLargestButton});
  // The thumb's size is a share of the window's shorter side, so it stays the same when the window
  // is turned.
  const float thumb = kThumb * std::min(size.x, size.y);
  // Folding needs both conditions: the single column is too small for a thumb, and two columns
  // really give larger buttons.
  const bool fold = beside < thumb && twoBeside > beside;
  const float upright = fold ? twoBeside : beside;

  // The side column must beat the row by more than 15 percent: against a row of 60 it needs over
  // 69. Near ties therefore stay under the grid.
  if (upright > under * 1.15f) return {besideAt, upright, true, fold};
  return {underAt, under, false};
}

// A slot is built at this side and scaled to the side the layout gives it.
constexpr float kDesignSide = 100;

// Everything is built at kDesignSide around the slot's centre, and only the slot itself is placed
// and scaled later. The lock and the button are siblings, so either can be shown without the
// other.
void BuildSlot(Booster& bar, GameObject* tray, const Kind& kind, GameObject* canvasObject) {
  const float side = kDesignSide;
  GameObject* slot = Element(std::string(kind.word) + " Slot", tray, {0, 0}, {side, side});

  GameObject* lock = Element(std::string(kind.word) + " Lock", slot, {0, 0}, {side, side});
  AddPicture(lock, "sprites/ui_booster_locked.svg");
  AddPicture(Element("Padlock", lock, {0, side * 0.02f}, {side * 0.42f, side * 0.5f}), "sprites/ui_lock.svg");

  GameObject* button = Element(std::string(kind.word) + " Booster", slot, {0, 0}, {side, side});
  AddPicture(button, "sprites/ui_booster_button.svg");
  auto* press = button->AddComponent<AnimatedButton>();
  // The press handler outlives this call, so it copies a Ref and the member pointer instead of
  // keeping references to the arguments. A press that finds the Booster gone does nothing.
  Ref<Booster> handle(&bar);
  auto click = kind.click;
  press->onClick.push_back([handle, click] {
    if (Booster* b = handle.Get()) (b->*click)();
  });
  GameObject* armed = Element(std::string(kind.word) + " Active", button, {0, 0}, {side * 1.1f, side * 1.1f});
  AddPicture(armed, "sprites/ui_booster_armed.svg");
  armed->SetActive(false);
  AddPicture(Element(std::string(kind.word) + " Icon", button, {0, side * 0.03f}, {side * 0.6f, side * 0.6f}),
             kind.icon);
  GameObject* badge = Element(std::string(kind.word) + " Badge", button, {side * 0.32f, -side * 0.3f},
                              {side * 0.42f, side * 0.42f});
  AddPicture(badge, "sprites/ui_badge.svg");
  GameObject* amount = GameObject::Create(std::string(kind.word) + " Amount", badge);
  amount->AddComponent<UIElement>()->Stretch();
  auto* label = amount->AddComponent<Text>();
  label->text = "0";
  label->fontSize = side * 0.25f;
  label->color = Color::Hex("#ffffff");
  label->shadowColor = Color::Hex("#6e0d18");

  // The opener hangs on the canvas rather than in the slot, so the slot's scale does not reach it.
  GameObject* opener = GameObject::Create(std::string(kind.word) + " Booster Popup Opener", canvasObject);
  auto* popup = opener->AddComponent<PopupOpener>();
  popup->popupPrefab = kind.popup;
  popup->parent = Ref<GameObject>(canvasObject);

  // Gathers the addresses of the five Booster members that belong to this kind, so that the
  // assignments after the switch are written once for all kinds.
  struct Fields {
    Ref<GameObject>* button;
    Ref<GameObject>* active;
    Ref<GameObject>* lock;
    Ref<GameObject>* amount;
    Ref<PopupOpener>* popup;
  };
  Fields fields{};
  switch (kind.type) {
    case BOOSTER_TYPE::SINGLE_BREAKER:
      fields = {&bar.singleBooster, &bar.singleActive, &bar.singleLock, &bar.singleAmount, &bar.singleBoosterPopup};
      break;
    case BOOSTER_TYPE::ROW_BREAKER:
      fields = {&bar.rowBooster, &bar.rowActive, &bar.rowLock, &bar.rowAmount, &bar.rowBoosterPopup};
      break;
    case BOOSTER_TYPE::COLUMN_BREAKER:
      fields = {&bar.columnBooster, &bar.columnActive, &bar.columnLock, &bar.columnAmount, &bar.columnBoosterPopup};
      break;
    case BOOSTER_TYPE::RAINBOW_BREAKER:
      fields = {&bar.rainbowBooster, &bar.rainbowActive, &bar.rainbowLock, &bar.rainbowAmount,
                &bar.rainbowBoosterPopup};
      break;
    // This branch serves the oven and also any type without a case of its own; a new kind needs
    // its own case, or it would overwrite the oven's handles.
    default:
      fields = {&bar.ovenBooster, &bar.ovenActive, &bar.ovenLock, &bar.ovenAmount, &bar.ovenBoosterPopup};
      break;
  }
  *fields.button = Ref<GameObject>(button);
  *fields.active = Ref<GameObject>(armed);
  *fields.lock = Ref<GameObject>(lock);
  *fields.amount = Ref<GameObject>(amount);
  *fields.popup = Ref<PopupOpener>(popup);
}

}  // namespace

void BuildBoosterBar(Board& board, const Camera& camera, int rows, int columns, const WideLayout* wide) {
  GameObject* canvasObject = Engine::Get().Find("Canvas");
  if (!canvasObject) {
    canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
  }
  // The size stays zero until the layout at the end of this function sets it.
  GameObject* tray = Element("Booster Bar", canvasObject, {0, 0}, {0, 0});
  tray->AddComponent<Image>();
  auto* bar = tray->AddComponent<Booster>();
  bar->board = Ref<Board>(&board);
  for (const Kind& kind : kKinds) BuildSlot(*bar, tray, kind, canvasObject);
  LayOutBoosterBar(board, camera, rows, columns, wide);
}

void LayOutBoosterBar(const Board& board, const Camera& camera, int rows, int columns, const WideLayout* wide) {
  // The bar is looked up rather than passed in, so a call made when there is no bar or no canvas
  // returns without effect.
  Booster* bar = Booster::instance;
  GameObject* tray = bar ? bar->gameObject() : nullptr;
  const Canvas* canvas = tray ? tray->GetComponent<UIElement>()->canvas() : nullptr;
  if (!canvas) return;
  const Placement place = wide ? Placement{wide->barCentre, wide->buttonSide, true, wide->twoColumns}
                               : Place(board, camera, *canvas, rows, columns);
  // A folded bar is three rows long instead of five. The depth holds one button with its margin,
  // 1.22 sides, plus one more pitch for the second column.
  const float length = place.side * ((place.twoColumns ? 3 : 5) * kPitch + 0.3f);
  const float depth = place.side * (place.twoColumns ? kPitch + 1.22f : 1.22f);
  tray->localPosition = {place.centre.x, place.centre.y, 0};
  tray->GetComponent<UIElement>()->size = place.upright ? Vec2{depth, length} : Vec2{length, depth};
  tray->GetComponent<Image>()->sprite = place.upright ? "sprites/ui_booster_bar_tall.svg" : "sprites/ui_booster_bar.svg";
  for (int k = 0; k < 5; ++k) {
    GameObject* slot = tray->FindChild(std::string(kKinds[k].word) + " Slot");
    if (!slot) continue;
    // Counts from the middle slot: k of 0 to 4 gives -2 to 2 pitches. The upright case negates it
    // because y points up and the first button belongs on top.
    const float offset = (static_cast<float>(k) - 2) * place.side * kPitch;
    Vec2 at = place.upright ? Vec2{0, -offset} : Vec2{offset, 0};
    if (place.twoColumns) {
      // Three down the left, the other two between them on the right.
      const float row = k < 3 ? static_cast<float>(k) - 1 : static_cast<float>(k - 3) - 0.5f;
      // The first three slots get rows -1, 0 and 1, the last two -0.5 and 0.5, so the fourth
      // button sits halfway between the heights of the first and second.
      at = {(k < 3 ? -0.5f : 0.5f) * place.side * kPitch, -row * place.side * kPitch};
    }
    slot->localPosition = {at.x, at.y, 0};
    // A side of 50 gives a scale of 0.5, which shrinks the icon, badge and label along with the
    // button.
    const float scale = place.side / kDesignSide;
    slot->localScale = {scale, scale, 1};
  }
}
