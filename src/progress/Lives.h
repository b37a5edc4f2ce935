#pragma once

#include <cstdint>
#include <string>

#include "content/Configure.h"

// The lives rules on the lives state of the configuration record: spending, gaining and the
// refill over real time. The engine's date and time is their only clock, so a countdown goes on
// while the app is closed or another screen is shown, and a test moves it by hand.
//
// `Configure.exitDateTime` is the moment up to which `timer` is right. A catch-up advances the
// timer by the time since that moment and moves the moment to now, so the same time is never
// counted twice. Life, timer and moment reach the preference store together, whenever the
// lives change, so whatever was stored last still catches up correctly.
class Lives {
 public:
  // The moment that was never set: the earliest date, in the stored form. Compared as text.
  static inline const std::string& kNeverSet = Configure::kNeverSetMoment;

  [[nodiscard]] static float OneLifeRecoveryTime(const Configure& tuning);

  // The stored lives, once at start; a damaged value comes back into range.
  static void Load(Configure& tuning);
  // Life, timer and moment to the preference store, flushed.
  static void Save(Configure& tuning);

  // Brings the countdown up to now; true when lives were added.
  static bool CatchUp(Configure& tuning);
  // The countdown after `seconds` more have passed: the running timer is used up first, then a
  // life comes every full recovery time, up to the cap; the timer restarts with the remainder.
  // True when lives were added.
  static bool CalculateTimer(Configure& tuning, double seconds);

  // One attempt costs one life, never below 0; a countdown starts when the lives were full.
  static void Spend(Configure& tuning);
  // Up to the cap; full lives stop the countdown.
  static void Add(Configure& tuning, int count);

  // Seconds from the stored moment to `now`. A moment never set, unreadable or after `now` (the
  // clock was set back) counts as no time away and becomes `now`, so it never grants lives and
  // never holds the countdown still.
  [[nodiscard]] static std::int64_t SecondsAway(Configure& tuning, std::int64_t now);
};
