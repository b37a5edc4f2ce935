#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "ads/AdNetwork.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"

using Watch_Ads = std::function<void()>;

// The app-wide controller of interstitials and rewarded videos: one of each kept loading or
// loaded, a failed load retried once with the fallback unit, then again after a growing wait
// while the device is online. An ad on screen is never replaced or destroyed, and shows only
// when nothing else does. The reward is paid here, when a video that really opened closes, so
// it does not depend on the shop that asked for it still being open.
class AdService : public engine::Component {
 public:
  static constexpr SingleInstance<AdService> Instance{};
  static constexpr int kVideoReward = 100;

  // What to run when a rewarded video closes; one registration pays once (the callback clears it).
  static inline thread_local Watch_Ads watch_ads;

  AdHandle interstitial = 0;
  AdHandle rewardedAd = 0;
  std::string InterstitialId;
  std::string RewardedId;
  std::string InterstitialId1;
  std::string RewardedId1;

  // An object that survives screen loads, holding the service and its waiting overlay.
  static AdService* Create();

  void ShowInterstitial();
  // ShowInterstitial on the running service; nothing where there is none (a bare test screen).
  static void ShowInterstitialIfAny();
  void ShowRewardedAd();
  void RequestInterstitial(const std::string& id, bool first);
  void RequestRewardedVideoAds(const std::string& id, bool first);
  [[nodiscard]] AdRequest CreateAdRequest() const { return {}; }
  // An empty rewarded slot asks at once (the shop calls this as it opens).
  void RequestRewardedIfEmpty();

  [[nodiscard]] AdState interstitialState() const { return interstitialState_; }
  [[nodiscard]] AdState rewardedState() const { return rewardedState_; }
  [[nodiscard]] bool RewardedLoaded() const;
  // An ad, or the wait before one, covers the screen.
  [[nodiscard]] bool Showing() const;
  [[nodiscard]] AdNetwork* network() const { return network_.get(); }

  void HandleInterstitialLoaded();
  void HandleInterstitialFailedToLoad(const std::string& message);
  void HandleInterstitialFailedToLoad1(const std::string& message);
  void HandleInterstitialOpened();
  void HandleInterstitialClosed();
  void HandleInterstitialLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const std::string& message);
  void HandleRewardedAdFailedToLoad1(const std::string& message);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow();
  void HandleRewardedAdClosed();
  void HandleUserEarnedReward();

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Retry {
    double at = 0;
    double wait = 0;
  };
  [[nodiscard]] bool Online() const;
  // Wraps a handler so that it runs only while the request numbered `tag` is still the slot's.
  template <class... Args>
  std::function<void(Args...)> For(std::uint64_t tag, std::uint64_t AdService::*slot,
                                   void (AdService::*handler)(Args...));
  void GaveUp(Retry& retry);
  engine::Routine WaitThenShow();
  void KeepMusicDown();

  std::unique_ptr<AdNetwork> network_;
  bool ready_ = false;  // the network has finished starting
  AdState interstitialState_ = AdState::EMPTY;
  AdState rewardedState_ = AdState::EMPTY;
  bool rewardedOpened_ = false;
  bool waiting_ = false;  // the second before an interstitial
  double lastInterstitial_ = -1e9;  // when the last interstitial showed, then when it closed
  Retry interstitialRetry_;
  Retry rewardedRetry_;
  bool musicDown_ = false;
  std::uint64_t interstitialTag_ = 0;
  std::uint64_t rewardedTag_ = 0;
  std::uint64_t tags_ = 0;
  engine::Ref<engine::GameObject> overlay_;
};
