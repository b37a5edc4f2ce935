/*
 * Keeps one store per thread and hands it out through Current, which creates a local store on
 * first use or after a null Install; that local store grants a purchase inside the Buy call
 * itself, before Buy returns.
 */
#include "progress/Purchase.h"

#include "engine/Log.h"

namespace {

class LocalPurchase : public Purchase {
 public:
  void Buy(const CoinPackage& package, std::function<void(bool paid)> done) override {
    engine::LogInfo("purchase: " + package.id + " (" + std::to_string(package.coins) + " coins for " + package.price +
                    ") granted by the local store; no money changes hands");
    if (done) done(true);
  }
};

std::unique_ptr<Purchase>& Installed() {
  // Per thread, as the engine is: parallel games in tests do not share a store.
  static thread_local std::unique_ptr<Purchase> store;
  return store;
}

}  // namespace

Purchase& Purchase::Current() {
  std::unique_ptr<Purchase>& store = Installed();
  if (!store) store = std::make_unique<LocalPurchase>();
  return *store;
}

// Destroys the store it replaces, so a reference kept from an earlier Current call dangles
// afterwards.
void Purchase::Install(std::unique_ptr<Purchase> store) { Installed() = std::move(store); }

const std::vector<CoinPackage>& Purchase::Packages() {
  static const std::vector<CoinPackage> packages{
      {"coins_small", 500, "$0.99"},
      {"coins_medium", 1200, "$1.99"},
      {"coins_large", 3500, "$4.99"},
      {"coins_huge", 8000, "$9.99"},
  };
  return packages;
}
