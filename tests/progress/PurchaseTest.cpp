/*
 * Plays booster and coin purchases through the headless game: a test sets coins and stock in
 * GameData, taps buttons by name, then compares the balance, the popups and the board's state.
 * Stock has to be set before the purchase popup is opened, because the bar's button leads there
 * when the booster has run out. Reading the save back goes through the live GameData instance, so
 * it replaces the progress in memory and comes after the checks on that. The two hooks used here,
 * for file writes and for log lines, are global and point at local variables, so they are cleared
 * once the measuring is done.
 */
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "app/EconomyViews.h"
#include "app/PlayScreen.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Text.h"
#include "progress/GameData.h"
#include "progress/Purchase.h"
#include "progress/ShopManager.h"
#include "progress/UIBoosterPopup.h"
#include "screens/Popup.h"
#include "screens/PopupOpener.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

// The play screen with the booster bar, whose buttons open a booster's purchase popup when the
// stock is empty.
class PurchaseTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Open(kStillBoard);
    // A failed ASSERT inside Open returns from Open alone, so set-up has to stop here by itself.
    if (HasFatalFailure()) return;
    // The expected stocks and balances below are worked out from these values: package 1 of row
    // breakers gives 3 for 100 coins, package 2 of oven breakers gives 10 for 360.
    configure().package1Amount = 3;
    configure().package2Amount = 10;
    configure().rowBreakerCost1 = 100;
    configure().rowBreakerCost2 = 300;
    configure().ovenBreakerCost1 = 120;
    configure().ovenBreakerCost2 = 360;
  }
  void TearDown() override {
    // Normally cleared already by FilesWrittenDuring. If the action throws, the hook would still
    // refer to that function's dead counter, and the base class's tear-down could call it.
    engine::SetWriteFaultForTesting({});
    GameFixture::TearDown();
  }

  // A press on the bar's button of a booster the player has none of.
  void OpenPurchase(BOOSTER_TYPE type) {
    ASSERT_TRUE(Tap(type == BOOSTER_TYPE::ROW_BREAKER ? "Row Booster" : "Oven Booster"));
    RunFor(1);
    ASSERT_TRUE(IsOpen(PopupName(type)));
    ASSERT_EQ(board().state, GAME_STATE::OPENING_POPUP);
  }
  // An instantiated popup is named after its template with "(Clone)" added, and the tests find it
  // by that name.
  [[nodiscard]] static std::string PopupName(BOOSTER_TYPE type) { return UIBoosterPopup::TemplateName(type) + "(Clone)"; }

  void SetCoins(int coins) { GameData::instance->SavePlayerCoin(coins); }
  void SetStock(int rows, int ovens) {
    GameData::instance->SaveRowBreaker(rows);
    GameData::instance->SaveOvenBreaker(ovens);
  }
  // Files replaced while `action` runs (a save also keeps the one before as a backup).
  static int FilesWrittenDuring(const std::function<void()>& action) {
    int written = 0;
    // The hook is asked at the steps of a write. Answering NONE lets the real write go ahead, so
    // counting does not change what is saved.
    engine::SetWriteFaultForTesting([&written](engine::WriteStep step) {
      written += step == engine::WriteStep::RENAME ? 1 : 0;
      return engine::WriteFault::NONE;
    });
    action();
    engine::SetWriteFaultForTesting({});
    return written;
  }
  // The progress as the next start of the app reads it from the save.
  struct Saved {
    int coins, rows, ovens;
  };
  static Saved ReadSave() {
    GameData& progress = *GameData::instance;
    // Marks the fields with a value no test stores, so a field the load leaves alone shows up as
    // -1 instead of passing with its old value in memory.
    progress.playerCoin = progress.rowBreaker = progress.ovenBreaker = -1;
    EXPECT_TRUE(progress.LoadGameData());
    return {progress.playerCoin, progress.rowBreaker, progress.ovenBreaker};
  }
};

TEST_F(PurchaseTest, ExactlyEnoughCoinsBuyThePackageAndOneWriteSavesCoinsAndStock) {
  struct Case {
    BOOSTER_TYPE type;
    int package;
    int price;
    int rows, ovens;  // stock after
  };
  // The prices equal the configured costs, so the balance must end at exactly 0. This would catch
  // a check that asks for more coins than the price.
  const Case cases[] = {
      {BOOSTER_TYPE::ROW_BREAKER, 1, 100, 3, 0},
      {BOOSTER_TYPE::ROW_BREAKER, 2, 300, 10, 0},
      {BOOSTER_TYPE::OVEN_BREAKER, 2, 360, 0, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(UIBoosterPopup::TemplateName(c.type) + " package " + std::to_string(c.package));
    SetStock(0, 0);
    // One save may replace more than one file because of the backup, so the cost of a single save
    // is measured here instead of assumed to be 1. Saving coins and stock separately would come
    // out higher than this.
    const int oneSave = FilesWrittenDuring([&] { SetCoins(c.price); });
    OpenPurchase(c.type);
    // The ASSERTs in OpenPurchase end the helper but not this loop, so the failure is passed on by
    // hand.
    if (HasFatalFailure()) return;
    bool bought = false;
    const int written =
        FilesWrittenDuring([&] { bought = Tap(PopupName(c.type), "Buy Package " + std::to_string(c.package)); });
    ASSERT_TRUE(bought);
    EXPECT_EQ(written, oneSave) << "coins and stock go to the file together";
    EXPECT_EQ(GameData::instance->playerCoin, 0);
    EXPECT_FALSE(IsOpen(PopupName(c.type))) << "the popup closes";
    EXPECT_EQ(board().state, GAME_STATE::WAITING_USER_SWAP) << "the level goes on";
    EXPECT_EQ(board().booster, c.type) << "the booster bought is armed";
    const char* label = c.type == BOOSTER_TYPE::ROW_BREAKER ? "Row Amount" : "Oven Amount";
    EXPECT_EQ(engine->Find(label)->GetComponent<engine::Text>()->text, std::to_string(c.package == 1 ? 3 : 10));
    ASSERT_TRUE(Tap(c.type == BOOSTER_TYPE::ROW_BREAKER ? "Row Booster" : "Oven Booster"));  // disarm for the next case
    const Saved saved = ReadSave();
    EXPECT_EQ(saved.coins, 0);
    EXPECT_EQ(saved.rows, c.rows);
    EXPECT_EQ(saved.ovens, c.ovens);
  }
}

TEST_F(PurchaseTest, TooFewCoinsOpenTheShopAndChargeNothing) {
  // One coin below the price of 100, the smallest shortfall there can be.
  SetCoins(99);
  SetStock(0, 0);
  OpenPurchase(BOOSTER_TYPE::ROW_BREAKER);
  ASSERT_TRUE(Tap(PopupName(BOOSTER_TYPE::ROW_BREAKER), "Buy Package 1"));
  EXPECT_TRUE(IsOpen("ShopPopupPlay(Clone)"));
  EXPECT_TRUE(IsOpen(PopupName(BOOSTER_TYPE::ROW_BREAKER))) << "the purchase waits under the shop";
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(GameData::instance->playerCoin, 99);
  EXPECT_EQ(GameData::instance->rowBreaker, 0);
  const Saved saved = ReadSave();
  EXPECT_EQ(saved.coins, 99);
  EXPECT_EQ(saved.rows, 0);

  // Coins from the shop, and back to the purchase waiting under it.
  RunFor(1.5);
  ASSERT_TRUE(Tap("ShopPopupPlay(Clone)", "Buy Coins 1"));
  ASSERT_TRUE(Tap("ShopPopupPlay(Clone)", "Close Button"));
  RunFor(0.6);
  EXPECT_FALSE(engine->Find("ShopPopupPlay(Clone)"));
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP) << "the purchase still holds the level";
  ASSERT_TRUE(Tap(PopupName(BOOSTER_TYPE::ROW_BREAKER), "Buy Package 1"));
  // The first try must have cost nothing: the 99 coins are still there, the shop's package is
  // added, and 100 is taken once.
  EXPECT_EQ(GameData::instance->playerCoin, 99 + Purchase::Packages()[0].coins - 100);
  EXPECT_EQ(GameData::instance->rowBreaker, 3);
  EXPECT_EQ(board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_EQ(board().booster, BOOSTER_TYPE::ROW_BREAKER);
}

TEST_F(PurchaseTest, TwoQuickTapsChargeOnce) {
  SetCoins(1000);
  SetStock(0, 0);
  OpenPurchase(BOOSTER_TYPE::ROW_BREAKER);
  const std::string popup = PopupName(BOOSTER_TYPE::ROW_BREAKER);
  ASSERT_TRUE(QuickTap("Buy Package 1"));
  ASSERT_TRUE(QuickTap("Buy Package 1"));
  RunFor(1.5);
  // 1000 - 100 = 900 with a stock of 3. A second charge would leave 800 and a stock of 6.
  EXPECT_EQ(GameData::instance->playerCoin, 900);
  EXPECT_EQ(GameData::instance->rowBreaker, 3);
}

TEST_F(PurchaseTest, ClosingThePurchaseLetsTheLevelGoOn) {
  SetStock(0, 0);
  OpenPurchase(BOOSTER_TYPE::OVEN_BREAKER);
  ASSERT_TRUE(Tap(PopupName(BOOSTER_TYPE::OVEN_BREAKER), "Close Button"));
  RunFor(1);
  EXPECT_FALSE(engine->Find(PopupName(BOOSTER_TYPE::OVEN_BREAKER)));
  EXPECT_EQ(board().state, GAME_STATE::WAITING_USER_SWAP);
}

TEST_F(PurchaseTest, TheStockListShowsTheStockAsBought) {
  SetCoins(1000);
  // The 4 oven breakers must come through the purchase of row breakers unchanged, so a list that
  // mixed up the two stocks would fail.
  SetStock(0, 4);
  OpenPurchase(BOOSTER_TYPE::ROW_BREAKER);
  ASSERT_TRUE(Tap(PopupName(BOOSTER_TYPE::ROW_BREAKER), "Buy Package 2"));
  auto* opener = engine::GameObject::Create("Package Opener")->AddComponent<PopupOpener>();
  opener->popupPrefab = kPackagePopupTemplate;
  ASSERT_NE(opener->OpenPopup(), nullptr);
  RunFor(1);
  // A missing cell gives "no Row Booster" and the like, so the comparison fails with a readable
  // text instead of following a null pointer.
  const auto stock = [this](const char* booster) {
    engine::GameObject* cell = engine->Find(std::string(booster) + " Stock");
    return cell ? cell->FindChild("Stock")->GetComponent<engine::Text>()->text : "no " + std::string(booster);
  };
  EXPECT_EQ(stock("Row Booster"), "x10");
  EXPECT_EQ(stock("Oven Booster"), "x4");
  // The test never sets this stock, so the expected text is taken from the progress itself.
  EXPECT_EQ(stock("Column Booster"), "x" + std::to_string(GameData::instance->columnBreaker));
}

TEST_F(PurchaseTest, TheShopSellsCoinPackagesThroughTheStoreSeam) {
  // A store that answers later, as a real one does, and may refuse.
  class LateStore : public Purchase {
   public:
    void Buy(const CoinPackage& package, std::function<void(bool)> done) override {
      asked.push_back(package.id);
      // Keeps the answer for the test to give later. The next call replaces it, so one purchase
      // has to be answered before another is asked for.
      pending = std::move(done);
    }
    std::vector<std::string> asked;
    std::function<void(bool)> pending;
  };
  auto owned = std::make_unique<LateStore>();
  // Taken before the move, since `owned` is null afterwards and the test still needs to reach
  // `asked` and `pending`.
  LateStore* store = owned.get();
  Purchase::Install(std::move(owned));
  SetCoins(10);
  auto* opener = engine::GameObject::Create("Shop Opener")->AddComponent<PopupOpener>();
  opener->popupPrefab = kShopPopupPlay;
  ASSERT_NE(opener->OpenPopup(), nullptr);
  RunFor(1);

  ASSERT_TRUE(Tap("ShopPopupPlay(Clone)", "Buy Coins 2"));
  // Buttons count from 1 and the packages from 0, so "Buy Coins 2" is Packages()[1]. Comparing the
  // whole list also shows that the store was asked just once.
  ASSERT_EQ(store->asked, std::vector<std::string>{Purchase::Packages()[1].id});
  EXPECT_EQ(GameData::instance->playerCoin, 10) << "nothing before the store confirms";
  store->pending(true);
  EXPECT_EQ(GameData::instance->playerCoin, 10 + Purchase::Packages()[1].coins);
  // The balance in GameData is checked straight after the answer, but the label is read after a
  // further frame.
  Frame();
  EXPECT_EQ(engine->Find("Coin Amount")->GetComponent<engine::Text>()->text,
            std::to_string(10 + Purchase::Packages()[1].coins))
      << "the shop's balance follows";

  RunFor(1.5);
  ASSERT_TRUE(Tap("ShopPopupPlay(Clone)", "Buy Coins 1"));
  store->pending(false);
  EXPECT_EQ(GameData::instance->playerCoin, 10 + Purchase::Packages()[1].coins) << "a refused payment pays nothing";

  ASSERT_TRUE(Tap("ShopPopupPlay(Clone)", "Watch Video Button"));
  EXPECT_EQ(GameData::instance->playerCoin, 10 + Purchase::Packages()[1].coins) << "no videos in this build";
  // Takes the test's own store out again, so that later tests in the same process do not buy from
  // it.
  Purchase::Install(nullptr);
}

TEST_F(PurchaseTest, TheLocalStoreGrantsAndLogsEveryPackage) {
  std::string logged;
  engine::SetLogSinkForTesting([&logged](engine::LogLevel, std::string_view text) { logged += std::string(text) + "\n"; });
  SetCoins(0);
  auto* opener = engine::GameObject::Create("Shop Opener")->AddComponent<PopupOpener>();
  opener->popupPrefab = kShopPopupPlay;
  ASSERT_NE(opener->OpenPopup(), nullptr);
  RunFor(1);
  ASSERT_TRUE(Tap("ShopPopupPlay(Clone)", "Buy Coins 1"));
  // Cleared as soon as the purchase is made, because the sink writes into the local `logged`.
  engine::SetLogSinkForTesting({});
  EXPECT_EQ(GameData::instance->playerCoin, Purchase::Packages()[0].coins);
  EXPECT_NE(logged.find("purchase: " + Purchase::Packages()[0].id), std::string::npos) << logged;
  // Starting from 0 coins, the saved balance equals the package's coins, which shows that the
  // grant reached the file and not just memory.
  EXPECT_EQ(ReadSave().coins, Purchase::Packages()[0].coins);
}

}  // namespace
}  // namespace testing_support
