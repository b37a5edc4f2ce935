#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "progress/GameData.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class Boosters : public GameFixture {
 protected:
  void TapCell(int i, int j) {
    player->Press(CellOnScreen(i, j));
    player->Release(CellOnScreen(i, j));
  }

  [[nodiscard]] static int Count(const std::string& text, const std::string& token) {
    int count = 0;
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1)) ++count;
    return count;
  }

  [[nodiscard]] static GameData& Data() { return *GameData::instance; }
};

// No run on it, and none after any of the removals below; refills come in colours it lacks,
// three of them, so what they line up never crosses into a special.
LevelPicture Diagonals() {
  LevelPicture picture;
  picture.pieces =
      "b  g  o\n"
      "g  o  b\n"
      "o  b  g";
  picture.refillColors = {4, 5, 6};
  return picture;
}

struct TapCase {
  const char* name;
  BOOSTER_TYPE booster;
  int i;
  int j;
  const char* destroyed;
};

const TapCase kTapCases[] = {
    {"single: the tapped piece", BOOSTER_TYPE::SINGLE_BREAKER, 1, 1, ". . .\n. X .\n. . .\n"},
    {"column: the tapped piece's column", BOOSTER_TYPE::COLUMN_BREAKER, 2, 1, ". X .\n. X .\n. X .\n"},
    {"row: the tapped piece's row", BOOSTER_TYPE::ROW_BREAKER, 1, 2, ". . .\nX X X\n. . .\n"},
    {"rainbow: every cookie of the tapped one's colour", BOOSTER_TYPE::RAINBOW_BREAKER, 0, 0,
     "X . .\n. . X\n. X .\n"},
};

TEST_F(Boosters, ATapFiresTheArmedBoosterAndSpendsOneWithoutAMove) {
  for (const TapCase& c : kTapCases) {
    SCOPED_TRACE(c.name);
    Data().SaveSingleBreaker(2);
    Data().SaveColumnBreaker(2);
    Data().SaveRowBreaker(2);
    Data().SaveRainbowBreaker(2);
    const LevelPicture picture = Diagonals();
    Open(picture);
    const std::vector<engine::Ref<Item>> before = Remember();
    board().booster = c.booster;
    TapCell(c.i, c.j);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Destroyed(before), c.destroyed);
    EXPECT_EQ(board().booster, BOOSTER_TYPE::NONE);
    EXPECT_EQ(board().moveLeft, picture.moves);
    const int left[] = {Data().singleBreaker, Data().columnBreaker, Data().rowBreaker, Data().rainbowBreaker};
    EXPECT_EQ(std::count(std::begin(left), std::end(left), 1), 1) << "one booster of one kind is spent";
  }
}

TEST_F(Boosters, ATapThatTheBoosterCannotTakeKeepsItArmed) {
  struct Case {
    const char* name;
    BOOSTER_TYPE booster;
  };
  LevelPicture picture;
  picture.pieces =
      "m  $1 g\n"
      "o  b  o";
  for (const Case c : {Case{"rainbow on a marshmallow", BOOSTER_TYPE::RAINBOW_BREAKER},
                       Case{"single on a collectible", BOOSTER_TYPE::SINGLE_BREAKER}}) {
    SCOPED_TRACE(c.name);
    Data().SaveSingleBreaker(2);
    Data().SaveRainbowBreaker(2);
    Open(picture);
    board().booster = c.booster;
    TapCell(0, c.booster == BOOSTER_TYPE::RAINBOW_BREAKER ? 0 : 1);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Pieces(), Normal(picture.pieces));
    EXPECT_EQ(board().booster, c.booster);
    EXPECT_EQ(Data().singleBreaker + Data().rainbowBreaker, 4);
  }
}

TEST_F(Boosters, TheOvenTradesTwoPiecesAnywhereAndASecondTapOnTheSameCellLetsGo) {
  Data().SaveOvenBreaker(1);
  const LevelPicture picture = Diagonals();
  Open(picture);
  board().booster = BOOSTER_TYPE::OVEN_BREAKER;
  TapCell(0, 0);
  TapCell(0, 0);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Pieces(), Normal(picture.pieces));
  EXPECT_EQ(board().booster, BOOSTER_TYPE::OVEN_BREAKER) << "letting go of the pick is no use";

  TapCell(0, 0);
  TapCell(2, 2);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Pieces(), Normal("g g o\ng o b\no b b"));
  EXPECT_EQ(board().booster, BOOSTER_TYPE::NONE);
  EXPECT_EQ(Data().ovenBreaker, 0);
  EXPECT_EQ(board().moveLeft, picture.moves);
}

TEST_F(Boosters, BeginBoostersAreAppliedBeforeTheStartRepairAndSurviveIt) {
  Data().SaveBeginFiveMoves(1);
  Data().SaveBeginRainbow(1);
  Data().SaveBeginBombBreaker(1);
  configure().beginFiveMoves = true;
  configure().beginRainbow = true;
  configure().beginBombBreaker = true;
  // One colour: the run cannot be broken, and a repair that re-coloured specials would wipe both.
  LevelPicture picture;
  picture.pieces = "?  ?  ?  ?  ?";
  picture.refillColors = {1};
  const int hitsBefore = Board::startRepairBoundHits;
  Open(picture);
  const std::string shown = Pieces();
  EXPECT_EQ(Count(shown, "*"), 1) << shown;
  EXPECT_EQ(Count(shown, "b+"), 1) << "the bomb lands on a piece the rainbow did not take: " << shown;
  EXPECT_EQ(board().moveLeft, picture.moves + configure().plusMoves);
  EXPECT_EQ(Data().beginFiveMoves, 0);
  EXPECT_EQ(Data().beginRainbow, 0);
  EXPECT_EQ(Data().beginBombBreaker, 0);
  EXPECT_FALSE(configure().beginRainbow);
  EXPECT_FALSE(configure().beginBombBreaker);
  EXPECT_EQ(Board::startRepairBoundHits, hitsBefore + 1);
}

}  // namespace
}  // namespace testing_support
