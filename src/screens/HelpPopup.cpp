#include "screens/HelpPopup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "audio/AudioManager.h"
#include "board/Board.h"
#include "engine/Canvas.h"
#include "engine/EventSystem.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/UIElement.h"
#include "match/TutorialGates.h"
#include "screens/BottomRoom.h"
#include "screens/Help.h"
#include "screens/Popup.h"

using engine::GameObject;

namespace {

constexpr float kArrowSide = 0.62f;     // of a cell
constexpr float kArrowTravel = 0.42f;   // of a cell, the arrow's dip towards the other open cell
constexpr double kArrowRun = 1.5;       // seconds per dip
constexpr float kButtonsShare = 0.44f;  // of the panel's width, the most a button may take
constexpr int kLastArrowLevel = 5;      // later levels keep the arrow still
constexpr float kPanelGap = 16;         // reference units between the panel and what it avoids

struct Box {
  float left = 0, bottom = 0, right = 0, top = 0;
  [[nodiscard]] bool Empty() const { return right <= left || top <= bottom; }
};

// A world rectangle in the canvas's units (from the window's centre, y up).
Box CanvasBox(const engine::Canvas& canvas, engine::Vec3 worldMin, engine::Vec3 worldMax) {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return {};
  const engine::Vec2 a = canvas.ScreenToCanvas(camera->WorldToScreenPoint(worldMin));
  const engine::Vec2 b = canvas.ScreenToCanvas(camera->WorldToScreenPoint(worldMax));
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// The cell's square in the world.
void CellCorners(Board& board, int cell, engine::Vec3& lo, engine::Vec3& hi) {
  const int i = cell / board.columns();
  const int j = cell % board.columns();
  const engine::Vec3 at = board.gameObject()->TransformPoint(board.NodeLocalPosition(i, j));
  const float half = Board::NodeSize() / 2;
  lo = {at.x - half, at.y - half, 0};
  hi = {at.x + half, at.y + half, 0};
}

void Place(engine::GameObject* object, const Box& box) {
  if (!object) return;
  const bool shown = !box.Empty();
  if (object->activeSelf() != shown) object->SetActive(shown);
  if (!shown) return;
  auto* element = object->GetComponent<engine::UIElement>();
  if (!element) return;
  element->SetAnchor({0.5f, 0.5f});
  element->pivot = {0.5f, 0.5f};
  element->size = {box.right - box.left, box.top - box.bottom};
  object->localPosition = {(box.left + box.right) / 2, (box.bottom + box.top) / 2, 0};
}

void ClickSound() {
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

bool IsUnder(const engine::GameObject* object, const engine::GameObject* root) {
  for (; object; object = object->parent())
    if (object == root) return true;
  return false;
}

}  // namespace

void HelpPopup::Begin(int level, int step) {
  level_ = level;
  step_ = step;
  const std::vector<TutorialStep>& script = TutorialScript(level);
  if (step >= 1 && step <= static_cast<int>(script.size())) kind_ = script[static_cast<std::size_t>(step - 1)].kind;
  if (engine::GameObject* pointer = arrow.Get()) {
    pointer->SetActive(kind_ == TutorialStepKind::GATE);
    // The dip is a share of a cell, so it follows the board's size through a turn of the phone.
    const engine::Ref<HelpPopup> self(this);
    if (kind_ == TutorialStepKind::GATE && level >= 1 && level <= kLastArrowLevel)
      engine::Tweens::ValueTo(pointer, 0, 1, {.time = kArrowRun, .ease = engine::Ease::LINEAR, .loop = engine::LoopType::LOOP},
                              [self](float dip) {
                                if (self) self->dip_ = dip;
                              });
  }
  LateUpdate();
}

void HelpPopup::BeginPointer(engine::GameObject* on) {
  kind_ = TutorialStepKind::POINT;
  target = engine::Ref<engine::GameObject>(on);
  LateUpdate();
}

bool HelpPopup::Over(const engine::Ref<engine::GameObject>& part, engine::Vec2 screen) {
  if (!part || !part->activeInHierarchy()) return false;
  const auto* element = part->GetComponent<engine::UIElement>();
  if (!element) return false;
  const engine::Rect r = element->ScreenRect();
  return screen.x >= r.x && screen.x <= r.x + r.w && screen.y >= r.y && screen.y <= r.y + r.h;
}

HelpPopup::Part HelpPopup::PartAt(engine::Vec2 screen) const {
  // Only what this step draws on top takes the press: the open cells let it through to the board.
  const engine::UIHit hit = engine::EventSystem::RaycastTop(screen);
  if (!hit.element || !IsUnder(hit.element->gameObject(), gameObject())) return Part::NONE;
  if (Over(nextButton, screen)) return Part::NEXT;
  if (Over(skipButton, screen)) return Part::SKIP;
  return Part::MASK;
}

void HelpPopup::HandlePointer() {
  const engine::Vec2 at = engine::Input::PointerPosition();
  if (engine::Input::PointerDown()) {
    pressed_ = PartAt(at);
    switch (pressed_) {
      case Part::NEXT: NextButtonDown(); break;
      case Part::SKIP: SkipButtonDown(); break;
      case Part::MASK: MaskDown(); break;
      case Part::NONE: break;
    }
  }
  if (engine::Input::PointerUp()) {
    // A button acts only when the finger lifts on it; sliding off cancels it.
    const Part pressed = std::exchange(pressed_, Part::NONE);
    const Part released = PartAt(at);
    if (pressed == Part::NEXT && released == Part::NEXT)
      NextButtonUp();
    else if (pressed == Part::SKIP && released == Part::SKIP)
      SkipButtonUp();
    else
      MaskUp();
  }
}

void HelpPopup::NextButtonDown() { Help::SwallowTouch(true); }
void HelpPopup::SkipButtonDown() { Help::SwallowTouch(true); }
void HelpPopup::MaskDown() { Help::SwallowTouch(true); }
void HelpPopup::MaskUp() { Help::SwallowTouch(false); }

void HelpPopup::NextButtonUp() {
  Help::SwallowTouch(false);
  ClickSound();
  Help* help = Help::instance;
  if (!help || help->step != step_) return;
  if (kind_ == TutorialStepKind::OPEN)
    help->SelfDisactive();
  else if (kind_ == TutorialStepKind::COVER)
    help->Show();
}

void HelpPopup::SkipButtonUp() {
  Help::SwallowTouch(false);
  ClickSound();
  if (Help* help = Help::instance) {
    help->step = 0;
    help->SelfDisactive();
  }
}

void HelpPopup::LateUpdate() {
  const engine::Canvas* canvas = nullptr;
  for (engine::GameObject* at = gameObject(); at && !canvas; at = at->parent()) canvas = at->GetComponent<engine::Canvas>();
  if (kind_ == TutorialStepKind::POINT) {
    if (canvas) PlacePointer(*canvas);
    return;
  }
  Board* board = Board::Instance;
  if (!canvas || !board || board->columns() <= 0) return;

  const engine::Vec2 size = canvas->Size();
  const Box screen{-size.x / 2, -size.y / 2, size.x / 2, size.y / 2};
  // The words keep above a banner at the foot; the masks still dim the whole window.
  const float footRoom = BottomRoom::Under(*canvas->gameObject());
  const float bottom = screen.bottom + footRoom;
  const engine::Rect area = board->PieceArea();
  const Box grid = CanvasBox(*canvas, {area.x, area.y, 0}, {area.x + area.w, area.y + area.h, 0});

  Box hole;
  const TutorialGate* gate = kind_ == TutorialStepKind::GATE ? FindTutorialGate(level_, step_) : nullptr;
  if (gate) {
    engine::Vec3 loA, hiA, loB, hiB;
    CellCorners(*board, gate->cellA, loA, hiA);
    CellCorners(*board, gate->cellB, loB, hiB);
    hole = CanvasBox(*canvas, {std::min(loA.x, loB.x), std::min(loA.y, loB.y), 0},
                     {std::max(hiA.x, hiB.x), std::max(hiA.y, hiB.y), 0});
    // On whole pixels, so the four masks meet without a seam of light between them.
    const float scale = canvas->ScaleFactor();
    for (float* edge : {&hole.left, &hole.bottom, &hole.right, &hole.top}) *edge = std::round(*edge * scale) / scale;
  }

  if (kind_ == TutorialStepKind::OPEN) {
    for (GameObject* mask : {maskTop.Get(), maskBottom.Get(), maskLeft.Get(), maskRight.Get()}) Place(mask, {});
  } else if (hole.Empty()) {
    Place(maskTop.Get(), screen);
    for (GameObject* mask : {maskBottom.Get(), maskLeft.Get(), maskRight.Get()}) Place(mask, {});
  } else {
    Place(maskTop.Get(), {screen.left, hole.top, screen.right, screen.top});
    Place(maskBottom.Get(), {screen.left, screen.bottom, screen.right, hole.bottom});
    Place(maskLeft.Get(), {screen.left, hole.bottom, hole.left, hole.top});
    Place(maskRight.Get(), {hole.right, hole.bottom, screen.right, hole.top});
  }

  if (GameObject* anchor = arrowAnchor.Get(); anchor && gate) {
    // On the piece to drag, pointing the way it goes; its dip carries it into the other open cell
    // and no further, so it hides no other piece.
    engine::Vec3 lo, hi;
    CellCorners(*board, gate->cellA, lo, hi);
    const Box from = CanvasBox(*canvas, lo, hi);
    const float cell = from.right - from.left;
    engine::Vec2 toward{0, -1};
    float turn = 0;  // degrees from pointing down
    switch (gate->directionA) {
      case SWAP_DIRECTION::RIGHT: toward = {1, 0}, turn = 90; break;
      case SWAP_DIRECTION::LEFT: toward = {-1, 0}, turn = -90; break;
      case SWAP_DIRECTION::TOP: toward = {0, 1}, turn = 180; break;
      default: break;
    }
    const float side = cell * kArrowSide;
    const float back = (cell - side) / 2 - cell * 0.04f;
    const engine::Vec2 at{(from.left + from.right) / 2 - toward.x * back, (from.bottom + from.top) / 2 - toward.y * back};
    Place(anchor, {at.x - side / 2, at.y - side / 2, at.x + side / 2, at.y + side / 2});
    anchor->localEulerAngles = {0, 0, turn};
    if (GameObject* pointer = arrow.Get()) pointer->localPosition = {0, -dip_ * cell * kArrowTravel, 0};
  }

  // The words sit beside the board in a wide window, else above or below it, clear of the open cells.
  if (!panel) return;
  const float width = std::min(640.0f, size.x * 0.92f);
  const float height = 300;
  const float sideRoom = std::min(grid.left - screen.left, screen.right - grid.right) - 2 * kPanelGap;
  Box at;
  if (sideRoom >= 300) {
    const float w = std::min(sideRoom, 460.0f);
    const float h = 420;
    // The right side unless the open cells are there: the booster bar stands on the left.
    const bool left = gate && (hole.left + hole.right) / 2 > (grid.left + grid.right) / 2;
    const float x = left ? screen.left + kPanelGap + (grid.left - screen.left - 2 * kPanelGap - w) / 2
                         : grid.right + kPanelGap + (screen.right - grid.right - 2 * kPanelGap - w) / 2;
    at = {x, -h / 2, x + w, h / 2};
  } else if (kind_ == TutorialStepKind::OPEN) {
    // In the band under the board, where the booster bar is: the board stays to be played.
    const float h = std::clamp(grid.bottom - bottom - 2 * kPanelGap, 240.0f, height);
    at = {-width / 2, bottom + kPanelGap, width / 2, bottom + kPanelGap + h};
  } else if (kind_ == TutorialStepKind::COVER) {
    at = {-width / 2, -height / 2, width / 2, height / 2};
  } else {
    // At the top of the window or at its foot, whichever keeps clear of the open cells, the arrow
    // above them and the run they make (two cells around).
    const float cell = gate ? (hole.right - hole.left) / (gate->directionA == SWAP_DIRECTION::BOTTOM ? 1.0f : 2.0f) : 0;
    const Box keep{hole.left - 2 * cell, hole.bottom - 2 * cell, hole.right + 2 * cell, hole.top + 2 * cell};
    const float h = 250;
    const Box top{-width / 2, screen.top - kPanelGap - h, width / 2, screen.top - kPanelGap};
    const Box foot{-width / 2, bottom + kPanelGap, width / 2, bottom + kPanelGap + h};
    const auto overlap = [&keep](const Box& b) {
      return std::max(0.0f, std::min(b.top, keep.top) - std::max(b.bottom, keep.bottom));
    };
    at = overlap(foot) <= overlap(top) ? foot : top;
  }
  Place(panel.Get(), at);
  // A narrow panel narrows its buttons, captions and all, so two stand side by side.
  for (GameObject* button : {nextButton.Get(), skipButton.Get()}) {
    const auto* element = button ? button->GetComponent<engine::UIElement>() : nullptr;
    if (!element || element->size.x <= 0) continue;
    const float fit = std::min(1.0f, (at.right - at.left) * kButtonsShare / element->size.x);
    button->localScale = {fit, fit, 1};
  }
}

void HelpPopup::PlacePointer(const engine::Canvas& canvas) {
  const engine::GameObject* on = target.Get();
  const auto* element = on ? on->GetComponent<engine::UIElement>() : nullptr;
  // A dialog over what the step points at hides the step until it closes.
  bool covered = !element || !on->activeInHierarchy();
  const Popup* holder = Popup::Of(on);
  for (const Popup* popup : Popup::Live())
    if (popup != holder && popup->modal && !popup->closing() && popup->isActiveAndEnabled()) covered = true;
  if (covered) {
    Place(arrowAnchor.Get(), {});
    Place(panel.Get(), {});
    return;
  }
  const engine::Rect r = element->ScreenRect();
  const engine::Vec2 a = canvas.ScreenToCanvas({r.x, r.y + r.h});
  const engine::Vec2 b = canvas.ScreenToCanvas({r.x + r.w, r.y});
  const Box box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  const engine::Vec2 size = canvas.Size();
  const Box screen{-size.x / 2, -size.y / 2, size.x / 2, size.y / 2};
  const float side = std::clamp(std::min(box.right - box.left, box.top - box.bottom) * 0.75f, 56.0f, 110.0f);
  const float width = std::min(600.0f, size.x * 0.92f);
  const float height = 130;
  const float midX = (box.left + box.right) / 2, midY = (box.bottom + box.top) / 2;
  // A button down the left of a wide window is pointed at from its right; any other from above.
  const bool fromRight = size.x > size.y && midX < screen.left + size.x * 0.3f;
  // The words for a slot on a popup's panel stand outside the panel where there is room, so that
  // they hide none of the popup: below it on a tall window, beside it on a wide one.
  Box outside;
  if (holder && holder->panel) {
    if (const auto* held = holder->panel->GetComponent<engine::UIElement>()) {
      const engine::Rect p = held->ScreenRect();
      const engine::Vec2 pa = canvas.ScreenToCanvas({p.x, p.y + p.h});
      const engine::Vec2 pb = canvas.ScreenToCanvas({p.x + p.w, p.y});
      outside = {std::min(pa.x, pb.x), std::min(pa.y, pb.y), std::max(pa.x, pb.x), std::max(pa.y, pb.y)};
    }
  }
  const bool below = !outside.Empty() && size.y >= size.x && outside.bottom - screen.bottom >= height + 2 * kPanelGap;
  const float leftRoom = outside.left - screen.left - 2 * kPanelGap;
  const bool beside = !outside.Empty() && size.x > size.y && leftRoom >= 220;
  Box arrowBox, words;
  const float turn = fromRight && !below && !beside ? -90.0f : 0.0f;
  // The arrow keeps above the slot: below it stands the popup's main button.
  if (below || beside) arrowBox = {midX - side / 2, box.top + 6, midX + side / 2, box.top + 6 + side};
  if (below) {
    const float x = std::clamp(midX - width / 2, screen.left + kPanelGap, screen.right - kPanelGap - width);
    const float top = outside.bottom - kPanelGap;
    words = {x, std::max(screen.bottom + kPanelGap, top - height), x + width, top};
  } else if (beside) {
    // A narrow column beside the popup takes the line in more rows.
    const float tall = std::min(1.5f * height, size.y - 2 * kPanelGap);
    const float w = std::min(width, leftRoom);
    const float y = std::clamp(midY - tall / 2, screen.bottom + kPanelGap, screen.top - kPanelGap - tall);
    words = {outside.left - kPanelGap - w, y, outside.left - kPanelGap, y + tall};
  } else if (fromRight) {
    arrowBox = {box.right + 6, midY - side / 2, box.right + 6 + side, midY + side / 2};
    const float w = std::min(width, screen.right - arrowBox.right - 2 * kPanelGap);
    const float y = std::clamp(midY - height / 2, screen.bottom + kPanelGap, screen.top - kPanelGap - height);
    words = {arrowBox.right + kPanelGap, y, arrowBox.right + kPanelGap + w, y + height};
  } else {
    arrowBox = {midX - side / 2, box.top + 6, midX + side / 2, box.top + 6 + side};
    const float x = std::clamp(midX - width / 2, screen.left + kPanelGap, screen.right - kPanelGap - width);
    const float y = std::min(arrowBox.top + kPanelGap / 2, screen.top - kPanelGap - height);
    words = {x, y, x + width, y + height};
  }
  if (GameObject* anchor = arrowAnchor.Get()) anchor->localEulerAngles = {0, 0, turn};
  Place(arrowAnchor.Get(), arrowBox);
  Place(panel.Get(), words);
}
