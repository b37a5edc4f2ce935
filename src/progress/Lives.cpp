/*
 * Works out how many lives came back since a stored moment and keeps life, timer and moment in
 * step, all of them in the Configure record passed in. CatchUp joins the parts: SecondsAway turns
 * the moment into seconds, CalculateTimer spends them on the countdown, and Save follows if lives
 * were added or an unusable moment was replaced. Spending and adding both catch up first, so they
 * change a count that is right for now.
 */
#include "progress/Lives.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/Configure.h"
#include "engine/DateTime.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace {

// A negative count adds nothing. The sum is made in 64 bits, so a huge count ends at the cap
// instead of overflowing.
void AddWithinCap(Configure& tuning, int count) {
  const long long life = static_cast<long long>(tuning.life) + std::max(count, 0);
  tuning.life = static_cast<int>(std::min<long long>(life, tuning.maxLife));
  if (tuning.life >= tuning.maxLife) tuning.timer = 0;
}

// The preference store may hold any text here: a line quotes no more than a moment's length of
// it, and nothing that is not printable.
std::string Shown(const std::string& text) {
  constexpr std::size_t kLongest = 40;
  std::string shown = text.substr(0, kLongest);
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) >= 0x7F) c = '?';
  return "\"" + shown + (text.size() > kLongest ? "...\"" : "\"");
}

}  // namespace

float Lives::OneLifeRecoveryTime(const Configure& tuning) {
  return static_cast<float>(tuning.lifeRecoveryHour) * 60 * 60 + static_cast<float>(tuning.lifeRecoveryMinute) * 60 +
         static_cast<float>(tuning.lifeRecoverySecond);
}

void Lives::Load(Configure& tuning) { tuning.LoadLifeInfo(); }

void Lives::Save(Configure& tuning) {
  if (tuning.exitDateTime.empty()) tuning.exitDateTime = kNeverSet;
  tuning.SaveLifeInfo();
}

std::int64_t Lives::SecondsAway(Configure& tuning, std::int64_t now) {
  // A reference to the field, so the warning below must quote it before the field is overwritten.
  const std::string& moment = tuning.exitDateTime;
  if (moment.empty() || moment == kNeverSet) {
    tuning.exitDateTime = engine::DateTime::ToIso8601(now);
    return 0;
  }
  const std::optional<std::int64_t> then = engine::DateTime::ParseIso8601(moment);
  if (then && *then <= now) return now - *then;
  engine::LogWarning(then ? "lives: the stored moment " + moment + " lies after now (the clock was set back); "
                                "the countdown goes on from now"
                          : "lives: the stored moment " + Shown(moment) + " cannot be read; the countdown goes on from now");
  tuning.exitDateTime = engine::DateTime::ToIso8601(now);
  return 0;
}

bool Lives::CalculateTimer(Configure& tuning, double seconds) {
  if (tuning.life >= tuning.maxLife) {
    tuning.life = tuning.maxLife;
    tuning.timer = 0;
    return false;
  }
  const double period = OneLifeRecoveryTime(tuning);
  if (!(seconds > 0)) seconds = 0;
  // No countdown yet (lives were just spent from full), or one no period can leave: a full one.
  if (!(tuning.timer > 0 && tuning.timer <= period)) tuning.timer = static_cast<float>(period);
  if (seconds < tuning.timer) {
    tuning.timer = static_cast<float>(tuning.timer - seconds);
    return false;
  }
  // With a period of 1800, a timer of 600, 1 life of 5 and 4500 seconds gone, 3900 lie beyond the
  // first life: 1 + 2 lives are earned and the timer restarts at 1800 - 300 = 1500.
  const double beyond = seconds - tuning.timer;
  const int missing = tuning.maxLife - tuning.life;
  const double earned = 1 + std::floor(beyond / period);
  // Compared as doubles before the cast, since a very long absence could earn more than an int
  // holds.
  AddWithinCap(tuning, earned >= missing ? missing : static_cast<int>(earned));
  if (tuning.life < tuning.maxLife) tuning.timer = static_cast<float>(period - std::fmod(beyond, period));
  return true;
}

bool Lives::CatchUp(Configure& tuning) {
  const std::int64_t now = engine::DateTime::NowSecondsSinceEpoch();
  const std::string before = tuning.exitDateTime;
  const std::int64_t away = SecondsAway(tuning, now);
  bool added = false;
  if (tuning.life >= tuning.maxLife) {
    tuning.life = tuning.maxLife;
    tuning.timer = 0;
  } else if (away > 0 || !(tuning.timer > 0)) {
    // With no time away this only starts a missing countdown.
    added = CalculateTimer(tuning, static_cast<double>(away));
    tuning.exitDateTime = engine::DateTime::ToIso8601(now);
  }
  // A moment that could not be used (or was never set) is not left in the store to be judged again.
  const bool repaired = away == 0 && before != tuning.exitDateTime;
  // Mere ticking is not stored: the older timer and older moment in the store still belong
  // together.
  if (added || repaired) Save(tuning);
  return added;
}

void Lives::Spend(Configure& tuning) {
  CatchUp(tuning);
  if (tuning.life <= 0) {
    tuning.life = 0;
    return;
  }
  const bool wasFull = tuning.life >= tuning.maxLife;
  tuning.life -= 1;
  // A countdown already running goes on untouched. From full lives the moment must move to now,
  // because CatchUp leaves it alone then and the time spent full would otherwise count towards the
  // refill.
  if (wasFull) {
    tuning.timer = OneLifeRecoveryTime(tuning);
    tuning.exitDateTime = engine::DateTime::ToIso8601(engine::DateTime::NowSecondsSinceEpoch());
  }
  Save(tuning);
}

void Lives::Add(Configure& tuning, int count) {
  CatchUp(tuning);
  // Taken after the catch-up, which stores its own gains.
  const int before = tuning.life;
  AddWithinCap(tuning, count);
  if (tuning.life != before) Save(tuning);
}
