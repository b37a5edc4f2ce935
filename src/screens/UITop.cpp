#include "screens/UITop.h"

#include <charconv>
#include <string>

#include "content/Configure.h"
#include "content/LevelLoader.h"
#include "destroy/EffectPlacement.h"
#include "destroy/TargetArt.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Tween.h"

namespace {

void SetText(engine::GameObject* object, const std::string& value) {
  if (auto* text = object ? object->GetComponent<engine::Text>() : nullptr) text->text = value;
}

engine::Image* ImageOf(engine::GameObject* object) { return object ? object->GetComponent<engine::Image>() : nullptr; }

}  // namespace

void UITop::Start() {
  const LevelLoader* level = LevelLoader::instance;
  if (!level) return;
  SetText(levelText, std::to_string(level->level));
  SetText(scoreText, "0");
  moves = level->moves;
  if (Configure::instance && Configure::instance->beginFiveMoves) moves += Configure::instance->plusMoves;
  ShowMoves();
  star1 = level->score1Star;
  star2 = level->score2Star;
  star3 = level->score3Star;
  if (engine::Image* bar = ImageOf(progess)) bar->fillAmount = 0;
}

void UITop::ShowMoves() { SetText(movesText, std::to_string(moves)); }

void UITop::DecreaseMoves(bool effect) {
  if (effect && movesText) PlacePooledEffect(Configure::RingExplosion(), movesText->position());
  if (moves > 0) {
    moves -= 1;
    ShowMoves();
  }
}

void UITop::Set5Moves() {
  if (movesText) PlacePooledEffect(Configure::RingExplosion(), movesText->position());
  moves = 5;
  ShowMoves();
}

void UITop::UpdateScoreAmount(std::int64_t score) {
  // A count-up taking over carries on from the number on show rather than jumping back.
  if (auto* text = scoreText ? scoreText->GetComponent<engine::Text>() : nullptr) {
    std::int64_t shown = start;
    std::from_chars(text->text.data(), text->text.data() + text->text.size(), shown);
    start = shown;
  }
  StartRoutine(StartUpdateScore(score));
}

// The animations are tweens waited out in seconds, not per-frame loops, so a clock that jumps
// from event to event (the headless player) lands where frame-by-frame play would.
engine::Routine UITop::StartUpdateScore(std::int64_t target) {
  const unsigned run = ++scoreRun_;
  scoreFrom_ = start;
  scoreTarget_ = target;
  // Only the newest run counts up, so it reads its ends from the header: a callback this small
  // is kept without an allocation, and the header starts two of them every move.
  if (scoreText)
    engine::Tweens::ValueTo(scoreText, 0, 1, {.time = duration, .ease = engine::Ease::LINEAR}, [this, run](float u) {
      if (run != scoreRun_) return;
      const double shown =
          static_cast<double>(scoreFrom_) + static_cast<double>(scoreTarget_ - scoreFrom_) * u;
      SetText(scoreText, std::to_string(static_cast<std::int64_t>(shown)));
    });
  co_await engine::Seconds(duration);
  if (run != scoreRun_) co_return;
  start = target;
  SetText(scoreText, std::to_string(target));
}

void UITop::UpdateProgressBar(std::int64_t score) {
  const float s = static_cast<float>(score);
  const float s1 = static_cast<float>(star1), s2 = static_cast<float>(star2), s3 = static_cast<float>(star3);
  if (s < s1)
    progress = s / s1 * progress1;
  else if (s < s2)
    progress = progress1 + (s - s1) / (s2 - s1) * (progress2 - progress1);
  else if (s < s3)
    progress = progress2 + (s - s2) / (s3 - s2) * (progress3 - progress2);
  else
    progress = progress3;
  // Every star the score has reached turns gold, also one whose band was jumped over or is
  // empty (equal thresholds): the header shows the stars the level will award.
  if (score >= star1 && !greeting1) {
    greeting1 = true;
    StartRoutine(Star2Gold(progressStar1));
  }
  if (score >= star2 && !greeting2) {
    greeting2 = true;
    StartRoutine(Star2Gold(progressStar2));
  }
  if (score >= star3 && !greeting3) {
    greeting3 = true;
    StartRoutine(Star2Gold(progressStar3));
  }
  StartRoutine(StartUpdateProgress(progress));
}

engine::Routine UITop::StartUpdateProgress(float target) {
  const unsigned run = ++progressRun_;
  engine::Image* bar = ImageOf(progess);
  if (!bar) co_return;
  progressBar_ = bar;
  const float from = bar->fillAmount;
  engine::Tweens::ValueTo(progess, from, target, {.time = duration, .ease = engine::Ease::LINEAR},
                          [this, run](float value) {
                            if (run == progressRun_) progressBar_->fillAmount = value;
                          });
  co_await engine::Seconds(duration);
  if (run == progressRun_) bar->fillAmount = target;
}

engine::Routine UITop::Star2Gold(engine::GameObject* image) {
  static constexpr float kScales[] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.4f, 1.3f, 1.2f, 1.1f, 1.0f};
  if (!image) co_return;
  co_await engine::Seconds(duration);
  if (engine::Image* star = ImageOf(image)) star->sprite = TemplateLook(Configure::ProgressGoldStar()).sprite;
  for (std::size_t k = 0; k < std::size(kScales); ++k) {
    image->localScale = {kScales[k], kScales[k], 1};
    if (k + 1 < std::size(kScales)) co_await engine::Seconds(0.05);
  }
}
