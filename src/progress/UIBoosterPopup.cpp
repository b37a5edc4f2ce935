/*
 * Sells one booster for coins. A table row per booster type joins its two prices, its stock field,
 * the method that saves that stock and its popup's template name; the static lookups and the
 * purchase read the same row. A purchase compares coins with the price, saves both changes
 * together, then hands the booster on: an in-level one is armed on the bar, a begin one is ticked
 * on the level popup. The popup closes after that, and for an in-level booster the board then
 * resumes.
 */
#include "progress/UIBoosterPopup.h"

#include "audio/AudioManager.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/EnumNames.h"
#include "screens/Booster.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "progress/GameData.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "screens/UILevelPopup.h"

namespace {

// Member pointers let one purchase routine serve every type. `save` takes the new stock total, not
// the change.
struct Catalogue {
  int Configure::*cost1;
  int Configure::*cost2;
  int GameDataFields::*stock;
  void (GameData::*save)(int);
  // Booster.cpp finds the in-level popups by these names plus "(Clone)", so a rename has to be
  // made in both places.
  const char* templateName;
};

// Indexed by BOOSTER_TYPE, NONE first.
const Catalogue kCatalogue[] = {
    {nullptr, nullptr, nullptr, nullptr, ""},
    {&Configure::singleBreakerCost1, &Configure::singleBreakerCost2, &GameDataFields::singleBreaker,
     &GameData::SaveSingleBreaker, "SingleBoosterPopup"},
    {&Configure::columnBreakerCost1, &Configure::columnBreakerCost2, &GameDataFields::columnBreaker,
     &GameData::SaveColumnBreaker, "ColumnBoosterPopup"},
    {&Configure::rowBreakerCost1, &Configure::rowBreakerCost2, &GameDataFields::rowBreaker, &GameData::SaveRowBreaker,
     "RowBoosterPopup"},
    {&Configure::rainbowBreakerCost1, &Configure::rainbowBreakerCost2, &GameDataFields::rainbowBreaker,
     &GameData::SaveRainbowBreaker, "RainbowBoosterPopup"},
    {&Configure::ovenBreakerCost1, &Configure::ovenBreakerCost2, &GameDataFields::ovenBreaker,
     &GameData::SaveOvenBreaker, "OvenBoosterPopup"},
    {&Configure::beginFiveMovesCost1, &Configure::beginFiveMovesCost2, &GameDataFields::beginFiveMoves,
     &GameData::SaveBeginFiveMoves, "BeginBooster1Popup"},
    {&Configure::beginRainbowCost1, &Configure::beginRainbowCost2, &GameDataFields::beginRainbow,
     &GameData::SaveBeginRainbow, "BeginBooster2Popup"},
    {&Configure::beginBombBreakerCost1, &Configure::beginBombBreakerCost2, &GameDataFields::beginBombBreaker,
     &GameData::SaveBeginBombBreaker, "BeginBooster3Popup"},
};

// NONE has index 0 and a row of null member pointers, so it gives nullptr just as an index past
// the table does. An entry that is returned can be used without checking its pointers.
const Catalogue* EntryOf(BOOSTER_TYPE type) {
  const int index = ToInt(type);
  return index >= 1 && index < static_cast<int>(std::size(kCatalogue)) ? &kCatalogue[index] : nullptr;
}

bool IsInLevel(BOOSTER_TYPE type) { return ToInt(type) >= 1 && ToInt(type) <= 5; }

// A begin booster bought from the level popup's slot `slot` (1 to 3) is ticked there at once.
void SelectOnLevelPopup(int slot, int amount) {
  engine::GameObject* open = engine::Engine::Get().Find("LevelPopup(Clone)");
  UILevelPopup* popup = open ? open->GetComponent<UILevelPopup>() : nullptr;
  if (!popup) return;
  // `slot - 1` indexes both arrays unchecked, so `slot` has to be 1 to 3.
  const engine::Ref<engine::GameObject>* numbers[] = {&popup->number1, &popup->number2, &popup->number3};
  const engine::Ref<engine::GameObject>* adds[] = {&popup->add1, &popup->add2, &popup->add3};
  if (engine::GameObject* number = numbers[slot - 1]->Get())
    if (auto* text = number->GetComponent<engine::Text>()) text->text = std::to_string(amount);
  if (engine::GameObject* add = adds[slot - 1]->Get()) add->SetActive(false);
  popup->BeginBoosterClick(slot);
}

}  // namespace

int UIBoosterPopup::Price(BOOSTER_TYPE type, int package) {
  const Catalogue* entry = EntryOf(type);
  if (!entry || !Configure::instance) return 0;
  // Any package but 2 is priced as package 1. BuyButtonClick picks the amount by the same test,
  // which keeps price and amount matched.
  return (*Configure::instance).*(package == 2 ? entry->cost2 : entry->cost1);
}

int UIBoosterPopup::Stock(BOOSTER_TYPE type) {
  const Catalogue* entry = EntryOf(type);
  return entry && GameData::instance ? static_cast<const GameDataFields&>(*GameData::instance).*(entry->stock) : 0;
}

std::string UIBoosterPopup::TemplateName(BOOSTER_TYPE type) {
  const Catalogue* entry = EntryOf(type);
  return entry ? entry->templateName : "";
}

void UIBoosterPopup::Open() {
  if (booster == BOOSTER_TYPE::NONE) return;
  if (cost1) cost1->text = std::to_string(Price(booster, 1));
  if (cost2) cost2->text = std::to_string(Price(booster, 2));
}

void UIBoosterPopup::ButtonClickAudio() {
  if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
}

void UIBoosterPopup::BuyButtonClick(int package) {
  const Catalogue* entry = EntryOf(booster);
  // Configure is required up front because Price answers 0 without it, which would pass the coin
  // check as a free purchase.
  if (clicking || !entry || !GameData::instance || !Configure::instance) return;
  clicking = true;
  // Presses are ignored for the next second, after a refused purchase too, so a double tap is
  // charged once.
  StartRoutine(ClearClicking());

  const int price = Price(booster, package);
  const int amount = package == 2 ? Configure::instance->package2Amount : Configure::instance->package1Amount;
  GameData& progress = *GameData::instance;
  // A balance equal to the price is enough: 90 coins at a price of 90 leave 0.
  if (progress.playerCoin < price) {
    if (PopupOpener* shop = shopPopup.Get()) shop->OpenPopupOnce();
    return;
  }
  // Coins and stock reach the file in one write: no crash can charge without delivering.
  progress.SaveTogether([&] {
    // The second save replaces the stock: with 0 held, an amount of 3 stores 3. The bar opens this
    // popup only when nothing is left.
    progress.SavePlayerCoin(progress.playerCoin - price);
    (progress.*(entry->save))(amount);
  });
  if (AudioManager::instance) AudioManager::instance->CoinPayAudio();
  engine::LogInfo("bought " + std::to_string(amount) + " x " + std::string(NameOf(booster)) + " for " +
                  std::to_string(price) + " coins");

  if (IsInLevel(booster) && Booster::instance) {
    // Bought to be used: the bar shows the new stock with the booster armed.
    Booster::instance->ShowAmounts();
    // Armed while the board is still held; ResumeBoard comes last, so play goes on with the
    // booster ready.
    Booster::instance->ActiveBooster(booster);
  }
  // Begin types 6, 7 and 8 become slots 1, 2 and 3.
  if (!IsInLevel(booster)) SelectOnLevelPopup(ToInt(booster) - 5, amount);
  // This popup, not the first one found by its name.
  Spend();
  Close();
  if (IsInLevel(booster)) ResumeBoard();
}

void UIBoosterPopup::CloseButtonClick() {
  if (!Board::Instance) return;
  ButtonClickAudio();
  ResumeBoard();
}

void UIBoosterPopup::ResumeBoard() {
  // A board means the play screen, where the popup paused the level; on the map there is none.
  if (Board::Instance) Board::Instance->ResumeAfterPopup();
}

engine::Routine UIBoosterPopup::ClearClicking() {
  co_await engine::Seconds(1.0f);
  clicking = false;
}
