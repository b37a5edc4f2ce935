#include <cmath>
#include <string>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Render.h"
#include "engine/Tween.h"

namespace {

constexpr double kPoll = 0.1;     // how often a routine looks at a counter again
constexpr double kSettle = 0.2;   // pause after a move closes before input returns
constexpr double kPopup = 1.0;    // how long a notice stays up
constexpr double kGap = 0.5;      // pause around popups
constexpr float kStarFlight = 0.2f;

engine::GameObject* FindObject(const char* name) { return engine::Engine::Get().Find(name); }

[[nodiscard]] int StarsFor(std::int64_t score) {
  const LevelLoader& level = *LevelLoader::instance;
  if (score < level.score1Star) return 0;
  if (score < level.score2Star) return 1;
  if (score < level.score3Star) return 2;
  return 3;
}

// The win popup gives back the life spent to play and stores it at once; lives and results are
// kept in two files, so it opens before the result is saved: the app dying between the two
// writes never keeps the result without the life.
void OpenWinPopupThenSave(Board& board) {
  board.star = StarsFor(board.score);
  board.port().OpenPopup(BoardPopup::WIN);
  board.SaveLevelInfo();
}

}  // namespace

void Board::Update() {
  UpdateTurn();
  // After the input, as a piece's step always followed the board's.
  StepActivePieces();
}

void Board::UpdateTurn() {
  if (state == GAME_STATE::WAITING_USER_SWAP && !lockSwap && moveLeft >= 1) {
    if (Configure::instance->touchIsSwallowed) {
      engine::GameObject* help = FindObject("Help");
      if (help && help->activeInHierarchy()) return;
    }
    // A press on an open dialog belongs to the dialog: no swap, no booster target behind it.
    if (engine::Input::PointerDown() && port().Covers(engine::Input::PointerPosition())) {
    } else if (booster != BOOSTER_TYPE::NONE) {
      // An armed booster takes the next tap; a piece picked for a tap-swap is let go.
      Unpick();
      if (engine::Input::PointerDown())
        if (Item* piece = ItemAtScreen(engine::Input::PointerPosition())) DestroyBoosterItems(piece);
    } else {
      SwapInput();
    }
  }

  if (state == GAME_STATE::DESTROYING_ITEMS && IsQuiet()) state = GAME_STATE::WAITING_USER_SWAP;

  // What the back key closes or opens is the screen's: the popups over the board, the settings.
  if (engine::Input::BackPressed()) port().BackPressed();
}

void Board::FindMatches() { StartRoutine(DestroyMatches()); }

engine::Routine Board::DestroyMatches() {
  const unsigned move = swapNumber;
  matching += 1;
  resolving += 1;
  while (true) {
    const std::vector<Run> runs = GetMatches(FIND_DIRECTION::NONE, 3);
    MarkSpecials(runs);
    for (const Run& run : runs)
      for (Item* piece : run) piece->Destroy(false);

    co_await SettleBoard(true);

    if (HasMatches(FIND_DIRECTION::NONE, 3) || CollectCollectible()) {
      dropTime += 1;
      continue;
    }
    break;
  }

  while (flyingItems >= 1) co_await engine::Seconds(kPoll);
  // A rainbow effect still playing will resolve the board again when it ends.
  while (effectsBusy >= 1) co_await engine::Seconds(kPoll);
  co_await engine::EndOfFrame();

  // Only the last run alive closes the move.
  if (matching > 1) {
    matching -= 1;
    resolving -= 1;
    co_return;
  }

  if (state == GAME_STATE::WAITING_USER_SWAP) {
    const bool completed = IsLevelCompleted();
    if (moveLeft > 0 && !completed) {
      // What the gingerbread lines up is resolved inside this move, so its tail (and the input
      // it gives back) stays the only one; a separate run would give input back a second time,
      // in the middle of the player's next swap.
      if (MoveGingerbread()) {
        co_await engine::Seconds(Configure::instance->swapTime);
        co_await engine::Seconds(kSettle);
        co_await DestroyMatches();
      }
      if (!IsLevelCompleted() && GenerateGingerbread()) {
        co_await engine::Seconds(kSettle);
        co_await DestroyMatches();
      }
      if (IsLevelCompleted())
        StartRoutine(PreWinAutoPlay());
      else if (!port().TutorialRunning())
        StartRoutine(CheckHint());
      else
        port().ShowTutorialStep();
    } else if (moveLeft > 0 && completed) {
      StartRoutine(PreWinAutoPlay());
    } else if (moveLeft == 0 && completed) {
      DisarmBooster();
      state = GAME_STATE::OPENING_POPUP;
      OpenWinPopupThenSave(*this);
      port().Sound("UIPopupWin");
    } else if (moveLeft == 0) {
      DisarmBooster();
      state = GAME_STATE::OPENING_POPUP;
      port().OpenPopup(BoardPopup::LOSE);
      port().Sound("UIPopupLose");
      co_await engine::Seconds(kPopup);
    }
  }

  matching -= 1;
  if (dropTime >= Configure::instance->encouragingPopup && state == GAME_STATE::WAITING_USER_SWAP &&
      !showingInspiringPopup)
    ShowInspiringPopup();

  co_await engine::Seconds(kSettle);
  // Input comes back when the last resolution alive has closed, and never for a later swap: a
  // run started during another's close (gingerbread, a grown breaker) may still run or pause,
  // and a run that outlives its move must not lift the next swap's lock midway.
  const bool last = --resolving == 0;
  if (last && swapNumber == move) lockSwap = false;
}

bool Board::IsQuiet() const {
  return !lockSwap && destroyingItems == 0 && droppingItems == 0 && flyingItems == 0 && matching == 0 &&
         effectsBusy == 0;
}

void Board::HoldForPopup() { state = GAME_STATE::OPENING_POPUP; }

void Board::KeepPlaying(int moves) {
  moveLeft = moves;
  state = GAME_STATE::WAITING_USER_SWAP;
  checkHintCall = 0;
  Hint();
}

void Board::ResumeAfterPopup() {
  state = GAME_STATE::WAITING_USER_SWAP;
  StartRoutine(CheckHint());
}

void Board::EndWithoutMoves() {
  HideHint();
  DisarmBooster();
  endedWithoutMoves = true;
  state = GAME_STATE::OPENING_POPUP;
  lockSwap = false;
  port().OpenPopup(BoardPopup::LOSE);
  port().Sound("UIPopupLose");
}

engine::Routine Board::SettleBoard(bool drop) {
  while (destroyingItems >= 1) co_await engine::Seconds(kPoll);
  co_await engine::EndOfFrame();
  if (drop) Drop();
  while (droppingItems >= 1) co_await engine::Seconds(kPoll);
  co_await engine::EndOfFrame();
}

bool Board::IsLevelCompleted() const {
  return target1Left <= 0 && target2Left <= 0 && target3Left <= 0 && target4Left <= 0;
}

void Board::TargetPopup() { StartRoutine(StartTargetPopup()); }

engine::Routine Board::StartTargetPopup() {
  state = GAME_STATE::OPENING_POPUP;
  co_await engine::Seconds(kGap);
  port().Sound("UIPopupTarget");
  port().OpenPopup(BoardPopup::TARGET);
  co_await engine::Seconds(kPopup);
  port().ClosePopup(BoardPopup::TARGET);
  co_await engine::Seconds(kGap);
  state = GAME_STATE::WAITING_USER_SWAP;
  if (!port().TutorialRunning())
    StartRoutine(CheckHint());
  else
    port().ShowTutorialStep();
  if (Configure::instance->beginFiveMoves) StartRoutine(Plus5MovesPopup());
}

engine::Routine Board::Plus5MovesPopup() {
  Configure::instance->beginFiveMoves = false;
  port().OpenPopup(BoardPopup::PLUS_5_MOVES);
  co_await engine::Seconds(kPopup);
  port().ClosePopup(BoardPopup::PLUS_5_MOVES);
}

void Board::ShowInspiringPopup() {
  static constexpr const char* kClips[3] = {"amazing", "exellent", "great"};
  static constexpr BoardPopup kPopups[3] = {BoardPopup::AMAZING, BoardPopup::EXCELLENT, BoardPopup::GREAT};
  const int encouraging = engine::Engine::Get().random().Range(0, 3);
  port().Sound(kClips[encouraging]);
  StartRoutine(InspiringPopup(kPopups[encouraging], encouraging));
}

engine::Routine Board::InspiringPopup(BoardPopup popup, int encouraging) {
  showingInspiringPopup = true;
  port().OpenPopup(popup);
  co_await engine::Seconds(kPopup);
  if (encouraging >= 0 && encouraging < 3) port().ClosePopup(popup);
  co_await engine::Seconds(kPopup);
  showingInspiringPopup = false;
}

engine::Routine Board::PreWinAutoPlay() {
  HideHint();
  // The level is over: no booster stays armed or picked through the bonus play and its popup.
  DisarmBooster();
  dropTime = 1;
  state = GAME_STATE::OPENING_POPUP;
  co_await engine::Seconds(kGap);
  port().OpenPopup(BoardPopup::COMPLETED);
  port().Sound("UIPopupCompleted");
  co_await engine::Seconds(kPopup);
  port().ClosePopup(BoardPopup::COMPLETED);
  co_await engine::Seconds(kGap);

  state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
  std::vector<engine::Ref<Item>> pieces;
  for (Item* piece : GetRandomItems(moveLeft)) pieces.emplace_back(piece);
  for (const engine::Ref<Item>& piece : pieces) {
    if (!piece || piece->destroying) continue;
    piece->SetRandomNextType();
    piece->nextSound = false;
    moveLeft -= 1;
    port().MovesChanged(true);

    const engine::Vec3 start =
        port().MovesPosition().value_or(gameObject()->TransformPoint({0, NodeLocalPosition(0, 0).y + 2, 0}));
    const engine::Vec3 end = piece->gameObject()->position();
    engine::GameObject* star = engine::Instantiate(Configure::StarGold());
    if (star) {
      star->SetPosition(start);
      // A tween of the flight's progress rather than a per-frame loop, so a clock that jumps
      // from event to event lands where frame-by-frame play would.
      auto fly = [star, start, end](float u) {
        const float t = engine::Clamp01(u);
        const float lift = std::sin(3.14159265f * t);
        star->SetPosition(engine::Lerp(start, end, t) + engine::Vec3(1, 1, 0) * lift);
      };
      engine::Tweens::ValueTo(star, 0, 1, {.time = kStarFlight, .ease = engine::Ease::LINEAR}, fly);
    }
    co_await engine::Seconds(kStarFlight);
    if (star) engine::Destroy(star);
    if (piece) piece->Destroy(false);
    co_await engine::Seconds(0.1);
  }
  co_await engine::Seconds(kGap);

  while (true) {
    bool setOff = false;
    for (std::vector<Item*> specials = GetAllSpecialItems(); !specials.empty(); specials = GetAllSpecialItems()) {
      Item* special = specials[engine::Engine::Get().random().Range(0, static_cast<int>(specials.size()))];
      if (special->type == ITEM_TYPE::COOKIE_RAINBOW)
        special->DestroyItemsSameColor(LevelLoader::instance->RandomColor());
      special->Destroy(false);
      setOff = true;
      co_await SettleBoard(true);
    }
    if (!setOff) break;
    engine::Routine wave = DestroyMatches();
    co_await std::move(wave);
  }

  co_await SettleBoard(false);
  while (effectsBusy >= 1) co_await engine::Seconds(kPoll);
  co_await engine::Seconds(kGap);

  state = GAME_STATE::OPENING_POPUP;
  port().Sound("UIPopupWin");
  OpenWinPopupThenSave(*this);
}

std::vector<Item*> Board::GetRandomItems(int number) {
  std::vector<Item*> candidates;
  for (Item* piece : GetListItems())
    if (piece && piece->node && piece->IsCookie()) candidates.push_back(piece);
  std::vector<Item*> chosen;
  engine::Random& random = engine::Engine::Get().random();
  while (static_cast<int>(chosen.size()) < number && !candidates.empty()) {
    const int pick = random.Range(0, static_cast<int>(candidates.size()));
    chosen.push_back(candidates[pick]);
    candidates.erase(candidates.begin() + pick);
  }
  return chosen;
}

std::vector<Item*> Board::GetAllSpecialItems() const {
  std::vector<Item*> specials;
  for (Item* piece : GetListItems())
    if (piece && (piece->type == ITEM_TYPE::COOKIE_RAINBOW || Item::IsBreaker(piece->type))) specials.push_back(piece);
  return specials;
}

void Board::SaveLevelInfo() {
  const LevelLoader& level = *LevelLoader::instance;
  star = StarsFor(score);
  port().SaveLevelInfo(level.level, score, star);
}
