/*
 * Keeps two ad slots, one interstitial and one rewarded video, moving between empty, loading,
 * ready and showing as the network's events arrive. Awake makes the network, Start initializes it,
 * and Update then delivers its events before asking for loads to fill empty slots. Each request
 * takes a new tag, and its handlers compare that tag with the slot's current one before changing
 * anything. Showing() ties the rest together: it blocks a second ad, holds the back key and keeps
 * the music muted.
 */
#include "ads/AdService.h"

#include <algorithm>
#include <utility>

#include "ads/LocalAdNetwork.h"
#include "audio/BackgroundMusic.h"
#include "content/Configure.h"
#include "engine/Audio.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/UIElement.h"
#include "screens/Help.h"
#include "screens/Popup.h"
#include "screens/PopupLayout.h"

namespace {

// One maker per thread: Make sees only what was installed on its own thread, and a network already
// made is not affected.
thread_local AdNetwork::Maker gMaker;

constexpr double kWaitBeforeInterstitial = 1.0;
constexpr double kMostRetryFactor = 8;

[[nodiscard]] double Now() { return engine::Engine::Get().unscaledTime(); }

}  // namespace

std::unique_ptr<AdNetwork> AdNetwork::Make(engine::GameObject& host) {
  if (gMaker) return gMaker(host);
  const std::uint64_t seed = engine::Engine::Get().options().seed;
  // The tuning is read again at each call, while the seed is fixed when the network is made.
  // Without a Configure the defaults of LocalAdSettings stand.
  return std::make_unique<LocalAdNetwork>(host, [seed] {
    LocalAdSettings settings;
    if (const Configure* tuning = Configure::instance) {
      settings.loadSeconds = tuning->adLoadSeconds;
      settings.fillRate = tuning->adFillRate;
      settings.failingUnit = tuning->adFailingUnit;
      settings.rewardedSeconds = tuning->adRewardedSeconds;
    }
    settings.seed = seed;
    return settings;
  });
}

void AdNetwork::Install(Maker maker) { gMaker = std::move(maker); }

// The overlay shown while an interstitial is about to open: it holds the screen like the ad.
class AdWaitOverlay : public Popup {};

AdService* AdService::Create() {
  engine::GameObject* object = engine::GameObject::Create("AdService");
  engine::GameObject* overlay = engine::GameObject::Create("Ad Overlay", object);
  auto* canvas = overlay->AddComponent<engine::Canvas>();
  canvas->sortingLayerName = "On Top UI";
  // One above the local network's banner (998) and one below its full-screen ads (1000).
  canvas->sortingOrder = 999;
  overlay->AddComponent<engine::UIElement>()->Stretch();
  auto* wait = overlay->AddComponent<AdWaitOverlay>();
  engine::GameObject* dim = engine::GameObject::Create("Backdrop", overlay);
  dim->AddComponent<engine::UIElement>()->Stretch();
  auto* shade = dim->AddComponent<engine::Image>();
  shade->color = engine::Color::Hex("#2a1408");
  shade->color.a = 0.6f;
  wait->backdrop = dim;
  PopupLabel("Ad Overlay Text", overlay, "A word from the bakery...", 44, {0.05f, 0.45f}, {0.95f, 0.55f}, "#fff4e0");
  overlay->SetActive(false);
  // Added last, so the overlay is already child 0 whenever Awake looks for it.
  return object->AddComponent<AdService>();
}

void AdService::Awake() {
  Instance.Claim(this, InstanceScope::APP);
  // A second service that did not get the instance stops here without a network; the null checks
  // on network_ then keep it idle.
  if (!Instance.Get() || Instance.Get() != this) return;
  if (gameObject()->childCount() > 0) overlay_ = gameObject()->GetChild(0);
  if (const Configure* tuning = Configure::instance) {
    InterstitialId = tuning->interstitialId;
    RewardedId = tuning->rewardedId;
    InterstitialId1 = tuning->interstitialId1;
    RewardedId1 = tuning->rewardedId1;
  }
  network_ = AdNetwork::Make(*gameObject());
}

void AdService::Start() {
  if (!network_) return;
  const engine::Ref<AdService> self(this);
  // The first loads wait for the network to have started; Update asks for them then.
  network_->Initialize([self] {
    if (self) self->ready_ = true;
  });
}

void AdService::OnDestroy() {
  // A duplicate going away must not clear the callback or release the back key of the service that
  // holds the instance.
  if (Instance.Get() != this && Instance.Get()) return;
  watch_ads = nullptr;
  if (engine::Engine::Exists()) engine::Engine::Get().HoldBackKey(false);
  network_.reset();
}

bool AdService::Online() const { return engine::Engine::Get().networkReachable(); }

bool AdService::RewardedLoaded() const {
  // Both sides are asked because they change at different times: the local network has the ad
  // ready a frame before the loaded event moves rewardedState_.
  return network_ && rewardedState_ == AdState::READY && network_->IsLoaded(rewardedAd);
}

bool AdService::Showing() const {
  return waiting_ || interstitialState_ == AdState::SHOWING || rewardedState_ == AdState::SHOWING;
}

// The slot is a member pointer, so the current tag is read when the event arrives, not when the
// handler is wrapped. If request 3 was replaced by request 5, a late event of 3 finds 5 in the
// slot and is ignored. Both slots draw from one counter, which starts handing out tags at 1.
template <class... Args>
std::function<void(Args...)> AdService::For(std::uint64_t tag, std::uint64_t AdService::*slot,
                                            void (AdService::*handler)(Args...)) {
  const engine::Ref<AdService> self(this);
  return [self, tag, slot, handler](Args... args) {
    // An answer about an ad dropped since belongs to nobody.
    if (!self || (*self).*slot != tag) return;
    ((*self).*handler)(args...);
  };
}

void AdService::RequestInterstitial(const std::string& id, bool first) {
  // During the wait the loaded ad is about to be shown, so replacing it then would leave
  // WaitThenShow with nothing to show.
  if (!network_ || !Online() || waiting_ || interstitialState_ == AdState::SHOWING) return;
  if (interstitial != 0) network_->Destroy(interstitial);
  const std::uint64_t tag = interstitialTag_ = ++tags_;
  const auto slot = &AdService::interstitialTag_;
  AdEvents events;
  events.loaded = For(tag, slot, &AdService::HandleInterstitialLoaded);
  // The first attempt falls back to the second unit when it fails; the second attempt goes to
  // GaveUp instead. One round is therefore at most two loads, not an endless exchange between the
  // units.
  events.failedToLoad = first ? For(tag, slot, &AdService::HandleInterstitialFailedToLoad)
                              : For(tag, slot, &AdService::HandleInterstitialFailedToLoad1);
  events.opening = For(tag, slot, &AdService::HandleInterstitialOpened);
  events.closed = For(tag, slot, &AdService::HandleInterstitialClosed);
  events.leftApplication = For(tag, slot, &AdService::HandleInterstitialLeftApplication);
  interstitial = network_->Create(AdKind::INTERSTITIAL, id, std::move(events));
  interstitialState_ = AdState::LOADING;
  network_->Load(interstitial, CreateAdRequest());
}

void AdService::RequestRewardedVideoAds(const std::string& id, bool first) {
  if (!network_ || !Online() || rewardedState_ == AdState::SHOWING) return;
  // The previous video is dropped, not destroyed: its late answers are told apart by the tag.
  const std::uint64_t tag = rewardedTag_ = ++tags_;
  const auto slot = &AdService::rewardedTag_;
  AdEvents events;
  events.loaded = For(tag, slot, &AdService::HandleRewardedAdLoaded);
  events.failedToLoad = first ? For(tag, slot, &AdService::HandleRewardedAdFailedToLoad)
                              : For(tag, slot, &AdService::HandleRewardedAdFailedToLoad1);
  events.opening = For(tag, slot, &AdService::HandleRewardedAdOpening);
  events.failedToShow = For(tag, slot, &AdService::HandleRewardedAdFailedToShow);
  events.userEarnedReward = For(tag, slot, &AdService::HandleUserEarnedReward);
  events.closed = For(tag, slot, &AdService::HandleRewardedAdClosed);
  rewardedAd = network_->Create(AdKind::REWARDED, id, std::move(events));
  rewardedState_ = AdState::LOADING;
  rewardedOpened_ = false;
  network_->Load(rewardedAd, CreateAdRequest());
}

void AdService::RequestRewardedIfEmpty() {
  if (rewardedState_ == AdState::EMPTY) RequestRewardedVideoAds(RewardedId, true);
}

void AdService::ShowInterstitial() {
  if (!network_ || Showing()) return;
  if (network_->IsLoaded(interstitial) && interstitialState_ == AdState::READY) {
    // Not too often: a player leaving and replaying a level sees one now and then.
    if (Now() - lastInterstitial_ < Configure::instance->adInterstitialGap) return;
    // Nor over a tutorial step: a new player is not cut off while being taught.
    if (Help::StepOnShow()) return;
    // Set before the routine starts, so Showing() is already true and a second call cannot start
    // another wait.
    waiting_ = true;
    if (engine::GameObject* overlay = overlay_.Get()) overlay->SetActive(true);
    StartRoutine(WaitThenShow());
    engine::LogInfo("Interstital ad");
  } else if (Online() && interstitialState_ == AdState::EMPTY) {
    // An explicit request does not look at the retry time that Update honours. A slot that is
    // still loading is left alone.
    RequestInterstitial(InterstitialId, true);
  }
}

void AdService::ShowInterstitialIfAny() {
  if (AdService* service = Instance) service->ShowInterstitial();
}

engine::Routine AdService::WaitThenShow() {
  // Unscaled: a paused game (time scale 0) still gets its ad and its screen back.
  const double until = Now() + kWaitBeforeInterstitial;
  co_await engine::Until([until] { return Now() + 1e-9 >= until; });
  waiting_ = false;
  if (engine::GameObject* overlay = overlay_.Get()) overlay->SetActive(false);
  // The ad may have gone during the wait; marking the slot empty lets Update load another.
  if (!network_ || !network_->IsLoaded(interstitial)) {
    interstitialState_ = AdState::EMPTY;
    co_return;
  }
  // A tutorial step came up during the wait: the ad keeps for a later request.
  if (Help::StepOnShow()) co_return;
  interstitialState_ = AdState::SHOWING;
  lastInterstitial_ = Now();
  network_->Show(interstitial);
}

void AdService::ShowRewardedAd() {
  if (!network_ || Showing()) return;
  if (RewardedLoaded()) {
    rewardedState_ = AdState::SHOWING;
    // Cleared before showing, so that only an opening event from this showing can earn the reward.
    rewardedOpened_ = false;
    network_->Show(rewardedAd);
  } else if (Online() && rewardedState_ == AdState::EMPTY) {
    RequestRewardedVideoAds(RewardedId, true);
  }
}

void AdService::GaveUp(Retry& retry) {
  const double base = Configure::instance ? Configure::instance->adRetrySeconds : 5;
  // The wait doubles up to eight times the base: with a base of 5 it runs 5, 10, 20, 40 and then
  // stays at 40. A successful load resets it to zero.
  retry.wait = retry.wait <= 0 ? base : std::min(retry.wait * 2, base * kMostRetryFactor);
  retry.at = Now() + retry.wait;
}

void AdService::Update() {
  if (!network_) return;
  // Must come before the ready_ check, because the start-up answer that sets ready_ is itself
  // delivered by this call.
  network_->Update();
  // Read after the events, so the key is released in the frame the closed event arrives. Until
  // then the slot still counts as showing, even if the network has already taken the view down.
  engine::Engine::Get().HoldBackKey(Showing());
  if (!ready_ || !Online()) return;
  const double now = Now();
  // A fresh Retry has `at` 0, so the first load goes out as soon as the network is ready and the
  // device online.
  if (interstitialState_ == AdState::EMPTY && now >= interstitialRetry_.at) RequestInterstitial(InterstitialId, true);
  if (rewardedState_ == AdState::EMPTY && now >= rewardedRetry_.at) RequestRewardedVideoAds(RewardedId, true);
}

void AdService::LateUpdate() { KeepMusicDown(); }

void AdService::KeepMusicDown() {
  BackgroundMusic* music = BackgroundMusic::Instance;
  engine::AudioSource* source = music ? music->source() : nullptr;
  if (Showing()) {
    // The screen below may change, and bring its own music, while the ad is up.
    if (source) source->SetVolume(0);
    // Set even when there is no source, so music that appears later still gets its volume set when
    // the ad ends. The flag makes that happen once, not every frame.
    musicDown_ = true;
  } else if (musicDown_) {
    musicDown_ = false;
    const bool musicOn = engine::Engine::Get().prefs().GetInt(Configure::music_on, 1) == 1;
    if (source) source->SetVolume(musicOn ? BackgroundMusic::MAX_VOLUME : 0);
  }
}

void AdService::HandleInterstitialLoaded() {
  engine::LogInfo("Tulo + HandleInterstitialLoaded event received");
  interstitialState_ = AdState::READY;
  interstitialRetry_ = {};
}

void AdService::HandleInterstitialFailedToLoad(const std::string& message) {
  engine::LogInfo("Tulo + HandleInterstitialFailedToLoad event received with message: " + message);
  // Emptied first: if the device is offline the request below returns at once, and Update later
  // finds the slot empty and starts again with the first unit.
  interstitialState_ = AdState::EMPTY;
  RequestInterstitial(InterstitialId1, false);
}

void AdService::HandleInterstitialFailedToLoad1(const std::string& message) {
  engine::LogInfo("Tulo + HandleInterstitialFailedToLoad event received with message: " + message);
  interstitialState_ = AdState::EMPTY;
  GaveUp(interstitialRetry_);
}

void AdService::HandleInterstitialOpened() { engine::LogInfo("Tulo + HandleInterstitialOpened event received"); }

void AdService::HandleInterstitialClosed() {
  // The gap to the next one is the player's time free of ads: it starts once this one is gone.
  lastInterstitial_ = Now();
  // Must leave SHOWING before the request, which refuses to replace an ad on screen. The new load
  // starts now; the gap only delays its showing.
  interstitialState_ = AdState::EMPTY;
  RequestInterstitial(InterstitialId, true);
}

void AdService::HandleInterstitialLeftApplication() {}

void AdService::HandleRewardedAdLoaded() {
  rewardedState_ = AdState::READY;
  rewardedRetry_ = {};
}

void AdService::HandleRewardedAdFailedToLoad(const std::string&) {
  rewardedState_ = AdState::EMPTY;
  RequestRewardedVideoAds(RewardedId1, false);
}

void AdService::HandleRewardedAdFailedToLoad1(const std::string&) {
  rewardedState_ = AdState::EMPTY;
  GaveUp(rewardedRetry_);
}

void AdService::HandleRewardedAdOpening() { rewardedOpened_ = true; }

void AdService::HandleRewardedAdFailedToShow() {
  // A refused show need not cost the ad: the local network leaves a ready video ready when another
  // ad is up. Otherwise the slot empties and Update reloads it.
  rewardedState_ = network_ && network_->IsLoaded(rewardedAd) ? AdState::READY : AdState::EMPTY;
}

void AdService::HandleRewardedAdClosed() {
  const bool opened = rewardedOpened_;
  rewardedOpened_ = false;
  rewardedState_ = AdState::EMPTY;
  // Paid only for a video that was on screen; the callback clears itself, so it pays once.
  if (opened && watch_ads) {
    // Run from a copy, because the callback clears watch_ads and would otherwise destroy the
    // function that is still executing.
    const Watch_Ads reward = watch_ads;
    reward();
  }
  RequestRewardedVideoAds(RewardedId, true);
}

// Nothing is paid here: this event can come while the video is still on screen, and
// HandleRewardedAdClosed does the paying.
void AdService::HandleUserEarnedReward() {}
