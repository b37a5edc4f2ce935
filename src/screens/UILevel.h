#pragma once

#include <string>

#include "content/Enums.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
}
class PopupOpener;

// One level button of the map. Its level is its place among its siblings; its look follows the
// highest opened level and the stars saved for it, decided once when the map is built.
class UILevel : public engine::Component {
 public:
  int level = 0;
  MAP_LEVEL_STATUS status = MAP_LEVEL_STATUS::LOCKED;
  // The level's file does not ship yet: shown as coming soon and never opened.
  bool comingSoon = false;

  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::GameObject> number;
  engine::Ref<engine::GameObject> star1;
  engine::Ref<engine::GameObject> star2;
  engine::Ref<engine::GameObject> star3;
  std::string openedBackgroundSprite;
  std::string currentBackgroundSprite;  // under locked buttons
  std::string playingBackgroundSprite;  // the level the player is on
  std::string comingSoonBackgroundSprite;
  engine::Ref<engine::GameObject> lockedBackgroundSprite;
  engine::Ref<engine::GameObject> comingSoonSign;
  std::string starGoldSprite;
  std::string starGreySprite;
  engine::Ref<engine::GameObject> button;
  engine::Ref<PopupOpener> levelPopup;

  void LevelClick();
  void ShowHelp(int level);
  engine::Routine StartShowHelp(int level);

  void Start() override;

 private:
  void ShowStars();
};
