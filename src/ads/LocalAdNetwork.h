#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>

#include "ads/AdNetwork.h"
#include "engine/Ref.h"

namespace engine {
class GameObject;
}

// How the local network behaves, from the tuning file.
struct LocalAdSettings {
  double loadSeconds = 0.5;    // from a load to its answer
  float fillRate = 1;          // the share of loads that find an ad
  std::string failingUnit;     // a unit that never fills (empty: none), to try the fallbacks
  double rewardedSeconds = 5;  // how long a video plays before it can be closed
  std::uint64_t seed = 1;      // draws the fill, apart from the game's own random source
};

// Our own house ads: full-screen pictures with a close button (a video counts down first), and
// a strip across the bottom for banners. Answers come on a later frame than the call, and a
// destroyed ad answers nothing.
class LocalAdNetwork : public AdNetwork {
 public:
  // `settings` is read at each load and show, so a change of tuning takes effect at once.
  LocalAdNetwork(engine::GameObject& host, std::function<LocalAdSettings()> settings);
  ~LocalAdNetwork() override;

  void Initialize(std::function<void()> done) override;
  [[nodiscard]] AdHandle Create(AdKind kind, const std::string& unitId, AdEvents events) override;
  [[nodiscard]] float BannerHeight() const override;
  void Load(AdHandle ad, const AdRequest& request) override;
  [[nodiscard]] bool IsLoaded(AdHandle ad) const override;
  void Show(AdHandle ad) override;
  void Destroy(AdHandle ad) override;
  void Update() override;

  // The ad closes as its close button would; false while it cannot be closed yet.
  bool Close(AdHandle ad);
  [[nodiscard]] bool showing() const;

 private:
  struct Ad {
    AdKind kind = AdKind::INTERSTITIAL;
    std::string unit;
    AdEvents events;
    AdState state = AdState::EMPTY;
    double answerAt = 0;  // unscaled time a load is answered
    double closableAt = 0;
    bool rewarded = false;
    engine::Ref<engine::GameObject> view;
  };
  struct Pending {
    AdHandle ad = 0;  // 0: not about an ad (the start-up answer)
    std::uint64_t frame = 0;
    std::function<void()> call;
  };

  void Post(AdHandle ad, std::function<void()> call);
  [[nodiscard]] bool Fills(AdHandle ad, const std::string& unit) const;
  void BuildFullScreen(AdHandle handle, Ad& ad);
  void BuildBanner(Ad& ad);
  void UpdateShowing(AdHandle handle, Ad& ad, double now);

  engine::Ref<engine::GameObject> host_;
  std::function<LocalAdSettings()> settings_;
  std::map<AdHandle, Ad> ads_;
  std::deque<Pending> pending_;
  AdHandle next_ = 1;
};
