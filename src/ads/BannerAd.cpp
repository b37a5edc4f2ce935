/*
 * Holds at most one banner for the component: OnEnable asks the service's network for it, and
 * Remove gives it back on disable or destroy. Start fills in a missing unit, then runs OnEnable
 * itself.
 */
#include "ads/BannerAd.h"

#include "ads/AdService.h"
#include "content/Configure.h"
#include "engine/Engine.h"

namespace {
[[nodiscard]] AdNetwork* Network() { return AdService::Instance ? AdService::Instance->network() : nullptr; }
}  // namespace

float BannerAd::RoomToKeep() {
  AdNetwork* network = Network();
  return network && engine::Engine::Get().networkReachable() ? network->BannerHeight() : 0;
}

void BannerAd::Start() {
  if (bannerid.empty() && Configure::instance) bannerid = Configure::instance->bannerId;
  if (AdNetwork* network = Network()) network->Initialize({});
  started_ = true;
  OnEnable();
}

void BannerAd::OnEnable() {
  // The first enable comes before Start has read the unit; Start asks then.
  if (!started_) return;
  // Without this a second enable would overwrite bannerView and lose the only handle to the
  // earlier banner.
  Remove();
  AdNetwork* network = Network();
  if (!network || !engine::Engine::Get().networkReachable()) return;
  bannerView = network->Create(AdKind::BANNER, bannerid, {});
  network->Load(bannerView, AdService::Instance->CreateAdRequest());
}

void BannerAd::OnDisable() { Remove(); }
void BannerAd::OnDestroy() { Remove(); }

void BannerAd::Remove() {
  if (bannerView == 0) return;
  if (AdNetwork* network = Network()) network->Destroy(bannerView);
  bannerView = 0;
}
