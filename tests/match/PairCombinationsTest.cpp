#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/BoardChecks.h"
#include "board/Board.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "progress/GameData.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

using Cell = std::pair<int, int>;

// Six rows of five cells under a row without cells, so nothing refills. The filler's colour
// steps by two along a row and by one down a column, which keeps it free of runs even after
// the columns have fallen by different amounts; `pieces` overrides single cells.
std::string Filled(const std::map<Cell, std::string>& pieces) {
  static const char* const kColours[6] = {"b", "g", "o", "p", "r", "y"};
  std::string text = "#  #  #  #  #";
  for (int i = 1; i <= 6; ++i) {
    text += "\n";
    for (int j = 0; j < 5; ++j) {
      const auto special = pieces.find({i, j});
      text += (j ? " " : "") + (special != pieces.end() ? special->second : kColours[(i + 2 * j) % 6]);
    }
  }
  return text;
}

class PairCombinations : public GameFixture {};

struct PairCase {
  const char* name;
  std::map<Cell, std::string> pieces;
  int i, j;  // the dragged piece
  SWAP_DIRECTION direction;
  const char* destroyed;  // on the board as it stood after the exchange
};

const PairCase kPairCases[] = {
    {"a column breaker dragged onto a row breaker crosses its new cell; the row breaker adds no row",
     {{{2, 2}, "b|"}, {{3, 2}, "r-"}}, 2, 2, SWAP_DIRECTION::BOTTOM,
     "# # # # #\n"
     ". . X . .\n"
     ". . X . .\n"
     "X X X X X\n"
     ". . X . .\n"
     ". . X . .\n"
     ". . X . .\n"},
    {"two row breakers: the dragged one crosses, the other only goes",
     {{{3, 2}, "g-"}, {{4, 2}, "y-"}}, 4, 2, SWAP_DIRECTION::TOP,
     "# # # # #\n"
     ". . X . .\n"
     ". . X . .\n"
     "X X X X X\n"
     ". . X . .\n"
     ". . X . .\n"
     ". . X . .\n"},
    {"two bombs blast a square each",
     {{{3, 1}, "b+"}, {{3, 2}, "g+"}}, 3, 1, SWAP_DIRECTION::RIGHT,
     "# # # # #\n"
     ". . . . .\n"
     "X X X X .\n"
     "X X X X .\n"
     "X X X X .\n"
     ". . . . .\n"
     ". . . . .\n"},
    {"two X breakers clear both diagonals of each",
     {{{3, 1}, "bx"}, {{3, 2}, "gx"}}, 3, 1, SWAP_DIRECTION::RIGHT,
     "# # # # #\n"
     "X . . X X\n"
     "X X X X .\n"
     ". X X . .\n"
     "X X X X .\n"
     "X . . X X\n"
     ". . . . X\n"},
    {"a row breaker dragged onto a bomb grows into three rows; the bomb goes as a cookie",
     {{{3, 2}, "r-"}, {{2, 2}, "b+"}}, 3, 2, SWAP_DIRECTION::TOP,
     "# # # # #\n"
     "X X X X X\n"
     "X X X X X\n"
     "X X X X X\n"
     ". . . . .\n"
     ". . . . .\n"
     ". . . . .\n"},
    {"a bomb dragged onto a column breaker: three columns, and no square from the bomb",
     {{{3, 1}, "b+"}, {{3, 2}, "g|"}}, 3, 1, SWAP_DIRECTION::RIGHT,
     "# # # # #\n"
     "X X X . .\n"
     "X X X . .\n"
     "X X X . .\n"
     "X X X . .\n"
     "X X X . .\n"
     "X X X . .\n"},
    {"an X breaker dragged onto a row breaker: row, column and diagonals; the row breaker adds none",
     {{{3, 2}, "bx"}, {{2, 2}, "g-"}}, 3, 2, SWAP_DIRECTION::TOP,
     "# # # # #\n"
     ". X X X .\n"
     "X X X X X\n"
     ". X X X .\n"
     "X . X . X\n"
     ". . X . .\n"
     ". . X . .\n"},
    {"a row breaker dragged onto an X breaker carries the same blast; the X breaker adds none",
     {{{3, 2}, "r-"}, {{2, 2}, "gx"}}, 3, 2, SWAP_DIRECTION::TOP,
     "# # # # #\n"
     ". X X X .\n"
     "X X X X X\n"
     ". X X X .\n"
     "X . X . X\n"
     ". . X . .\n"
     ". . X . .\n"},
    {"a bomb dragged onto an X breaker: square and diagonals; the X breaker adds none",
     {{{3, 2}, "b+"}, {{2, 2}, "gx"}}, 3, 2, SWAP_DIRECTION::TOP,
     "# # # # #\n"
     ". X X X .\n"
     ". X X X .\n"
     ". X X X .\n"
     "X . . . X\n"
     ". . . . .\n"
     ". . . . .\n"},
    {"an X breaker dragged onto a bomb: the same; the bomb adds no square",
     {{{3, 2}, "bx"}, {{2, 2}, "g+"}}, 3, 2, SWAP_DIRECTION::TOP,
     "# # # # #\n"
     ". X X X .\n"
     ". X X X .\n"
     ". X X X .\n"
     "X . . . X\n"
     ". . . . .\n"
     ". . . . .\n"},
};

TEST_F(PairCombinations, EachBreakerPairClearsItsOwnShape) {
  for (const PairCase& c : kPairCases) {
    SCOPED_TRACE(c.name);
    Open(Filled(c.pieces));
    const std::vector<engine::Ref<Item>> before = RememberSwapped(c.i, c.j, c.direction);
    Swipe(c.i, c.j, c.direction);
    EXPECT_EQ(Destroyed(before), c.destroyed);
    EXPECT_EQ(board().moveLeft, 29) << "a pair is a move without a run";
    EXPECT_EQ(BrokenInvariant(board()), "");
  }
}

TEST_F(PairCombinations, APairsPartnerGoneAsACookieCountsAsTheSpecialItWas) {
  // The X breaker dragged onto the green bomb sets off both; of the green cookies only the one
  // at (1,3) is in reach, so the green slot counts one, not two.
  LevelPicture picture;
  picture.pieces = Filled({{{3, 2}, "bx"}, {{2, 2}, "g+"}});
  picture.targets = {{TARGET_TYPE::BOMB_BREAKER, 5, 0}, {TARGET_TYPE::X_BREAKER, 5, 0}, {TARGET_TYPE::COOKIE, 50, 2}};
  Open(picture);
  Swipe(3, 2, SWAP_DIRECTION::TOP);
  EXPECT_EQ(board().target1Left, 4) << "bomb";
  EXPECT_EQ(board().target2Left, 4) << "X breaker";
  EXPECT_EQ(board().target3Left, 49) << "green cookie";
}

TEST_F(PairCombinations, TheBreakerOfABreakerAndBombPairGrowsOverTheChangingTimeBeforeItGoes) {
  Open(Filled({{{3, 2}, "r-"}, {{2, 2}, "b+"}}));
  player->Swipe(3, 2, SWAP_DIRECTION::TOP);
  ASSERT_TRUE(player->RunUntil([&] { return PieceAt(2, 2) && PieceAt(2, 2)->changing; }, 5));
  const double grew = Now();
  Item* breaker = PieceAt(2, 2);
  ASSERT_TRUE(player->RunUntil([&] { return breaker->destroying; }, 5));
  EXPECT_NEAR(Now() - grew, configure().changingTime, 1e-6);
  EXPECT_FLOAT_EQ(breaker->gameObject()->localScale.x, 2.5f);
  EXPECT_EQ(TokenOf(PieceAt(3, 2)->type), "b") << "the bomb waits as a plain cookie of its colour";
  ASSERT_TRUE(RunUntilSettled());
}

TEST_F(PairCombinations, AGrowingBreakerHoldsTheLastMoveOpenWhenItFollowsAClimb) {
  // The first move lets the gingerbread climb, which resolves the board a second time; the pair
  // is swapped the moment the board is idle, while that second pass still winds down.
  LevelPicture picture;
  picture.pieces =
      Filled({{{6, 0}, "g"}, {{6, 1}, "g"}, {{5, 2}, "g"}, {{5, 4}, "Jb"}, {{2, 3}, "r-"}, {{2, 4}, "b+"}});
  picture.targets = {{TARGET_TYPE::GINGERBREAD, 5, 0}};
  picture.moves = 2;
  Open(picture);
  Swipe(5, 2, SWAP_DIRECTION::BOTTOM);
  ASSERT_EQ(TokenOf(PieceAt(2, 3)->type), "r-");
  Swipe(2, 3, SWAP_DIRECTION::RIGHT);
  EXPECT_EQ(board().moveLeft, 0);
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP) << "the board gave the move back before the breaker went";
  EXPECT_EQ(BrokenInvariant(board()), "");
}

TEST_F(PairCombinations, ARainbowBesideAMarshmallowOrAGingerbreadIsNoPair) {
  for (const char* partner : {"m", "Jb"}) {
    SCOPED_TRACE(partner);
    const std::string pieces = Filled({{{3, 2}, "*"}, {{3, 3}, partner}});
    Open(pieces);
    Swipe(3, 2, SWAP_DIRECTION::RIGHT);
    EXPECT_EQ(Pieces(), Normal(pieces)) << "the exchange goes back";
    EXPECT_EQ(board().moveLeft, 30);
  }
}

// When each remembered piece began to go (its destruction started or it vanished), by cell.
class GoingTimes {
 public:
  explicit GoingTimes(std::vector<engine::Ref<Item>> pieces) : pieces_(std::move(pieces)), times_(pieces_.size(), -1) {}
  void Look(double now) {
    for (std::size_t k = 0; k < pieces_.size(); ++k)
      if (times_[k] < 0 && !pieces_[k].Empty() && (!pieces_[k] || pieces_[k]->destroying)) times_[k] = now;
  }
  [[nodiscard]] double At(int order) const { return times_[static_cast<std::size_t>(order)]; }

 private:
  std::vector<engine::Ref<Item>> pieces_;
  std::vector<double> times_;
};

TEST_F(PairCombinations, ARainbowAndACookieTakeThatColourOneByOneBreakersIncluded) {
  // Blue stands at (2,2), (4,1), (4,4), (6,0) and (6,3); the one at (4,4) is a column breaker.
  Open(Filled({{{3, 2}, "*"}, {{4, 4}, "b|"}}));
  const std::vector<engine::Ref<Item>> before = RememberSwapped(3, 2, SWAP_DIRECTION::TOP);
  GoingTimes going(before);
  player->Swipe(3, 2, SWAP_DIRECTION::TOP);
  ASSERT_TRUE(player->RunUntil([&] { going.Look(Now()); return board().IsIdle(); }, 30));
  const double t0 = going.At(board().NodeOrder(2, 2));
  ASSERT_GE(t0, 0) << "the rainbow was not destroyed";
  // In node order, the first a tenth of a second after the rainbow, then a tenth apart.
  const Cell blues[] = {{3, 2}, {4, 1}, {4, 4}, {6, 0}, {6, 3}};
  for (std::size_t k = 0; k < std::size(blues); ++k)
    EXPECT_NEAR(going.At(board().NodeOrder(blues[k].first, blues[k].second)) - t0, 0.1 * static_cast<double>(k + 1),
                1e-6)
        << "blue piece " << k;
  EXPECT_EQ(Destroyed(before),
            "# # # # #\n"
            ". . . . X\n"
            ". . X . X\n"
            ". . X . X\n"
            ". X . . X\n"
            ". . . . X\n"
            "X . . X X\n");
  EXPECT_EQ(board().moveLeft, 29);
  EXPECT_EQ(BrokenInvariant(board()), "");
}

TEST_F(PairCombinations, ARainbowAndABombTurnThatColoursCookiesIntoBombsFiredOneAtATime) {
  // Red is left at (2,1), (4,0) and (6,2), none in another's blast; the swap brings a red bomb
  // to (6,4), out of every blast, and no other red is left to line it up with.
  Open(Filled({{{2, 4}, "g"}, {{4, 3}, "g"}, {{6, 4}, "*"}, {{5, 4}, "r+"}}));
  const std::vector<engine::Ref<Item>> before = RememberSwapped(6, 4, SWAP_DIRECTION::TOP);
  GoingTimes going(before);
  player->Swipe(6, 4, SWAP_DIRECTION::TOP);
  ASSERT_TRUE(player->RunUntil([&] { return !PieceAt(5, 4) || PieceAt(5, 4)->destroying; }, 5));
  const double swapped = Now();
  const Cell reds[] = {{2, 1}, {4, 0}, {6, 2}};
  for (const Cell& red : reds) EXPECT_EQ(TokenOf(PieceAt(red.first, red.second)->type), "r+");
  ASSERT_TRUE(player->RunUntil([&] { going.Look(Now()); return board().IsIdle(); }, 60));
  // Each after the board has settled from the one before: at least a destruction apart.
  double previous = swapped + 0.5 - configure().destroyTime;
  for (const Cell& red : reds) {
    const double at = going.At(board().NodeOrder(red.first, red.second));
    EXPECT_GE(at - previous, configure().destroyTime - 1e-6) << red.first << "," << red.second;
    previous = at;
  }
  EXPECT_FALSE(before[static_cast<std::size_t>(board().NodeOrder(6, 4))].Empty());
  EXPECT_TRUE(before[static_cast<std::size_t>(board().NodeOrder(6, 4))]) << "no blast reached the swapped bomb";
  EXPECT_EQ(BrokenInvariant(board()), "");
}

TEST_F(PairCombinations, ARainbowAndAColumnBreakerMakeBothColumnAndRowBreakers) {
  // Green: (1,0), (5,1), (3,2), (1,3), and two more at (5,0) and (3,4).
  Open(Filled({{{6, 4}, "*"}, {{5, 4}, "g|"}, {{5, 0}, "g"}, {{3, 4}, "g"}}));
  player->Swipe(6, 4, SWAP_DIRECTION::TOP);
  ASSERT_TRUE(player->RunUntil([&] { return !PieceAt(5, 4) || PieceAt(5, 4)->destroying; }, 5));
  int columns = 0, rows = 0;
  for (const Cell& green : {Cell{1, 0}, Cell{5, 1}, Cell{3, 2}, Cell{1, 3}, Cell{5, 0}, Cell{3, 4}}) {
    const std::string token = TokenOf(PieceAt(green.first, green.second)->type);
    columns += token == "g|";
    rows += token == "g-";
  }
  EXPECT_EQ(columns + rows, 6) << "every green cookie is now a column or a row breaker";
  EXPECT_GE(columns, 1);
  EXPECT_GE(rows, 1);
  EXPECT_EQ(TokenOf(PieceAt(6, 4)->type), "g|") << "the swapped breaker is left as it is";
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(BrokenInvariant(board()), "");
}

TEST_F(PairCombinations, TwoRainbowsClearEveryPieceButCollectiblesColumnByColumn) {
  Open(Filled({{{3, 1}, "*"}, {{3, 2}, "*"}, {{2, 3}, "$1"}}));
  const std::vector<engine::Ref<Item>> before = RememberSwapped(3, 1, SWAP_DIRECTION::RIGHT);
  GoingTimes going(before);
  player->Swipe(3, 1, SWAP_DIRECTION::RIGHT);
  ASSERT_TRUE(player->RunUntil([&] { going.Look(Now()); return board().IsIdle(); }, 30));
  const double t0 = going.At(board().NodeOrder(1, 0));
  for (int j = 0; j < 5; ++j) {
    for (int i = 1; i <= 6; ++i) {
      if ((i == 2 && j == 3) || (i == 3 && (j == 1 || j == 2))) continue;  // the collectible, the rainbows
      EXPECT_NEAR(going.At(board().NodeOrder(i, j)) - t0, 0.2 * j, 1e-6) << i << "," << j;
    }
  }
  EXPECT_NEAR(going.At(board().NodeOrder(3, 1)), t0, 1e-6) << "the rainbows go with column 0";
  EXPECT_NEAR(going.At(board().NodeOrder(3, 2)), t0, 1e-6);
  EXPECT_EQ(Pieces(), Normal(R"(
    #  #  #  #  #
    .  .  .  .  .
    .  .  .  .  .
    .  .  .  .  .
    .  .  .  .  .
    .  .  .  .  .
    .  .  .  $1 .)"));
  EXPECT_EQ(BrokenInvariant(board()), "");
}

TEST_F(PairCombinations, ARainbowReachedByTwoBlastsPlaysOneColour) {
  // The rainbow at (2,1) lies in both bombs' squares; only the first blast sets it off.
  Open(Filled({{{3, 1}, "b+"}, {{3, 2}, "g+"}, {{2, 1}, "*"}}));
  int most = 0;
  player->Swipe(3, 1, SWAP_DIRECTION::RIGHT);
  ASSERT_TRUE(player->RunUntil([&] { most = std::max(most, board().effectsBusy); return board().IsIdle(); }, 30));
  EXPECT_EQ(most, 1);
  EXPECT_EQ(BrokenInvariant(board()), "");
}

// Effects that overlap: the bomb at (2,1) that the rainbow makes first catches a second rainbow
// at (3,0), whose colour list then runs inside the list of bombs.
std::string NestedLists() { return Filled({{{6, 4}, "*"}, {{5, 4}, "r+"}, {{3, 0}, "*"}}); }

struct LastMoveCase {
  const char* name;
  bool won;
};

TEST_F(PairCombinations, OverlappingEffectsOnTheLastMoveEndTheLevelOnceTheyAllHaveEnded) {
  for (const LastMoveCase& c : {LastMoveCase{"lost", false}, LastMoveCase{"won", true}}) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = NestedLists();
    picture.moves = 1;
    if (c.won) picture.targets.clear();
    Open(picture);
    const int coins = GameData::instance->playerCoin;
    Swipe(6, 4, SWAP_DIRECTION::TOP);
    EXPECT_EQ(board().effectsBusy, 0);
    EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP) << "the move closed without deciding the level";
    const std::string settled = Pieces();
    const std::int64_t score = board().score;
    RunFor(3);
    EXPECT_EQ(Pieces(), settled) << "pieces went after the level had ended";
    EXPECT_EQ(board().score, score);
    const int bonus[4] = {0, configure().bonus1Star, configure().bonus2Star, configure().bonus3Star};
    EXPECT_EQ(GameData::instance->playerCoin - coins, c.won ? bonus[board().star] : 0);
    EXPECT_EQ(BrokenInvariant(board()), "");
  }
}

TEST_F(PairCombinations, OverlappingEffectsInTheEndOfLevelBonusPayOnce) {
  // The first move, a green run along the bottom, wins; the two moves left make the bonus set
  // off the breakers and rainbows of the top row, where one blast catches both rainbows and
  // their colour lists overlap.
  LevelPicture picture;
  picture.pieces = Filled({{{1, 0}, "r-"}, {{1, 1}, "g-"}, {{1, 2}, "*"}, {{1, 3}, "b-"}, {{1, 4}, "*"},
                           {{6, 0}, "g"}, {{6, 1}, "g"}, {{5, 2}, "g"}});
  picture.moves = 3;
  picture.targets.clear();
  Open(picture);
  const int coins = GameData::instance->playerCoin;
  Swipe(5, 2, SWAP_DIRECTION::BOTTOM);
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(board().moveLeft, 0);
  EXPECT_EQ(board().effectsBusy, 0);
  const std::int64_t score = board().score;
  RunFor(5);
  EXPECT_EQ(board().score, score) << "a second bonus play started";
  const int bonus[4] = {0, configure().bonus1Star, configure().bonus2Star, configure().bonus3Star};
  EXPECT_EQ(GameData::instance->playerCoin - coins, bonus[board().star]);
  EXPECT_EQ(BrokenInvariant(board()), "");
}

}  // namespace
}  // namespace testing_support
