#pragma once

#include <functional>
#include <string>

#include "engine/Routine.h"
#include "screens/Popup.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

// The result of a won level: its number, score, star bonus and cake, the stars one by one, then
// the continue button.
class UIWinPopup : public Popup {
 public:
  // Labels and pictures of the popup (children of it, so they live exactly as long).
  engine::GameObject* levelText = nullptr;
  engine::GameObject* scoreText = nullptr;
  engine::GameObject* bonusText = nullptr;
  engine::GameObject* buttonText = nullptr;  // its parent is the continue button
  engine::Image* cake = nullptr;
  engine::GameObject* star1 = nullptr;
  engine::GameObject* star2 = nullptr;
  engine::GameObject* star3 = nullptr;
  // The picture an asset path stands for ("Cakes/cake_2_4" → its sprite); empty when none.
  std::function<std::string(const std::string&)> spriteOf;

  void Open() override;
  engine::Routine ShowStars();
  // The continue button.
  void MapAutoPopup();
};
