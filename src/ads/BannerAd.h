#pragma once

#include <string>

#include "ads/AdNetwork.h"
#include "engine/Component.h"

// A banner across the bottom of the screen for as long as its object is active: each time it
// becomes active it asks for a fresh one (only with a network), and it takes it away when it
// becomes inactive or goes with its screen.
class BannerAd : public engine::Component {
 public:
  std::string bannerid;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  [[nodiscard]] bool hasBanner() const { return bannerView != 0; }
  // The strip, in reference units, that a screen built now keeps clear at its foot for a banner:
  // the network's banner height while one can be asked for, else nothing (offline, no network).
  [[nodiscard]] static float RoomToKeep();

 private:
  void Remove();

  AdHandle bannerView = 0;
  bool started_ = false;
};
