#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A package of coins sold for money.
struct CoinPackage {
  std::string id;
  int coins = 0;
  std::string price;  // as the store shows it
};

// Where the shop's packages are paid for: the one seam between the game and a store. This build
// has no store, so the local one pays every package at once and logs it; a published build
// installs its platform's store here, which answers `done(true)` once the payment is confirmed
// (or `done(false)`), possibly frames later.
class Purchase {
 public:
  virtual ~Purchase() = default;
  virtual void Buy(const CoinPackage& package, std::function<void(bool paid)> done) = 0;

  // The store in use on this thread: the local one unless another was installed.
  [[nodiscard]] static Purchase& Current();
  // Null puts the local store back.
  static void Install(std::unique_ptr<Purchase> store);

  // What the shop offers, cheapest first.
  [[nodiscard]] static const std::vector<CoinPackage>& Packages();
};
