#include <climits>
#include <cstdint>

#include "board/Board.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "progress/GameData.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class TurnLoop : public GameFixture {};

TEST_F(TurnLoop, OpensWithTheTargetSequenceThenWaitsForTheFirstMove) {
  LevelPicture picture = OneRunBoard();
  picture.moves = 12;
  Open(picture);
  EXPECT_EQ(board().state, GAME_STATE::WAITING_USER_SWAP);
  EXPECT_EQ(board().moveLeft, 12);
  EXPECT_NEAR(Now(), 0.5 + 1.0 + 0.5, 0.05) << "half a second, the popup's second, half a second";
}

TEST_F(TurnLoop, AMoveClosesWithOneWaveAndGivesInputBackAfterTheSettle) {
  Open(OneRunBoard());
  player->Swipe(2, 1, SWAP_DIRECTION::TOP);
  ASSERT_TRUE(player->RunUntil([&] { return board().matching == 1; }, 5));
  EXPECT_TRUE(board().lockSwap);
  ASSERT_TRUE(player->RunUntil([&] { return board().matching == 0; }, 5));
  const double closed = Now();
  EXPECT_TRUE(board().lockSwap);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_NEAR(Now() - closed, 0.2, 1e-3);
  EXPECT_EQ(board().dropTime, 1);
  EXPECT_EQ(board().moveLeft, 29);
  EXPECT_EQ(board().state, GAME_STATE::WAITING_USER_SWAP);
}

TEST_F(TurnLoop, TheLastMoveWithoutTheTargetsLosesTheLevel) {
  LevelPicture picture = OneRunBoard();
  picture.moves = 1;
  Open(picture);
  const int coins = GameData::instance->playerCoin;
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  EXPECT_EQ(board().moveLeft, 0);
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(board().star, 0);
  EXPECT_EQ(GameData::instance->playerCoin, coins);
}

TEST_F(TurnLoop, WinningOnTheLastMoveSavesTheResultAtOnce) {
  LevelPicture picture = OneRunBoard();
  picture.moves = 1;
  picture.targets.clear();
  picture.level = 3;
  picture.score1Star = 10;
  picture.score2Star = 30;
  picture.score3Star = 60;
  Open(picture);
  GameData::instance->openedLevel = 3;
  const int coins = GameData::instance->playerCoin;
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(board().score, 30);
  EXPECT_EQ(board().star, 2) << "a score of exactly the two-star mark";
  EXPECT_EQ(GameData::instance->playerCoin, coins + configure().bonus2Star);
  EXPECT_EQ(GameData::instance->openedLevel, 4);
}

struct StarCase {
  int score1Star, score2Star, score3Star;
  int star;
};

TEST_F(TurnLoop, StarsFollowTheLevelsMarks) {
  // The move scores 30.
  const StarCase cases[] = {{31, 40, 50, 0}, {30, 40, 50, 1}, {10, 30, 50, 2}, {10, 20, 30, 3}};
  for (const StarCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "marks " << c.score1Star << " " << c.score2Star << " " << c.score3Star);
    LevelPicture picture = OneRunBoard();
    picture.moves = 1;
    picture.targets.clear();
    picture.score1Star = c.score1Star;
    picture.score2Star = c.score2Star;
    picture.score3Star = c.score3Star;
    Open(picture);
    Swipe(2, 1, SWAP_DIRECTION::TOP);
    EXPECT_EQ(board().star, c.star);
  }
}

TEST_F(TurnLoop, ScoreAndCoinsStopAtTheTopInsteadOfTurningNegative) {
  // Every new piece is blue, so from the first match on each refill matches again, for ever;
  // at the highest score per piece the tuning file allows, an int score would wrap within a wave.
  LevelPicture picture;
  picture.pieces = R"(
      o  g  o
      b  o  b
      g  b  g
      p  y  p)";
  picture.refillColors = {1};
  Open(picture);
  configure().scoreItem = 1000000000;
  player->Swipe(2, 1, SWAP_DIRECTION::TOP);
  std::int64_t last = 0;
  for (int second = 0; second < 60 && !HasFailure(); ++second) {
    RunFor(1.0);
    EXPECT_GE(board().score, last) << "after " << second << " s, wave " << board().dropTime;
    last = board().score;
  }
  EXPECT_GT(board().dropTime, 50) << "the cascade goes on";
  EXPECT_GT(board().score, std::int64_t{INT_MAX} * 10);

  // The coins a win brings, added to a purse near the top, stay at the top.
  LevelPicture won = OneRunBoard();
  won.moves = 1;
  won.targets.clear();
  won.score1Star = 10;
  Open(won);
  GameData::instance->playerCoin = INT_MAX - 1;
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  ASSERT_GE(board().star, 1);
  EXPECT_EQ(GameData::instance->playerCoin, INT_MAX);
}

TEST_F(TurnLoop, ReplayingAPassedLevelOpensNoNewOne) {
  LevelPicture picture = OneRunBoard();
  picture.moves = 1;
  picture.targets.clear();
  picture.level = 3;
  Open(picture);
  GameData::instance->openedLevel = 7;
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(GameData::instance->openedLevel, 7);
}

struct PreWinCase {
  const char* name;
  const char* pieces;
  int movesLeftAfter;
  int cookiesSpent;
};

// Won with four moves left, the bonus play turns left-over moves into pieces it destroys, as
// many as there are plain cookies for.
const PreWinCase kPreWinCases[] = {
    {"every left-over move is spent",
     "#  #  #  #\n"
     "b  o  b  p\n"
     "g  b  g  r\n"
     "p  y  p  o",
     0, 4},
    {"only as many moves as there are plain cookies",
     "#  #  #  #\n"
     "b  o  b  Kp\n"
     "Kp b  Kp C1\n"
     "C1 m  C1 y",
     2, 2},
};

TEST_F(TurnLoop, ThePreWinPlaySpendsTheMovesLeft) {
  for (const PreWinCase& c : kPreWinCases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = c.pieces;
    picture.moves = 5;
    picture.targets.clear();
    Open(picture);
    player->Swipe(2, 1, SWAP_DIRECTION::TOP);
    ASSERT_TRUE(player->RunUntil([&] { return board().state == GAME_STATE::OPENING_POPUP; }, 10));
    EXPECT_EQ(board().moveLeft, 4) << "the completed notice comes first";
    auto pieceCount = [this] {
      int count = 0;
      for (const Item* piece : board().GetListItems()) count += piece ? 1 : 0;
      return count;
    };
    const int piecesBefore = pieceCount();
    ASSERT_TRUE(player->RunUntil([&] { return board().state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }, 10));
    ASSERT_TRUE(player->RunUntil([&] { return board().state == GAME_STATE::OPENING_POPUP; }, 30));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(board().moveLeft, c.movesLeftAfter);
    EXPECT_TRUE(board().GetAllSpecialItems().empty()) << "every breaker the bonus made has gone off";
    // The player's run of three, then at the bonus rate each spent cookie, the breaker it left
    // and every other piece the breakers took (nothing refills under the closed top row).
    const int piecesGone = piecesBefore - pieceCount();
    EXPECT_EQ(board().score,
              3 * configure().scoreItem + (c.cookiesSpent + piecesGone) * configure().finishedScoreItem);
    EXPECT_GT(piecesGone, c.cookiesSpent) << "the breakers took more than the spent cookies";
  }
}

TEST_F(TurnLoop, OverlappingResolutionsCloseTheMoveOnce) {
  // The rainbow in the column breaker's reach starts its own resolution while the move's is
  // still waiting for the destructions: two runs are alive, and only the last closes the move.
  LevelPicture picture;
  picture.pieces =
      "#  #  #  #\n"
      "b| o  b  r\n"
      "g  b  p  o\n"
      "*  r  g  p\n"
      "p  g  r  y";
  picture.refillColors = {5};
  picture.moves = 1;
  Open(picture);
  player->Swipe(2, 1, SWAP_DIRECTION::TOP);
  ASSERT_TRUE(player->RunUntil([&] { return board().matching == 2; }, 10));
  ASSERT_TRUE(player->RunUntil([&] { return board().state == GAME_STATE::OPENING_POPUP; }, 30));
  EXPECT_EQ(board().matching, 1) << "the level ends only once no other resolution is alive";
  EXPECT_EQ(board().destroyingItems, 0);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(board().matching, 0);
  EXPECT_EQ(board().moveLeft, 0);
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP) << "the one closing lost the level";
  EXPECT_FALSE(board().lockSwap);
}

TEST_F(TurnLoop, InputComesBackOnlyOnceEveryResolutionHasClosed) {
  // The first move's close lets the gingerbread climb and resolves the board again; the second
  // move, swiped as soon as the board takes input, must keep it locked all through.
  LevelPicture picture;
  picture.pieces = R"(
    #  #  #  #  #  #  #  #
    b  o  g  p  y  o  g  p
    g  Jr p  r  b  g  y  o
    p  b  r  y  r  p  y  g
    o  y  b  o  g  b  b  y)";
  picture.targets = {{TARGET_TYPE::GINGERBREAD, 5, 0}};
  Open(picture);
  Swipe(2, 3, SWAP_DIRECTION::BOTTOM);
  ASSERT_NE(PieceAt(1, 1), nullptr);
  ASSERT_TRUE(PieceAt(1, 1)->IsGingerbread()) << "the gingerbread climbed";

  player->Swipe(4, 7, SWAP_DIRECTION::LEFT);
  bool swapped = false;
  bool openWhileBusy = false;
  ASSERT_TRUE(player->RunUntil(
      [&] {
        swapped = swapped || board().lockSwap;
        const bool busy = board().matching > 0 || board().destroyingItems > 0 || board().droppingItems > 0;
        openWhileBusy = openWhileBusy || (swapped && !board().lockSwap && busy);
        return swapped && board().IsIdle();
      },
      30));
  EXPECT_FALSE(openWhileBusy);
  EXPECT_EQ(board().moveLeft, 28) << "the second swipe was taken as a move";
}

}  // namespace
}  // namespace testing_support
