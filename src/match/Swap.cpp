#include <cmath>
#include <cstdlib>
#include <functional>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Tween.h"

namespace {

constexpr float kDragThreshold = 0.1f;  // world units the pointer must travel to pick a direction

constexpr int kRestingOrder = 3;

// Any order but the resting one holds until the piece's next frame step puts it back.
void SetSortingOrder(Item& item, int order) {
  if (item.spriteRenderer) item.spriteRenderer->sortingOrder = order;
  if (order != kRestingOrder && item.board) item.board->KeepStepping(item);
}

[[nodiscard]] int RunLength(const Node* node) {
  if (!node) return 0;
  const std::optional<Node::Run> run = node->FindMatches(FIND_DIRECTION::NONE, 3);
  return run ? static_cast<int>(run->size()) : 0;
}

// Both pieces glide into each other's place over the swap time; the callbacks ride on the first.
void Glide(Item& dragged, Item& other, std::function<void()> onStart, std::function<void()> onComplete) {
  const float time = Configure::instance->swapTime;
  // Both positions are read before either tween starts, so each piece heads for where the other
  // stood. With the callbacks on one tween only, they run once per exchange.
  const engine::Vec3 mine = dragged.gameObject()->position();
  const engine::Vec3 theirs = other.gameObject()->position();
  engine::Tweens::MoveTo(dragged.gameObject(), theirs,
                         {.time = time, .ease = engine::Ease::LINEAR, .onStart = std::move(onStart), .onComplete = std::move(onComplete)});
  engine::Tweens::MoveTo(other.gameObject(), mine, {.time = time, .ease = engine::Ease::LINEAR});
}

}  // namespace

void Board::SwapInput() {
  if (engine::Input::PointerDown()) {
    Item* piece = ItemAtScreen(engine::Input::PointerPosition());
    pressedItem_ = piece;
    if (piece && piece->Movable()) {
      piece->drag = true;
      KeepStepping(*piece);
      piece->mousePostion = piece->GetMousePosition();
      piece->deltaPosition = {};
      movingGingerbread = false;
      generatingGingerbread = false;
      skipGenerateGingerbread = false;
    }
  }
  if (engine::Input::PointerUp()) {
    Item* piece = ItemAtScreen(engine::Input::PointerPosition());
    // Let go where it was pressed before a drag chose a way: a tap.
    const bool tap = piece && pressedItem_.Get() == piece && piece->drag && piece->swapDirection == engine::Vec3();
    const bool offTheBoard = !piece && !pressedItem_;
    pressedItem_.Reset();
    if (piece) {
      // Done after `tap` is worked out, because this clears the two fields that test reads. A
      // pressed piece that is not under the release point is ended by FrameStep instead.
      piece->drag = false;
      piece->swapDirection = {};
    }
    if (tap)
      Tapped(piece);
    else if (offTheBoard)
      Unpick();
  }
}

void Board::Tapped(Item* piece) {
  // The tutorial teaches the drag, and gates it; taps stay out of its way.
  if (port().TutorialRunning()) {
    Unpick();
    return;
  }
  Item* picked = pickedItem.Get();
  if (picked == piece) {
    Unpick();
    return;
  }
  if (picked && picked->node && piece->node) {
    const int di = piece->node->i - picked->node->i;
    const int dj = piece->node->j - picked->node->j;
    if (std::abs(di) + std::abs(dj) == 1) {
      Unpick();
      // The drag a finger would make from the picked piece onto this one, one cell long.
      const float cell = NodeSize();
      picked->Reset();
      picked->SwapDirection({-static_cast<float>(dj) * cell, static_cast<float>(di) * cell, 0});
      return;
    }
  }
  Unpick();
  if (!piece->Movable()) return;
  pickedItem = piece;
  pickedScale_ = piece->gameObject()->localScale;
  piece->gameObject()->localScale = pickedScale_ * 1.18f;
}

void Board::Unpick() {
  if (Item* picked = pickedItem.Get()) picked->gameObject()->localScale = pickedScale_;
  pickedItem.Reset();
}

void Board::KeepStepping(Item& piece) {
  for (const engine::Ref<Item>& stepped : steppedPieces_)
    if (stepped.Get() == &piece) return;
  steppedPieces_.emplace_back(&piece);
}

void Board::StepActivePieces() {
  // Pieces added meanwhile wait for the next frame, as a piece made during a frame did.
  const std::size_t count = steppedPieces_.size();
  for (std::size_t k = 0; k < count; ++k)
    if (Item* piece = steppedPieces_[k].Get(); piece && piece->isActiveAndEnabled()) piece->FrameStep();
  // Compacts the list in place. With A dragged, B idle and C added during the steps, count is 2: A
  // stays for its drag, B goes, and C stays because its index 2 is not below count.
  std::size_t keep = 0;
  for (std::size_t k = 0; k < steppedPieces_.size(); ++k) {
    const Item* piece = steppedPieces_[k].Get();
    const bool done = !piece || (k < count && !piece->drag);
    if (!done) steppedPieces_[keep++] = steppedPieces_[k];
  }
  steppedPieces_.resize(keep);
}

void Item::FrameStep() {
  // Comes before the drag test, so an idle piece whose order was changed is restored before it
  // leaves the list.
  SetSortingOrder(*this, kRestingOrder);
  if (!drag) return;
  // Start minus current, so x is positive for a move to the left: pressed at 1.0 and now at 0.8
  // gives 0.2, past the 0.1 threshold.
  deltaPosition = mousePostion - GetMousePosition();
  if (swapDirection == engine::Vec3()) SwapDirection(deltaPosition);
  // A pointer let go before the drag chose a direction (off every piece, so no release reached
  // this one) ends the gesture; otherwise the next touch anywhere would swap this piece.
  if (drag && swapDirection == engine::Vec3() && !engine::Input::PointerHeld()) Reset();
}

engine::Vec3 Item::GetMousePosition() const {
  engine::Camera* camera = engine::Camera::main();
  // Without a camera the start and current points are both zero, so no drag takes a direction.
  return camera ? camera->ScreenToWorldPoint(engine::Input::PointerPosition()) : engine::Vec3();
}

void Item::SwapDirection(engine::Vec3 delta) {
  deltaPosition = delta;
  if (delta.Length() <= kDragThreshold) return;

  const float dx = deltaPosition.x;
  const float dy = deltaPosition.y;
  // The longer axis decides. An exact diagonal matches no branch, so no neighbour is found and the
  // gesture ends in Reset.
  if (std::fabs(dx) > std::fabs(dy) && dx > 0)
    swapDirection.x = 1;
  else if (std::fabs(dx) > std::fabs(dy) && dx < 0)
    swapDirection.x = -1;
  else if (std::fabs(dx) < std::fabs(dy) && dy > 0)
    swapDirection.y = 1;
  else if (std::fabs(dx) < std::fabs(dy) && dy < 0)
    swapDirection.y = -1;

  Node* candidate = nullptr;
  SWAP_DIRECTION direction = SWAP_DIRECTION::NONE;
  if (node) {
    if (swapDirection.x > 0) {
      candidate = node->LeftNeighbor();
      direction = SWAP_DIRECTION::LEFT;
    } else if (swapDirection.x < 0) {
      candidate = node->RightNeighbor();
      direction = SWAP_DIRECTION::RIGHT;
    } else if (swapDirection.y > 0) {
      candidate = node->BottomNeighbor();
      direction = SWAP_DIRECTION::BOTTOM;
    } else if (swapDirection.y < 0) {
      candidate = node->TopNeighbor();
      direction = SWAP_DIRECTION::TOP;
    }
  }
  // neighborNode stays null for a missing neighbour, an empty cell or a piece that cannot move,
  // which leads to Reset below.
  if (candidate && candidate->item && candidate->item->Movable()) neighborNode = candidate;

  if (neighborNode && neighborNode->item && CheckHelpSwapable(direction)) {
    swapItem = neighborNode->item;
    Swap(false);
  } else {
    Reset();
  }
}

bool Item::CheckHelpSwapable(SWAP_DIRECTION direction) const {
  if (!node) return true;
  return board->port().TutorialAllowsSwap(node->OrderOnBoard(), direction);
}

void Item::Swap(bool forced) {
  if (swapDirection == engine::Vec3() || !neighborNode) return;
  Item* other = swapItem.Get();
  if (!other) return;
  Glide(*this, *other, [this] { OnStartSwap(); }, [this, forced] { OnCompleteSwap(forced); });
}

void Item::OnStartSwap() {
  SetSortingOrder(*this, 1);
  board->port().Sound("swap");
  board->lockSwap = true;
  board->Unpick();
  board->swapNumber += 1;
  board->HideHint();
  board->dropTime = 1;
  board->port().SwapStarted();
}

void Item::OnCompleteSwap(bool forced) {
  SetSortingOrder(*this, 0);
  Item* other = swapItem.Get();
  if (!other || !neighborNode) {
    // The partner vanished mid-glide; nothing was exchanged, so the move simply does not happen.
    Reset();
    board->lockSwap = false;
    return;
  }
  SwapItem();

  const int size = RunLength(node);
  const int matches_size = RunLength(other->node);
  const bool special = IsSpecialPair(*this, *other);

  if (size <= 0 && matches_size <= 0 && !special && !forced && Configure::instance->checkSwap) {
    Glide(*this, *other, [this] { OnStartSwapBack(); }, [this] { OnCompleteSwapBack(); });
    return;
  }

  if (!forced) {
    board->moveLeft -= 1;
    board->port().MovesChanged(false);
  }
  if (special) {
    RainbowDestroy(this, other);
    TwoColRowBreakerDestroy(this, other);
    TwoBombBreakerDestroy(this, other);
    TwoXBreakerDestory(this, other);
    ColRowBreakerAndBombBreakerDestroy(this, other);
    ColRowBreakerAndXBreakerDestroy(this, other);
    BombBreakerAndXBreakerDestroy(this, other);
  } else {
    SetSwapNextType();
    board->FindMatches();
  }
  Reset();
}

void Item::SwapItem() {
  Item* other = swapItem.Get();
  if (!other || !neighborNode) return;
  Node* oldNode = node;
  oldNode->item = other;
  neighborNode->item = this;
  node = neighborNode;
  other->node = oldNode;
  gameObject()->SetParent(node->gameObject(), true);
  other->gameObject()->SetParent(oldNode->gameObject(), true);
}

void Item::SwapItemBack() {
  Item* other = swapItem.Get();
  if (!other) return;
  Node* current = node;
  // The way back is read from the partner, because neighborNode has been this piece's own cell
  // since SwapItem.
  Node* former = other->node;
  former->item = this;
  current->item = other;
  node = former;
  other->node = current;
  gameObject()->SetParent(former->gameObject(), true);
  other->gameObject()->SetParent(current->gameObject(), true);
  SetSortingOrder(*this, kRestingOrder);
}

void Item::OnStartSwapBack() {
  SetSortingOrder(*this, 1);
  board->port().Sound("swapBack");
  board->port().SwapTurnedBack();
}

void Item::OnCompleteSwapBack() {
  SetSortingOrder(*this, 0);
  SwapItemBack();
  // Needs the node that SwapItemBack restored; sets the exact cell position whatever the glide
  // ended on.
  gameObject()->localPosition = board->NodeLocalPosition(node->i, node->j);
  Reset();
  board->lockSwap = false;
  board->StartRoutine(board->ShowHint());
}

void Item::Reset() {
  drag = false;
  swapDirection = {};
  neighborNode = nullptr;
  swapItem.Reset();
}
