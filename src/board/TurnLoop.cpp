#include <cmath>
#include <string>

#include "audio/AudioManager.h"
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
#include "progress/GameData.h"
#include "progress/UIBoosterPopup.h"
#include "screens/Help.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "screens/SceneFlow.h"
#include "screens/UISettings.h"
#include "screens/UISettingsPopup.h"
#include "screens/UITop.h"

namespace {

constexpr double kPoll = 0.1;     // how often a routine looks at a counter again
constexpr double kSettle = 0.2;   // pause after a move closes before input returns
constexpr double kPopup = 1.0;    // how long a notice stays up
constexpr double kGap = 0.5;      // pause around popups
constexpr float kStarFlight = 0.2f;

void PlaySound(const char* clip) {
  if (AudioManager::instance) AudioManager::instance->PlaySingleSound(clip);
}

void Open(const engine::Ref<PopupOpener>& opener) {
  if (opener) opener->OpenPopup();
}

engine::GameObject* FindObject(const char* name) { return engine::Engine::Get().Find(name); }

// Closes the popup open under `name`; one that is not open (or already closing) is not closed
// again, so the next back press reaches the next popup.
Popup* ClosePopup(const char* name) {
  Popup* popup = Popup::FindOpen(name);
  if (popup) popup->Close();
  return popup;
}

[[nodiscard]] bool TutorialRunning() { return Help::instance && Help::instance->help; }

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
  Open(board.winPopup);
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
    if (engine::Input::PointerDown() && Popup::Covers(engine::Input::PointerPosition())) {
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

  // A screen change under way owns the back key until the new screen is up.
  if (engine::Input::BackPressed() && !SceneChangeRunning()) {
    if (ClosePopup("ShopPopupPlay(Clone)")) return;
    for (const char* name : {"SingleBoosterPopup(Clone)", "RowBoosterPopup(Clone)", "ColumnBoosterPopup(Clone)",
                             "RainbowBoosterPopup(Clone)", "OvenBoosterPopup(Clone)"}) {
      if (Popup* popup = ClosePopup(name)) {
        if (auto* booster = popup->gameObject()->GetComponent<UIBoosterPopup>()) booster->CloseButtonClick();
        return;
      }
    }
    if (Popup* popup = ClosePopup("SettingsPopup(Clone)")) {
      if (auto* settings = popup->gameObject()->GetComponent<UISettingsPopup>()) settings->CloseButtonClick();
      return;
    }
    // A tutorial step is answered by its own buttons; under it the settings could not be used.
    if (Help::StepOnShow()) return;
    if (UISettings::Instance) UISettings::Instance->SettingsClick();
  }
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
      else if (!TutorialRunning())
        StartRoutine(CheckHint());
      else
        Help::instance->Show();
    } else if (moveLeft > 0 && completed) {
      StartRoutine(PreWinAutoPlay());
    } else if (moveLeft == 0 && completed) {
      DisarmBooster();
      state = GAME_STATE::OPENING_POPUP;
      OpenWinPopupThenSave(*this);
      PlaySound("UIPopupWin");
    } else if (moveLeft == 0) {
      DisarmBooster();
      state = GAME_STATE::OPENING_POPUP;
      Open(losePopup);
      PlaySound("UIPopupLose");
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
  Open(losePopup);
  PlaySound("UIPopupLose");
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
  PlaySound("UIPopupTarget");
  Open(targetPopup);
  co_await engine::Seconds(kPopup);
  ClosePopup("TargetPopup(Clone)");
  co_await engine::Seconds(kGap);
  state = GAME_STATE::WAITING_USER_SWAP;
  if (!TutorialRunning())
    StartRoutine(CheckHint());
  else
    Help::instance->Show();
  if (Configure::instance->beginFiveMoves) StartRoutine(Plus5MovesPopup());
}

engine::Routine Board::Plus5MovesPopup() {
  Configure::instance->beginFiveMoves = false;
  Open(plus5MovesPopup);
  co_await engine::Seconds(kPopup);
  ClosePopup("Plus5MovesPopup(Clone)");
}

void Board::ShowInspiringPopup() {
  static constexpr const char* kClips[3] = {"amazing", "exellent", "great"};
  const int encouraging = engine::Engine::Get().random().Range(0, 3);
  const engine::Ref<PopupOpener> openers[3] = {amazingPopup, excellentPopup, greatPopup};
  PlaySound(kClips[encouraging]);
  StartRoutine(InspiringPopup(openers[encouraging], encouraging));
}

engine::Routine Board::InspiringPopup(engine::Ref<PopupOpener> popupOpener, int encouraging) {
  static constexpr const char* kNames[3] = {"AmazingPopup(Clone)", "ExcellentPopup(Clone)", "GreatPopup(Clone)"};
  showingInspiringPopup = true;
  Open(popupOpener);
  co_await engine::Seconds(kPopup);
  if (encouraging >= 0 && encouraging < 3) ClosePopup(kNames[encouraging]);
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
  Open(completedPopup);
  PlaySound("UIPopupCompleted");
  co_await engine::Seconds(kPopup);
  ClosePopup("CompletedPopup(Clone)");
  co_await engine::Seconds(kGap);

  state = GAME_STATE::PRE_WIN_AUTO_PLAYING;
  std::vector<engine::Ref<Item>> pieces;
  for (Item* piece : GetRandomItems(moveLeft)) pieces.emplace_back(piece);
  for (const engine::Ref<Item>& piece : pieces) {
    if (!piece || piece->destroying) continue;
    piece->SetRandomNextType();
    piece->nextSound = false;
    moveLeft -= 1;
    if (UITop) UITop->DecreaseMoves(true);

    const engine::Vec3 start = UITop && UITop->movesText ? UITop->movesText->position()
                                                          : gameObject()->TransformPoint({0, NodeLocalPosition(0, 0).y + 2, 0});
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
  PlaySound("UIPopupWin");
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
  GameData* data = GameData::instance;
  if (!data) return;
  // One save for the record, the next level and the bonus, so no crash keeps one without the others.
  data->SaveTogether([&] {
    data->SaveLevelStatistics(level.level, engine::SaturatedInt(score), star);
    if (level.level == data->openedLevel && data->openedLevel < Configure::instance->maxLevel)
      data->SaveOpendedLevel(data->openedLevel + 1);
    const Configure& configure = *Configure::instance;
    const int bonus[4] = {0, configure.bonus1Star, configure.bonus2Star, configure.bonus3Star};
    if (star >= 1) data->SavePlayerCoin(engine::SaturatingAdd(data->playerCoin, bonus[star]));
  });
}
