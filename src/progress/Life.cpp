/*
 * Shows the life count and the countdown on two labels and hands every change to Lives, which
 * works on the shared Configure instance. Update catches up with the clock and redraws each frame,
 * so runTimer is recomputed from the lives rather than counted down. Configure::instance must be
 * set before Start runs, as the methods dereference it.
 */
#include "progress/Life.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/Text.h"
#include "progress/Lives.h"

void Life::Awake() {
  // A return to the foreground reloads the stored lives; the next frame catches up from there.
  Configure::onLifeBarResume = [](engine::GameObject& bar) {
    if (Life* display = bar.GetComponent<Life>()) display->runTimer = false;
  };
}

void Life::Start() {
  Configure& tuning = *Configure::instance;
  // Without a stored life count the player begins with full lives, saved straight away.
  if (!engine::Engine::Get().prefs().HasKey(Configure::stringLife)) {
    tuning.life = tuning.maxLife;
    Lives::Save(tuning);
  }
  oneLifeRecoveryTime = Lives::OneLifeRecoveryTime(tuning);
  Update();
}

void Life::Update() {
  runTimer = CheckRecoveryTime();
  ShowLives();
}

bool Life::CheckRecoveryTime() {
  Configure& tuning = *Configure::instance;
  Lives::CatchUp(tuning);
  return tuning.life < tuning.maxLife;
}

void Life::CalculateTimer(float duration) {
  Lives::CalculateTimer(*Configure::instance, duration);
  ShowLives();
}

void Life::AddLife(int count) {
  Lives::Add(*Configure::instance, count);
  ShowLives();
}

void Life::ReduceLife(int /*count*/) {
  Lives::Spend(*Configure::instance);
  // Set here too, so the flag is right before the next Update.
  runTimer = Configure::instance->life < Configure::instance->maxLife;
  ShowLives();
}

std::string Life::TimerText(int life, int maxLife, float timer, bool withHours) {
  if (life >= maxLife) return std::to_string(life) + "/" + std::to_string(life);
  // Clamped so no stored timer, however odd, can overflow the cast or the text.
  const long total = timer > 0 ? static_cast<long>(std::floor(std::min(timer, 359999.0f))) : 0;
  // 3725 seconds split into 1, 2 and 5: "01:02:05" with hours, "62:05" without, since the hours
  // then go into the minutes.
  const int h = static_cast<int>(total / 3600);
  const int m = static_cast<int>((total - h * 3600L) / 60);
  const int s = static_cast<int>(total - h * 3600L - m * 60L);
  char text[40];
  if (withHours)
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", h, m, s);
  else
    std::snprintf(text, sizeof text, "%02d:%02d", m + h * 60, s);
  return text;
}

void Life::ShowLives() {
  const Configure& tuning = *Configure::instance;
  if (engine::Text* label = lifeText.Get()) {
    std::string shown = std::to_string(tuning.life);
    // Compared first, so a frame without a change leaves the label untouched.
    if (label->text != shown) label->text = std::move(shown);
  }
  if (engine::Text* label = timerText.Get()) {
    std::string shown = TimerText(tuning.life, tuning.maxLife, tuning.timer, tuning.lifeRecoveryHour >= 1);
    if (label->text != shown) label->text = std::move(shown);
  }
}
