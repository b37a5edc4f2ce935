#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class GameObject;
}

// The seam between the game and an ad network. This build has none to talk to, so the local
// network stands in (house ads of our own, loading after a delay with the tuning file's fill
// rate); a published build installs its platform's network here instead.
//
// Events never arrive inside the call that caused them: a network answers on a later frame.
// A destroyed ad sends nothing more.
enum class AdKind { INTERSTITIAL, REWARDED, BANNER };

// What an ad's life looks like from the game's side.
enum class AdState { EMPTY, LOADING, READY, SHOWING };

// A load request with no options.
struct AdRequest {};

// 0 is no ad; every ad created gets a new number, never reused, so an event can be told apart
// from one of an ad dropped since.
using AdHandle = std::uint64_t;

struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leftApplication;
  std::function<void()> failedToShow;
  std::function<void()> userEarnedReward;
};

class AdNetwork {
 public:
  virtual ~AdNetwork() = default;

  virtual void Initialize(std::function<void()> done) = 0;
  // A banner is placed across the bottom of the screen at the network's adaptive height.
  [[nodiscard]] virtual AdHandle Create(AdKind kind, const std::string& unitId, AdEvents events) = 0;
  // That height, in the canvas's reference units, so a screen can keep the strip clear.
  [[nodiscard]] virtual float BannerHeight() const = 0;
  virtual void Load(AdHandle ad, const AdRequest& request) = 0;
  [[nodiscard]] virtual bool IsLoaded(AdHandle ad) const = 0;
  virtual void Show(AdHandle ad) = 0;
  virtual void Destroy(AdHandle ad) = 0;
  // Delivers what is due; the owner calls it once a frame.
  virtual void Update() = 0;

  // A new network for the running engine, its views made under `host` (an object that survives
  // screen loads). The local one unless a maker was installed.
  [[nodiscard]] static std::unique_ptr<AdNetwork> Make(engine::GameObject& host);
  using Maker = std::function<std::unique_ptr<AdNetwork>(engine::GameObject& host)>;
  // An empty maker puts the local network back.
  static void Install(Maker maker);
};
