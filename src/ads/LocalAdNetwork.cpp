/*
 * Plays the part of an ad network inside the engine, with ads kept in a map by handle and their
 * views built as game objects under the host. Load only sets a time; Update settles loads that are
 * due, refreshes the ads on screen and then delivers queued events. Events go through Post, which
 * stamps them with the current frame, and Update holds them until a later one. The owner must
 * therefore keep calling Update, or loads are never answered and countdowns stand still.
 */
#include "ads/LocalAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/AnimatedButton.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "screens/Popup.h"
#include "screens/PopupLayout.h"

namespace {

// Above every screen's canvases and popups; a banner stays under the full-screen ads (and the
// service's wait before one).
constexpr int kAdSortingOrder = 1000;
// 998, which also leaves 999 free for the service's waiting overlay.
constexpr int kBannerSortingOrder = kAdSortingOrder - 2;
// The network's adaptive height: about a tenth of the width, at least 50 points' worth.
constexpr float kBannerHeight = 96;

[[nodiscard]] double Now() { return engine::Engine::Get().unscaledTime(); }

// The SplitMix64 mixing step: close inputs such as handles 1 and 2 give widely different results.
// Unsigned overflow wraps, so the result is the same on every platform.
[[nodiscard]] std::uint64_t Mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ull;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

// The banner's picture at its own shape, as wide as the strip allows up to its full width: a
// window narrower than the picture shows all of it, smaller, rather than cutting its ends.
class BannerArtFit : public engine::Component {
 public:
  static constexpr float kAspect = 7.5f;

  void LateUpdate() override {
    const engine::GameObject* strip = gameObject()->parent();
    const auto* room = strip ? strip->GetComponent<engine::UIElement>() : nullptr;
    auto* art = gameObject()->GetComponent<engine::UIElement>();
    if (!room || !art) return;
    // The full width is 96 * 7.5 = 720. A strip 600 wide gives a picture of 600 by 80, and one
    // 1280 wide gives 720 by 96.
    const float width = std::min(room->RectSize().x, kBannerHeight * kAspect);
    const engine::Vec2 size{width, width / kAspect};
    if (art->size != size) art->size = size;
  }
};

engine::GameObject* TopCanvas(const std::string& name, engine::GameObject* parent, int order = kAdSortingOrder) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  auto* canvas = object->AddComponent<engine::Canvas>();
  canvas->sortingLayerName = "On Top UI";
  canvas->sortingOrder = order;
  return object;
}

// A square of `side` reference units in the top corner `corner` (0 left, 1 right) of `parent`,
// `inset` units in from both edges: the same size in either orientation, so a thumb always finds it.
engine::GameObject* CornerSquare(const std::string& name, engine::GameObject* parent, float corner, float side,
                                 float inset) {
  engine::GameObject* object = engine::GameObject::Create(name, parent);
  auto* element = object->AddComponent<engine::UIElement>();
  element->SetAnchor({corner, 1});
  // The pivot matches the anchor, so the inset moves the square inward: the right corner with
  // inset 16 is placed at (-16, -16).
  element->pivot = {corner, 1};
  element->size = {side, side};
  object->localPosition = {corner > 0.5f ? -inset : inset, -inset, 0};
  return object;
}

// Searches depth first and returns the first match, or null if no descendant has the name. The
// object itself is not tested.
engine::GameObject* Descendant(engine::GameObject& object, const std::string& name) {
  for (int k = 0; k < object.childCount(); ++k) {
    engine::GameObject* child = object.GetChild(k);
    if (child->name == name) return child;
    if (engine::GameObject* found = Descendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

// A full-screen ad counts as an open modal dialog, so the board and every screen below see none
// of its presses.
class HouseAdView : public Popup {};

LocalAdNetwork::LocalAdNetwork(engine::GameObject& host, std::function<LocalAdSettings()> settings)
    : host_(&host), settings_(std::move(settings)) {}

// The views hang under the host, which can outlive the network, so they are taken down here. A
// view that is already gone gives null.
LocalAdNetwork::~LocalAdNetwork() {
  for (auto& [handle, ad] : ads_)
    if (engine::GameObject* view = ad.view.Get()) engine::Destroy(view);
}

void LocalAdNetwork::Initialize(std::function<void()> done) {
  // Handle 0 belongs to no ad, so Update delivers this without looking for one in the map.
  if (done) Post(0, std::move(done));
}

AdHandle LocalAdNetwork::Create(AdKind kind, const std::string& unitId, AdEvents events) {
  const AdHandle handle = next_++;
  Ad& ad = ads_[handle];
  ad.kind = kind;
  ad.unit = unitId;
  ad.events = std::move(events);
  return handle;
}

float LocalAdNetwork::BannerHeight() const { return kBannerHeight; }

void LocalAdNetwork::Load(AdHandle handle, const AdRequest&) {
  auto found = ads_.find(handle);
  // A second call while loading is ignored, so it does not push the answer back.
  if (found == ads_.end() || found->second.state != AdState::EMPTY) return;
  found->second.state = AdState::LOADING;
  // Fixed at the time of the call: with 0.5 seconds, a load at 10.0 is answered by the first
  // Update from 10.5 on.
  found->second.answerAt = Now() + settings_().loadSeconds;
}

bool LocalAdNetwork::IsLoaded(AdHandle handle) const {
  auto found = ads_.find(handle);
  return found != ads_.end() && found->second.state == AdState::READY;
}

bool LocalAdNetwork::showing() const {
  // Banners are left out because they stay in SHOWING once loaded and would otherwise block every
  // full-screen ad.
  for (const auto& [handle, ad] : ads_)
    if (ad.state == AdState::SHOWING && ad.kind != AdKind::BANNER) return true;
  return false;
}

void LocalAdNetwork::Show(AdHandle handle) {
  auto found = ads_.find(handle);
  if (found == ads_.end()) return;
  Ad& ad = found->second;
  if (ad.kind == AdKind::BANNER) return;  // a banner shows as it loads
  // A refused show leaves the ad's state alone, so a ready video can be tried again later.
  // Rewarded ads are told of the refusal; an interstitial is passed over silently.
  if (ad.state != AdState::READY || showing()) {
    if (ad.kind == AdKind::REWARDED && ad.events.failedToShow) Post(handle, ad.events.failedToShow);
    return;
  }
  ad.state = AdState::SHOWING;
  // An interstitial can be closed at once. A video shown at 20 with 5 seconds to play can be
  // closed from 25.
  ad.closableAt = ad.kind == AdKind::REWARDED ? Now() + settings_().rewardedSeconds : Now();
  BuildFullScreen(handle, ad);
  if (ad.events.opening) Post(handle, ad.events.opening);
}

void LocalAdNetwork::Destroy(AdHandle handle) {
  auto found = ads_.find(handle);
  if (found == ads_.end()) return;
  if (engine::GameObject* view = found->second.view.Get()) engine::Destroy(view);
  // Events of this ad still in the queue are not removed here; Update drops them when it no longer
  // finds the handle.
  ads_.erase(found);
}

bool LocalAdNetwork::Close(AdHandle handle) {
  auto found = ads_.find(handle);
  if (found == ads_.end() || found->second.state != AdState::SHOWING || found->second.kind == AdKind::BANNER)
    return false;
  Ad& ad = found->second;
  // The small tolerance keeps rounding in the clock from refusing a close that is due exactly now.
  if (Now() + 1e-9 < ad.closableAt) return false;
  if (engine::GameObject* view = ad.view.Get()) engine::Destroy(view);
  ad.view = {};
  // A shown ad is spent: it does not load again.
  ad.state = AdState::EMPTY;
  // The state is already EMPTY, so another ad could be shown at once, but the game hears of the
  // close on a later frame.
  if (ad.events.closed) Post(handle, ad.events.closed);
  return true;
}

void LocalAdNetwork::Post(AdHandle ad, std::function<void()> call) {
  // Frame numbers only grow along the queue, which is why Update can stop at the first entry from
  // the current frame.
  pending_.push_back({ad, engine::Engine::Get().frameCount(), std::move(call)});
}

bool LocalAdNetwork::Fills(AdHandle handle, const std::string& unit) const {
  const LocalAdSettings settings = settings_();
  if (!settings.failingUnit.empty() && unit == settings.failingUnit) return false;
  // Keeps the top 53 bits and divides by 2^53, giving a value from 0 up to but not including 1. A
  // fill rate of 1 therefore always fills and 0 never does. The same seed and handle repeat the
  // same draw, while a retry has a new handle and so draws afresh.
  const double draw = static_cast<double>(Mix(settings.seed ^ Mix(handle)) >> 11) / 9007199254740992.0;
  return draw < settings.fillRate;
}

void LocalAdNetwork::Update() {
  const double now = Now();
  const std::uint64_t frame = engine::Engine::Get().frameCount();
  // This loop only posts events and never calls the game, so no handler can add or erase ads while
  // the map is being walked.
  for (auto& [handle, ad] : ads_) {
    if (ad.state == AdState::LOADING && now + 1e-9 >= ad.answerAt) {
      if (Fills(handle, ad.unit)) {
        ad.state = AdState::READY;
        if (ad.kind == AdKind::BANNER) {
          // A banner has no separate show step: it goes on screen as soon as it fills, so IsLoaded
          // stays false for it.
          ad.state = AdState::SHOWING;
          BuildBanner(ad);
        }
        if (ad.events.loaded) Post(handle, ad.events.loaded);
      } else {
        ad.state = AdState::EMPTY;
        if (ad.events.failedToLoad) {
          // Copied rather than referenced, because the failure handler may destroy this very ad
          // while the call is running, as AdService does for interstitials.
          auto failed = ad.events.failedToLoad;
          const std::string unit = ad.unit;
          Post(handle, [failed, unit] { failed("No fill for " + unit); });
        }
      }
    }
    if (ad.state == AdState::SHOWING) UpdateShowing(handle, ad, now);
  }
  // Only what was posted on an earlier frame, and only for ads still there; a call may post more
  // or destroy ads, so each is taken off the queue before it runs.
  while (!pending_.empty() && pending_.front().frame < frame) {
    Pending next = std::move(pending_.front());
    pending_.pop_front();
    if (next.ad != 0 && ads_.find(next.ad) == ads_.end()) continue;
    next.call();
  }
}

void LocalAdNetwork::UpdateShowing(AdHandle handle, Ad& ad, double now) {
  engine::GameObject* view = ad.view.Get();
  if (!view || ad.kind == AdKind::BANNER) return;
  const double left = ad.closableAt - now;
  // The time stays up on every later frame, so the flag is what limits the reward event to one.
  if (ad.kind == AdKind::REWARDED && !ad.rewarded && left <= 1e-9) {
    ad.rewarded = true;
    if (ad.events.userEarnedReward) Post(handle, ad.events.userEarnedReward);
  }
  if (engine::GameObject* countdown = Descendant(*view, "Ad Countdown")) {
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; the text is empty once the ad can
    // be closed.
    if (auto* text = countdown->GetComponent<engine::Text>())
      text->text = left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "";
  }
  if (engine::GameObject* close = Descendant(*view, "Close Ad Button")) {
    const bool closable = left <= 1e-9;
    if (auto* button = close->GetComponent<engine::AnimatedButton>()) button->interactable = closable;
    if (auto* face = close->GetComponent<engine::Image>()) face->color.a = closable ? 1.0f : 0.35f;
  }
  // Comes last because Close destroys the view that the steps above work on.
  if (left <= 1e-9 && engine::Engine::Get().backKeyTaken()) Close(handle);
}

void LocalAdNetwork::BuildFullScreen(AdHandle handle, Ad& ad) {
  const bool video = ad.kind == AdKind::REWARDED;
  engine::GameObject* root = TopCanvas(video ? "Rewarded Ad" : "Interstitial Ad", host_.Get());
  auto* popup = root->AddComponent<HouseAdView>();
  root->AddComponent<engine::UIElement>()->Stretch();
  engine::GameObject* backdrop = engine::GameObject::Create("Backdrop", root);
  backdrop->AddComponent<engine::UIElement>()->Stretch();
  backdrop->AddComponent<engine::Image>()->color = engine::Color::Hex(video ? "#2b5e8c" : "#8c2d55");
  popup->backdrop = backdrop;

  engine::GameObject* art = PopupArea("Ad Art", root, {0.06f, 0.22f}, {0.94f, 0.84f});
  auto* picture = art->AddComponent<engine::Image>();
  picture->sprite = video ? "sprites/ui_ad_video.svg" : "sprites/ui_ad_house.svg";
  picture->preserveAspect = true;
  PopupLabel("Ad Caption", root, video ? "Watch to the end for 100 coins" : "Fresh from the Crumbleway bakery", 40,
             {0.05f, 0.1f}, {0.95f, 0.2f}, "#fff4e0");
  PopupLabel("Caption", CornerSquare("Ad Mark", root, 0, 96, 16), "Ad", 34, {0, 0}, {1, 1}, "#fff4e0");
  if (video) {
    // UpdateShowing finds this object and the close button by name, so a rename here must be made
    // there too.
    engine::GameObject* countdown = CornerSquare("Ad Countdown", root, 1, 96, 16);
    // The close button covers 16 to 112 units from the right edge, which puts the countdown at 120
    // to 216.
    countdown->localPosition.x -= 96 + 8;  // beside the close button it unlocks
    auto* text = countdown->AddComponent<engine::Text>();
    text->fontSize = 48;
    text->color = engine::Color::Hex("#fff4e0");
  }

  engine::GameObject* close = CornerSquare("Close Ad Button", root, 1, 96, 16);
  auto* closeFace = close->AddComponent<engine::Image>();
  closeFace->sprite = "sprites/ui_close.svg";
  closeFace->preserveAspect = true;
  auto* button = close->AddComponent<engine::AnimatedButton>();
  // Only the starting value: UpdateShowing sets it again each frame from the time left.
  button->interactable = !video;
  LocalAdNetwork* self = this;
  // The click handler holds the network by raw pointer. The network's destructor destroys this
  // view, so the reference is tested before the pointer is used.
  const engine::Ref<engine::GameObject> alive(root);
  button->onClick.push_back([self, handle, alive] {
    if (alive) self->Close(handle);
  });
  ad.view = root;
}

void LocalAdNetwork::BuildBanner(Ad& ad) {
  engine::GameObject* root = TopCanvas("Banner Ad", host_.Get(), kBannerSortingOrder);
  root->AddComponent<engine::UIElement>()->Stretch();
  engine::GameObject* strip = PopupArea("Banner Strip", root, {0, 0}, {1, 0});
  strip->GetComponent<engine::UIElement>()->size = {0, kBannerHeight};
  // With the pivot on the bottom edge the strip grows upward from the foot of the screen, filling
  // the height that BannerHeight reports.
  strip->GetComponent<engine::UIElement>()->pivot = {0.5f, 0};
  // The art keeps its shape: a window wider than it (a phone held sideways) shows it centred.
  engine::GameObject* art = PopupArea("Banner Art", strip, {0.5f, 0.5f}, {0.5f, 0.5f});
  art->AddComponent<engine::Image>()->sprite = "sprites/ui_ad_banner.svg";
  // Called directly so the picture has its size from the start, without waiting for the
  // component's first LateUpdate.
  art->AddComponent<BannerArtFit>()->LateUpdate();
  PopupLabel("Banner Text", art, "Crumbleway: new levels every week", 26, {0.12f, 0}, {0.88f, 1}, "#fff4e0");
  ad.view = root;
}
