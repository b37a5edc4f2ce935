#include "screens/UILosePopup.h"

#include <string>

#include "ads/AdService.h"
#include "audio/AudioManager.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/GameObject.h"
#include "engine/Text.h"
#include "progress/GameData.h"
#include "progress/Lives.h"
#include "screens/LeavePlayScreen.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"
#include "screens/UITop.h"

namespace {

constexpr int kExtraMoves = 5;

void SetText(engine::GameObject* object, const std::string& text) {
  if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

[[nodiscard]] int CoinBalance() { return GameData::instance ? GameData::instance->GetPlayerCoin() : 0; }

// Takes `cost` from the balance and saves it; the caller has checked the balance covers it.
void PayCoins(int cost) {
  if (AudioManager::instance) AudioManager::instance->CoinPayAudio();
  if (GameData::instance) GameData::instance->SavePlayerCoin(CoinBalance() - cost);
}

[[nodiscard]] int LevelNumber() { return LevelLoader::instance ? LevelLoader::instance->level : 0; }

[[nodiscard]] bool BoardWithoutMoves() { return Board::Instance && Board::Instance->endedWithoutMoves; }

}  // namespace

void UILosePopup::Open() {
  UpdateCoinAmountLabel();
  SetText(keepCost, std::to_string(Configure::instance->keepPlayingCost));
  SetText(skipCost, std::to_string(Configure::instance->skipLevelCost));
  const bool noMoves = BoardWithoutMoves();
  if (keepButton) keepButton->SetActive(!noMoves);
  if (noMovesText) noMovesText->SetActive(noMoves);
  if (!noMoves) return;
  SetText(titleText, "No moves");
  // The board failed the player, not the other way round.
  Lives::Add(*Configure::instance, 1);
}

void UILosePopup::UpdateCoinAmountLabel() { SetText(coinText, std::to_string(CoinBalance())); }

void UILosePopup::OpenShop() {
  if (shopPopup) shopPopup->OpenPopupOnce();
}

void UILosePopup::KeepButtonClick() {
  ButtonClickSound();
  if (BoardWithoutMoves()) return;
  // The price as it stands at the tap, not as the popup showed it.
  const int cost = Configure::instance->keepPlayingCost;
  if (cost > CoinBalance()) {
    OpenShop();
    return;
  }
  if (!Spend()) return;
  PayCoins(cost);
  if (Board* board = Board::Instance) {
    board->moveLeft = kExtraMoves;
    if (board->UITop) board->UITop->Set5Moves();
    board->state = GAME_STATE::WAITING_USER_SWAP;
    board->checkHintCall = 0;
    board->Hint();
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
  if (GameData::instance)
    GameData::instance->SaveTogether(payAndPass);
  else
    payAndPass();
  Configure::instance->autoPopup = LevelNumber() + 1;
  LeavePlayScreen(true);
}

void UILosePopup::ReplayButtonClick() {
  ButtonClickSound();
  if (!Spend()) return;
  Configure::instance->autoPopup = LevelNumber();
  LeavePlayScreen(true);
  AdService::ShowInterstitialIfAny();
}

void UILosePopup::ExitButtonClick() {
  ButtonClickSound();
  if (!Spend()) return;
  LeavePlayScreen(false);
  AdService::ShowInterstitialIfAny();
}
