#pragma once

#include <string>

#include "content/Enums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "screens/Popup.h"

namespace engine {
class Text;
}
class PopupOpener;

// A booster's purchase popup: two packages of one booster for coins. Too few coins opens the
// shop and charges nothing; a purchase takes the coins and sets the stock in one save.
class UIBoosterPopup : public Popup {
 public:
  BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
  engine::Ref<engine::Text> cost1;
  engine::Ref<engine::Text> cost2;
  bool clicking = false;  // a purchase less than a second ago
  engine::Ref<PopupOpener> shopPopup;

  void BuyButtonClick(int package);
  // The close button's and the back key's: the level goes on (on the map there is no board).
  void CloseButtonClick();
  void ButtonClickAudio();
  // CloseButtonClick without its click, for a close button that plays its own.
  void ResumeBoard();

  // The coin price of package 1 or 2 of `type`; 0 for NONE.
  [[nodiscard]] static int Price(BOOSTER_TYPE type, int package);
  // The stock the player holds of `type`.
  [[nodiscard]] static int Stock(BOOSTER_TYPE type);
  // The template whose instance sells `type`, and that instance's name.
  [[nodiscard]] static std::string TemplateName(BOOSTER_TYPE type);

  void Open() override;

 private:
  engine::Routine ClearClicking();
};
