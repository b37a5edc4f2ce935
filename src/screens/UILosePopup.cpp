/*
 * Runs the popup of a lost level: Open shows prices, balance and progress, and four buttons lead
 * to playing on, skipping, replaying or leaving. The paid choices compare price and balance first
 * and open the shop when coins are short, which leaves the popup unspent. Each choice that goes
 * ahead passes through Spend before it has any effect, so one popup yields one outcome. Keeping on
 * closes the popup over the same board, while the other three leave the play screen.
 */
#include "screens/UILosePopup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "ads/AdService.h"
#include "audio/AudioManager.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "destroy/TargetArt.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "progress/GameData.h"
#include "progress/Lives.h"
#include "screens/LeavePlayScreen.h"
#include "screens/PlayScreenPort.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"
#include "screens/UITop.h"

namespace {

// Goes to the board only. UITop::Set5Moves puts its own 5 in the header, so the two numbers must
// change together.
constexpr int kExtraMoves = 5;

void SetText(engine::GameObject* object, const std::string& text) {
  if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

// Without GameData the balance counts as 0, so any price above 0 leads to the shop.
[[nodiscard]] int CoinBalance() { return GameData::instance ? GameData::instance->GetPlayerCoin() : 0; }

// Takes `cost` from the balance and saves it; the caller has checked the balance covers it.
void PayCoins(int cost) {
  if (AudioManager::instance) AudioManager::instance->CoinPayAudio();
  if (GameData::instance) GameData::instance->SavePlayerCoin(CoinBalance() - cost);
}

[[nodiscard]] int LevelNumber() { return LevelLoader::instance ? LevelLoader::instance->level : 0; }

// Without a board this is false, and the popup takes its ordinary out of moves form.
[[nodiscard]] bool BoardWithoutMoves() { return Board::Instance && Board::Instance->endedWithoutMoves; }

}  // namespace

void UILosePopup::Open() {
  UpdateCoinAmountLabel();
  SetText(keepCost, std::to_string(Configure::instance->keepPlayingCost));
  SetText(skipCost, std::to_string(Configure::instance->skipLevelCost));
  // Read once here, so that the keep button and the text replacing it cannot both show.
  const bool noMoves = BoardWithoutMoves();
  if (keepButton) keepButton->SetActive(!noMoves);
  if (noMovesText) noMovesText->SetActive(noMoves);
  if (noMoves) {
    SetText(titleText, "No moves");
    // The board failed the player, not the other way round.
    Lives::Add(*Configure::instance, 1);
  }
  ShowHowFar();
}

void UILosePopup::UpdateCoinAmountLabel() { SetText(coinText, std::to_string(CoinBalance())); }

void UILosePopup::ShowHowFar() {
  // Loader and board may each be missing: targets then count as NONE with colour 0, and amounts
  // left as 0.
  const LevelLoader* level = LevelLoader::instance;
  const Board* board = Board::Instance;
  const TARGET_TYPE types[4] = {level ? level->target1Type : TARGET_TYPE::NONE, level ? level->target2Type : TARGET_TYPE::NONE,
                                level ? level->target3Type : TARGET_TYPE::NONE, level ? level->target4Type : TARGET_TYPE::NONE};
  const int colors[4] = {level ? level->target1Color : 0, level ? level->target2Color : 0, level ? level->target3Color : 0,
                         level ? level->target4Color : 0};
  const int left[4] = {board ? board->target1Left : 0, board ? board->target2Left : 0, board ? board->target3Left : 0,
                       board ? board->target4Left : 0};
  std::vector<engine::GameObject*> shown;
  for (int k = 0; k < 4; ++k) {
    const TargetLeft& target = targetsLeft[k];
    if (!target.slot) continue;
    // An empty path means the level does not use this slot; it is hidden and left out of the row
    // laid out below.
    const std::string path = TargetTemplate(types[k], colors[k]);
    target.slot->SetActive(!path.empty());
    if (path.empty()) continue;
    shown.push_back(target.slot);
    if (auto* image = target.icon ? target.icon->GetComponent<engine::Image>() : nullptr)
      image->sprite = TemplateLook(path).sprite;
    // A target passed by two stands at -2 and counts as 0, which shows the tick instead of a
    // number.
    const int needed = std::max(left[k], 0);
    SetText(target.amount, std::to_string(needed));
    if (target.amount) target.amount->SetActive(needed > 0);
    if (target.tick) target.tick->SetActive(needed == 0);
  }
  // The slots in use side by side in the middle of their row.
  const float width = shown.empty() ? 0.25f : std::min(0.25f, 1.0f / static_cast<float>(shown.size()));
  // Three slots of width 0.25 start at 0.125 and end at 0.875; four start at 0 and fill the row.
  const float first = 0.5f - width * static_cast<float>(shown.size()) / 2;
  for (std::size_t k = 0; k < shown.size(); ++k)
    if (auto* element = shown[k]->GetComponent<engine::UIElement>()) {
      // Only the horizontal anchors move, so a slot keeps its vertical place.
      element->anchorMin.x = first + width * static_cast<float>(k);
      element->anchorMax.x = first + width * static_cast<float>(k + 1);
    }
  // A board that offered no move gave the life back, as the words in the keep button's place say.
  const int lives = Configure::instance ? Configure::instance->life : 0;
  SetText(lifeText, "This try used a life: " + std::to_string(lives) + " left");
  if (lifeText) lifeText->SetActive(!BoardWithoutMoves());
}

void UILosePopup::OpenShop() {
  if (shopPopup) shopPopup->OpenPopupOnce();
}

void UILosePopup::KeepButtonClick() {
  ButtonClickSound();
  // Open hides the keep button on such a board; this also stops a call that arrives by another
  // way.
  if (BoardWithoutMoves()) return;
  // The price as it stands at the tap, not as the popup showed it.
  const int cost = Configure::instance->keepPlayingCost;
  // A balance equal to the price is enough. Turning to the shop before Spend lets the player come
  // back and tap again.
  if (cost > CoinBalance()) {
    OpenShop();
    return;
  }
  // Must precede the payment: a second tap then stops here instead of paying twice.
  if (!Spend()) return;
  PayCoins(cost);
  if (Board* board = Board::Instance) {
    board->KeepPlaying(kExtraMoves);
    if (PlayScreenPort* screen = PlayScreenPort::Of(*board); screen && screen->UITop) screen->UITop->Set5Moves();
  }
  Close();
}

void UILosePopup::SkipButtonClick() {
  ButtonClickSound();
  const int cost = Configure::instance->skipLevelCost;
  if (cost > CoinBalance()) {
    OpenShop();
    return;
  }
  if (!Spend()) return;
  // The price and the passed level reach the file in one write: no crash keeps one without the other.
  const auto payAndPass = [cost] {
    PayCoins(cost);
    if (Board* board = Board::Instance) board->SaveLevelInfo();
  };
  // Without GameData there is nothing to group the writes, so the same steps run directly;
  // PayCoins then only plays its sound.
  if (GameData::instance)
    GameData::instance->SaveTogether(payAndPass);
  else
    payAndPass();
  // Set before leaving. Skipping level 7 stores 8, while a replay stores 7 and an exit leaves the
  // value alone.
  Configure::instance->autoPopup = LevelNumber() + 1;
  LeavePlayScreen(true);
}

void UILosePopup::ReplayButtonClick() {
  ButtonClickSound();
  if (!Spend()) return;
  Configure::instance->autoPopup = LevelNumber();
  LeavePlayScreen(true);
  // Asked for after the screen has been told to leave. Replay and exit do this; the two choices
  // paid with coins do not.
  AdService::ShowInterstitialIfAny();
}

void UILosePopup::ExitButtonClick() {
  ButtonClickSound();
  if (!Spend()) return;
  LeavePlayScreen(false);
  AdService::ShowInterstitialIfAny();
}
