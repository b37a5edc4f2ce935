#include "screens/UIWinPopup.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "ads/AdService.h"
#include "audio/AudioManager.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Canvas.h"
#include "engine/Image.h"
#include "engine/Particles.h"
#include "engine/Render.h"
#include "engine/UIElement.h"
#include "engine/Text.h"
#include "engine/Tween.h"
#include "progress/Lives.h"
#include "screens/LeavePlayScreen.h"
#include "screens/PopupLayout.h"

namespace {

constexpr float kScoreCountUp = 0.9f;  // seconds; done before the first star shows at 1 s

void SetText(engine::GameObject* object, const std::string& text) {
  if (auto* label = object ? object->GetComponent<engine::Text>() : nullptr) label->text = text;
}

void Show(engine::GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void StarSound(int k) {
  AudioManager* audio = AudioManager::instance;
  if (!audio) return;
  if (k == 1) audio->Star1Audio();
  if (k == 2) audio->Star2Audio();
  if (k == 3) audio->Star3Audio();
}

// Particles draw in the world, under every canvas: the burst is thrown from the world point
// behind the star's middle on the screen, and drawn just over the canvas the popup is on.
void Burst(engine::GameObject* star) {
  if (!star) return;
  engine::GameObject* effect = engine::Instantiate(Configure::StarExplode(), star);
  if (!effect) return;
  effect->localPosition = {0, 0, 0};
  const auto* element = star->GetComponent<engine::UIElement>();
  const engine::Canvas* canvas = element ? element->canvas() : nullptr;
  const engine::Camera* camera = engine::Camera::main();
  // Without a canvas or camera there is no world point to work out, so the burst stays at the
  // star's own origin with its original size and sorting.
  if (!canvas || !camera) return;
  const engine::Rect rect = element->ScreenRect();
  engine::Vec3 at = camera->ScreenToWorldPoint({rect.x + rect.w / 2, rect.y + rect.h / 2});
  // Puts the burst on the z = 0 plane, whatever depth the conversion gave.
  at.z = 0;
  effect->SetPosition(at);
  // The effect is made for a piece of the board; a star on the popup is larger.
  const float pixelsPerUnit = camera->PixelsPerUnit();
  // The star's width in world units over the size of a board node: 180 pixels at 100 pixels per
  // unit and a node size of 0.9 would give 2. It never shrinks the effect, and a zero scale gives
  // 1 instead of a division by zero.
  const float grow = pixelsPerUnit > 0 ? std::max(1.0f, rect.w / pixelsPerUnit / Board::NodeSize()) : 1.0f;
  std::vector<engine::ParticleSystem*> systems;
  effect->GetComponentsInChildren(systems, true);
  for (engine::ParticleSystem* system : systems) {
    system->sortingLayerName = canvas->sortingLayerName;
    system->sortingOrder = canvas->sortingOrder + 1;
    // Speed, sizes and gravity all grow by one factor, so the burst keeps its shape while covering
    // a larger area.
    for (engine::FloatRange* range : {&system->speed, &system->startSize, &system->endSize}) {
      range->min *= grow;
      range->max *= grow;
    }
    system->gravity *= grow;
  }
}

}  // namespace

void UIWinPopup::Open() {
  const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
  const Board* board = Board::Instance;
  const int stars = board ? board->star : 0;
  const Configure& configure = *Configure::instance;

  SetText(levelText, "Level " + std::to_string(level));
  Show(star1, false);
  Show(star2, false);
  Show(star3, false);
  StartRoutine(ShowStars());
  Show(buttonText ? buttonText->parent() : nullptr, false);

  const int bonus[4] = {0, configure.bonus1Star, configure.bonus2Star, configure.bonus3Star};
  SetText(bonusText, std::to_string(stars >= 1 && stars <= 3 ? bonus[stars] : 0));
  // The score counts up from nothing while the first star waits, as the header's does.
  const auto score = board ? board->score : 0;
  SetText(scoreText, "Score: 0");
  if (scoreText) {
    const engine::Ref<engine::GameObject> label(scoreText);
    engine::Tweens::ValueTo(scoreText, 0, 1, {.time = kScoreCountUp, .ease = engine::Ease::LINEAR},
                            [label, score](float u) {
                              const double shown = static_cast<double>(score) * u;
                              if (label) SetText(label.Get(), "Score: " + std::to_string(static_cast<std::int64_t>(shown)));
                            });
  }

  // A level without a cake number (0) has no picture to show, as on the level popup.
  const int cakeNumber = LevelLoader::instance ? LevelLoader::instance->cake : 0;
  const std::string picture =
      cakeNumber >= 1 && spriteOf ? spriteOf(Configure::Cake("cake_" + std::to_string(cakeNumber) + "_4")) : "";
  if (cake) {
    cake->sprite = picture;
    cake->gameObject()->SetActive(!picture.empty());
  }

  if (level == configure.maxLevel) SetText(buttonText, "Close");
  // Winning gives back the life spent to play.
  Lives::Add(*Configure::instance, 1);
}

engine::Routine UIWinPopup::ShowStars() {
  // Read once before the first wait, so a later change on the board does not alter the sequence.
  const int n = Board::Instance ? Board::Instance->star : 0;
  co_await engine::Seconds(1.0);
  // Three stars appear at about 1.0, 1.5 and 2.0 s and the button at 2.5 s. With no stars the
  // button still comes, at 1.5 s, so the player is never left without a way on.
  if (n >= 1 && n <= 3) {
    engine::GameObject* stars[3] = {star1, star2, star3};
    for (int k = 1; k <= n; ++k) {
      if (k > 1) co_await engine::Seconds(0.5);
      Show(stars[k - 1], true);
      StarSound(k);
      Burst(stars[k - 1]);
    }
  }
  co_await engine::Seconds(0.5);
  Show(buttonText ? buttonText->parent() : nullptr, true);
}

void UIWinPopup::MapAutoPopup() {
  ButtonClickSound();
  if (!Spend()) return;
  const int level = LevelLoader::instance ? LevelLoader::instance->level : 0;
  // After level 8 this is 9, the level whose popup is to follow on the map.
  Configure::instance->autoPopup = level + 1;
  LeavePlayScreen(false);
  AdService::ShowInterstitialIfAny();
}
