/*
 * Plays small hand-drawn levels and checks what a move takes off the level's targets, and how the
 * target panel and the header show it. A test describes a board in a LevelPicture, opens it,
 * swipes, and then compares the board's four counters, its pieces or its cages with values worked
 * out by hand. The board's counts drop before the labels follow, because copies fly to the panel
 * and the score counts up. Tests of that delay therefore drive the player step by step, while the
 * others read the board once the move has settled.
 */
#include <functional>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "destroy/TargetArt.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "progress/GameData.h"
#include "screens/PlayScreenPort.h"
#include "screens/UITarget.h"
#include "screens/UITop.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

using Target = LevelPicture::Target;

// Keeps a level from being won by what a test counts.
const Target kUnreachable{TARGET_TYPE::COLLECTIBLE, 1, 20};

class Targets : public GameFixture {
 protected:
  // Four entries in slot order, whatever number of targets the level sets; a slot without a target
  // reads 0, so expected lists are written out to four.
  [[nodiscard]] std::vector<int> Left() const {
    return {board().target1Left, board().target2Left, board().target3Left, board().target4Left};
  }
  // A missing object or component yields a marker text instead of a null dereference, so the
  // comparison fails with a readable message.
  [[nodiscard]] static std::string TextOf(const engine::GameObject* object) {
    const auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "<no label>";
  }
  [[nodiscard]] static std::string SpriteOf(const engine::GameObject* object) {
    const auto* image = object ? object->GetComponent<engine::Image>() : nullptr;
    return image ? image->sprite : "<no image>";
  }
  [[nodiscard]] UITarget& panel() const { return *screen().UITarget; }
  [[nodiscard]] UITop& header() const { return *screen().UITop; }
};

// Boards under a row without cells: nothing refills, so only the pieces drawn are counted.
struct CountCase {
  const char* name;
  const char* pieces;
  int i, j;
  SWAP_DIRECTION direction;
  // In slot order, which decides who is served first when two slots want the same kind.
  std::vector<Target> targets;
  std::vector<int> left;
};

TEST_F(Targets, EachDestroyedPieceCountsTowardsTheFirstOpenSlotOfItsKind) {
  // In the first case the swipe brings the blue of (1, 2) down into row 2. Two of the three
  // cookies take slot one from 2 to 0, the third takes slot two from 4 to 3, and the 9 of another
  // colour stays. In the last case the orange of (2, 1) joins the breaker in row 3: two plain
  // oranges make 10 into 8, the breaker makes 5 into 4, and its blast up column 0 reaches the
  // gingerbread, again 5 into 4.
  const CountCase cases[] = {
      {"three blue cookies fill the first slot, then the second",
       "#  #  #  #\n"
       "p  g  b  y\n"
       "b  b  o  g\n"
       "g  p  y  o",
       1, 2, SWAP_DIRECTION::BOTTOM,
       {{TARGET_TYPE::COOKIE, 2, 1}, {TARGET_TYPE::COOKIE, 4, 1}, {TARGET_TYPE::COOKIE, 9, 2}, kUnreachable},
       {0, 3, 9, 1}},
      {"a full slot takes no more and never goes below zero",
       "#  #  #  #\n"
       "p  g  b  y\n"
       "b  b  o  g\n"
       "g  p  y  o",
       1, 2, SWAP_DIRECTION::BOTTOM,
       {{TARGET_TYPE::COOKIE, 1, 1}, {TARGET_TYPE::COOKIE, 1, 1}, kUnreachable},
       {0, 0, 1, 0}},
      {"an orange breaker and an orange gingerbread count as themselves, not as orange cookies",
       "#   #  #  #\n"
       "Jo  p  g  b\n"
       "g   o  b  p\n"
       "o|  g  o  y\n"
       "p   b  g  y",
       2, 1, SWAP_DIRECTION::BOTTOM,
       {{TARGET_TYPE::COOKIE, 10, 3}, {TARGET_TYPE::COLUMN_ROW_BREAKER, 5}, {TARGET_TYPE::GINGERBREAD, 5},
        kUnreachable},
       {8, 4, 4, 1}},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = c.pieces;
    picture.targets = c.targets;
    Open(picture);
    Swipe(c.i, c.j, c.direction);
    EXPECT_EQ(Left(), c.left);
  }
}

TEST_F(Targets, PanelShowsTheLevelsAmountsAndTicksASlotWhenItsLastCopyLands) {
  LevelPicture picture;
  picture.pieces =
      "#  #  #  #\n"
      "p  g  b  y\n"
      "b  b  o  g\n"
      "g  p  y  o";
  // The two cookie slots want the same colour with a score slot between them, so counting has to
  // pass over slot two: of three blue cookies two go to slot one and one to slot three, 4 to 3.
  picture.targets = {{TARGET_TYPE::COOKIE, 2, 1}, {TARGET_TYPE::SCORE, 0}, {TARGET_TYPE::COOKIE, 4, 1}, kUnreachable};
  Open(picture);
  UITarget& targets = panel();
  EXPECT_EQ(TextOf(targets.target1Amount), "2");
  EXPECT_EQ(TextOf(targets.target3Amount), "4");
  EXPECT_EQ(SpriteOf(targets.target1), TemplateLook(Configure::Cookie1()).sprite);
  // Guards the comparison above, which would also hold if both sprites were empty.
  EXPECT_FALSE(SpriteOf(targets.target1).empty());
  EXPECT_EQ(SpriteOf(targets.target4), TemplateLook(Configure::Collectible20()).sprite);
  // A score slot is not shown.
  EXPECT_FALSE(targets.target2->activeInHierarchy());
  EXPECT_TRUE(targets.target3->activeInHierarchy());

  player->Swipe(1, 2, SWAP_DIRECTION::BOTTOM);
  // Stops as soon as the board has counted, while the copies are still on their way; waiting for
  // the board to settle would miss the old number on the label.
  ASSERT_TRUE(player->RunUntil([&] { return board().target1Left == 0; }, 5));
  // The counts fall at once, the panel's numbers only when the copies land.
  EXPECT_EQ(TextOf(targets.target1Amount), "2");
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_FALSE(targets.target1Amount->activeInHierarchy());
  EXPECT_TRUE(targets.target1Tick->activeInHierarchy());
  EXPECT_EQ(TextOf(targets.target3Amount), "3");
  EXPECT_TRUE(targets.target3Amount->activeInHierarchy());
  EXPECT_FALSE(targets.target3Tick->activeInHierarchy());
  EXPECT_EQ(board().flyingItems, 0);
}

TEST_F(Targets, EachCopyInTheAirSlowsTheNextOneLaunched) {
  LevelPicture picture;
  picture.pieces =
      "#  #  #  #\n"
      "p  g  b  y\n"
      "b  b  o  g\n"
      "g  p  y  o";
  picture.targets = {{TARGET_TYPE::COOKIE, 9, 1}, kUnreachable};
  Open(picture);
  player->Swipe(1, 2, SWAP_DIRECTION::BOTTOM);
  ASSERT_TRUE(player->RunUntil([&] { return board().target1Left < 9; }, 5));
  // Landing times are measured from the first step on which the count is seen to have dropped.
  const double counted = Now();
  ASSERT_EQ(board().target1Left, 6) << "the three cookies start their destruction together";
  std::vector<double> landed;
  std::string shown = TextOf(panel().target1Amount);
  // The time limit ends the loop if a copy never lands; the count check after it then fails before
  // landed is indexed.
  while (landed.size() < 3 && Now() - counted < 3) {
    player->Step();
    // A landing is recognised by the label changing, so two copies landing in one step would be
    // recorded as one. The expected times lie 0.1 s apart, which keeps them separate.
    if (const std::string now = TextOf(panel().target1Amount); now != shown) {
      landed.push_back(Now() - counted);
      shown = now;
    }
  }
  ASSERT_EQ(landed.size(), 3u);
  // One physics step, then 0.4 × (2 + 0.25 × copies in the air, this one included).
  const double expected[3] = {0.9, 1.0, 1.1};
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(landed[k], engine::Engine::kFixedStep + expected[k], 1e-3) << "copy " << k + 1;
}

struct CollectCase {
  const char* name;
  const char* cages;
  // A column listed here has its exit at its bottom cell: column 4 means (3, 4) on the board
  // below.
  std::vector<int> collectColumns;
  // Cells are numbered row by row from the top left, cells of the empty top row included: on five
  // columns, 10 is 2 * 5 + 0, the cell (2, 0).
  std::vector<int> collectNodes;
  std::vector<Target> targets;
  std::vector<int> left;
  const char* after;  // pieces once the move has settled
};

TEST_F(Targets, CollectiblesLeaveAtTheirExitsForAnOpenSlotOnly) {
  // The move clears the purple run; the collectibles already stand where they may leave.
  const char* pieces =
      "#  #  #  #  #\n"
      "y  g  p  b  o\n"
      "$1 p  g  p  $2\n"
      "g  b  o  y  $1";
  // The swipe lines up purple at (2, 1) to (2, 3). With both exits open, the $1 at (2, 0) and the
  // one at (3, 4) leave, so 3 becomes 1; the $2 then drops onto the bottom exit but has no slot
  // and stays. With an amount of 1, the $1 at the cell exit uses up the slot and the one in the
  // corner remains.
  const CollectCase cases[] = {
      {"a bottom-row exit and a cell exit send one each, a wave apart", "", {4}, {10},
       {{TARGET_TYPE::COLLECTIBLE, 3, 1}, kUnreachable}, {1, 1, 0, 0},
       "# # # # #\n"
       ". . . . .\n"
       "y g g b o\n"
       "g b o y $2\n"},
      {"once its slot is full a collectible at an exit stays", "", {4}, {10},
       {{TARGET_TYPE::COLLECTIBLE, 1, 1}, kUnreachable}, {0, 1, 0, 0},
       "# # # # #\n"
       ". . . . o\n"
       "y g g b $2\n"
       "g b o y $1\n"},
      {"a caged collectible at an exit stays, its cage whole, and counts nothing", ". . . . .\n. . . . .\n. . . . .\n. . . . x",
       {4}, {}, {{TARGET_TYPE::COLLECTIBLE, 2, 1}, kUnreachable}, {2, 1, 0, 0},
       "# # # # #\n"
       "y . . . o\n"
       "$1 g g b $2\n"
       "g b o y $1\n"},
  };
  for (const CollectCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = pieces;
    picture.cages = c.cages;
    picture.collectColumns = c.collectColumns;
    picture.collectNodes = c.collectNodes;
    picture.targets = c.targets;
    Open(picture);
    Swipe(1, 2, SWAP_DIRECTION::BOTTOM);
    EXPECT_EQ(Left(), c.left);
    EXPECT_EQ(Pieces(), Normal(c.after));
    // The cage pictures either are empty or mark the corner cell (3, 4), so a cage must be there
    // exactly when the picture has an x.
    EXPECT_EQ(NodeAt(3, 4)->cage != nullptr, std::string(c.cages).find('x') != std::string::npos);
  }
}

// A hit on a caged collectible breaks its cage, as on any caged piece; free, it leaves by its
// exit within the same move.
TEST_F(Targets, AHitBreaksACollectiblesCageAndFreedItLeaves) {
  struct Case {
    const char* name;
    const char* pieces;
    const char* cages;
    // Returns nothing, as the ASSERT macros inside it require. A failed one leaves just this
    // function, and the checks after the call still run.
    std::function<void()> hit;
  };
  const Case cases[] = {
      {"a row breaker's blast, at the exit",
       "#  #  #  #  #\n"
       "y  g  p  b  o\n"
       "g  o  r  p  b\n"
       "r  r- y  o  $1",
       ". . . . .\n. . . . .\n. . . . .\n. . . . x",
       [this] { Swipe(2, 2, SWAP_DIRECTION::BOTTOM); }},
      {"a row breaker's blast, above an empty exit it then falls to",
       "#  #  #  #  #\n"
       "y  g  p  b  o\n"
       "r  r- y  o  $1\n"
       "g  o  r  p  .",
       ". . . . .\n. . . . .\n. . . . x\n. . . . .",
       [this] { Swipe(3, 2, SWAP_DIRECTION::TOP); }},
      {"two rainbows swapped together",
       "#  #  #  #  #\n"
       "y  g  p  b  o\n"
       "g  o  *  *  b\n"
       "r  b  y  o  $1",
       ". . . . .\n. . . . .\n. . . . .\n. . . . x",
       [this] { Swipe(2, 2, SWAP_DIRECTION::RIGHT); }},
      {"the single booster tapped on it",
       "#  #  #  #  #\n"
       "y  g  p  b  o\n"
       "g  o  r  p  b\n"
       "r  b  y  o  $1",
       ". . . . .\n. . . . .\n. . . . .\n. . . . x",
       [this] {
         GameData::instance->SaveSingleBreaker(1);
         ASSERT_TRUE(Tap("Single Booster"));
         // Press and release on the same cell make a tap rather than a swipe, aimed at the caged
         // collectible.
         player->Press(CellOnScreen(3, 4));
         player->Release(CellOnScreen(3, 4));
         ASSERT_TRUE(RunUntilSettled());
         EXPECT_EQ(GameData::instance->singleBreaker, 0) << "the booster was spent on the cage";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = c.pieces;
    picture.cages = c.cages;
    picture.collectColumns = {4};
    picture.targets = {{TARGET_TYPE::COLLECTIBLE, 2, 1}, kUnreachable};
    Open(picture);
    c.hit();
    // One collectible left, so 2 becomes 1; the cage itself adds nothing, and slot two is
    // untouched.
    EXPECT_EQ(Left(), (std::vector<int>{1, 1, 0, 0}));
    EXPECT_EQ(Pieces().find("$1"), std::string::npos) << Pieces();
    // The whole column is searched because the cage starts in row 2 in one case and in row 3 in
    // the others.
    for (int i = 0; i < board().rows(); ++i) EXPECT_EQ(NodeAt(i, 4)->cage, nullptr) << "row " << i;
  }
}

TEST_F(Targets, LevelIsWonWhenEveryCountIsDownAndAnUnknownSlotHoldsNothing) {
  LevelPicture picture;
  picture.pieces =
      "#  #  #  #\n"
      "p  g  b  y\n"
      "b  b  o  g\n"
      "g  p  y  o";
  picture.moves = 1;
  picture.targets = {{TARGET_TYPE::NONE, 5, 0}, {TARGET_TYPE::COOKIE, 3, 1}};
  Open(picture);
  // The slot of type NONE asks for 5 but starts at 0; otherwise nothing could bring it down and
  // the level could not be won.
  EXPECT_EQ(Left(), (std::vector<int>{0, 3, 0, 0}));
  Swipe(1, 2, SWAP_DIRECTION::BOTTOM);
  EXPECT_TRUE(board().IsLevelCompleted());
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(board().star, 0) << "saved as won, with the stars its score earns";
}

// One move of three plain cookies and no refill: 30 points.
constexpr const char* kThirtyPoints =
    "#  #  #  #\n"
    "p  g  b  y\n"
    "b  b  o  g\n"
    "g  p  y  o";

struct StarCase {
  const char* name;
  int star1, star2, star3;
  // Share of the bar filled after 30 points, from 0 to 1.
  float fill;
  bool gold[3];
};

TEST_F(Targets, HeaderFillsTheBarAndTurnsGoldEveryStarTheScoreHasReached) {
  // The stars sit at 0.33, 0.66 and 1 of the bar, and the score moves linearly between
  // neighbouring thresholds. With 100 for the first star, 30 points fill 0.3 * 0.33 = 0.099. With
  // thresholds 10, 10 and 100 the score is 20 of 90 points past the second star, giving 0.66 +
  // 0.0756, about 0.736. Equal thresholds leave no span between the first two stars.
  const StarCase cases[] = {
      {"below the first star the bar moves in fractions", 100, 200, 300, 0.3f * 0.33f, {false, false, false}},
      {"exactly the first star's score", 30, 60, 90, 0.33f, {true, false, false}},
      {"equal first and second thresholds turn both gold", 10, 10, 100, 0.66f + 20.0f / 90 * 0.34f,
       {true, true, false}},
      {"a score past every threshold in one move turns all three", 5, 10, 20, 1.0f, {true, true, true}},
  };
  const std::string gold = TemplateLook(Configure::ProgressGoldStar()).sprite;
  // With an empty gold sprite, a star without a picture would pass for a gold one below.
  ASSERT_FALSE(gold.empty());
  for (const StarCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = kThirtyPoints;
    picture.moves = 7;
    picture.level = 1234;
    picture.score1Star = c.star1;
    picture.score2Star = c.star2;
    picture.score3Star = c.star3;
    Open(picture);
    UITop& top = header();
    EXPECT_EQ(TextOf(top.levelText), "1234");
    EXPECT_EQ(TextOf(top.movesText), "7");
    EXPECT_EQ(TextOf(top.scoreText), "0");
    Swipe(1, 2, SWAP_DIRECTION::BOTTOM);
    RunFor(2);  // the count-up, the bar and the stars' pulse
    ASSERT_EQ(board().score, 30);
    EXPECT_EQ(TextOf(top.scoreText), "30");
    EXPECT_EQ(TextOf(top.movesText), "6");
    EXPECT_NEAR(top.progess->GetComponent<engine::Image>()->fillAmount, c.fill, 1e-5);
    engine::GameObject* stars[3] = {top.progressStar1, top.progressStar2, top.progressStar3};
    for (int k = 0; k < 3; ++k) {
      // Comparing two truth values catches a star that turned gold too early as well as one that
      // failed to turn.
      EXPECT_EQ(SpriteOf(stars[k]) == gold, c.gold[k]) << "star " << k + 1;
      // The pulse has to end at the normal size.
      EXPECT_FLOAT_EQ(stars[k]->localScale.x, 1) << "star " << k + 1;
    }
  }
}

TEST_F(Targets, ScoreCountsUpWithoutGoingBackAndEndsOnTheNewestTotal) {
  // Two waves: the second run falls into place after the first and scores double.
  LevelPicture picture;
  // Swapping (3, 2) with (3, 3) lines up three blues in row 3. When they go, the columns above
  // fall one cell and row 3 reads g y y y, the second run: 30 points, then 30 doubled.
  picture.pieces =
      "#  #  #  #\n"
      "r  o  g  p\n"
      "g  y  y  o\n"
      "b  b  y  b\n"
      "o  p  g  o";
  Open(picture);
  header().duration = 1.5f;  // longer than the gap between the waves, so their count-ups overlap
  player->Swipe(3, 2, SWAP_DIRECTION::RIGHT);
  long long shown = 0;
  bool fell = false;
  std::vector<long long> seen;
  // Runs for a fixed time instead of until the board settles, so that the count-up, which may
  // outlast the move, is watched to its end.
  for (const double end = Now() + 6; Now() < end;) {
    player->Step();
    const long long now = std::stoll(TextOf(header().scoreText));
    // Once set it stays set, so a single step backwards is remembered to the end.
    fell = fell || now < shown;
    if (now != shown) seen.push_back(now);
    shown = now;
  }
  EXPECT_FALSE(fell);
  // Jumping straight to the totals would show just two new values, 30 and 90.
  EXPECT_GT(seen.size(), 2u) << "the score counts up rather than jumping";
  EXPECT_EQ(board().score, 30 + 60) << "the move cascades once";
  EXPECT_EQ(std::to_string(board().score), TextOf(header().scoreText));
}

TEST_F(Targets, TargetPopupShowsTheLevelsTargetTextAtTheStart) {
  LevelPicture picture;
  picture.pieces = kThirtyPoints;
  picture.targetText = "Collect 7 green cookies";
  Begin(picture);
  engine::GameObject* popup = nullptr;
  // The search result is kept in popup by the condition itself, so the pointer is set once the
  // wait succeeds.
  ASSERT_TRUE(player->RunUntil([&] { return (popup = engine->Find("TargetPopup(Clone)")) != nullptr; }, 5));
  const engine::GameObject* text = popup->FindChild("Panel")->FindChild("Target Text");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(TextOf(text), "Collect 7 green cookies");
  EXPECT_NE(board().state, GAME_STATE::WAITING_USER_SWAP) << "no swap while it is up";
  ASSERT_TRUE(RunUntilSettled());
  RunFor(1);
  EXPECT_EQ(engine->Find("TargetPopup(Clone)"), nullptr);
}

TEST_F(Targets, MovesLabelStartsWithTheBoughtMovesAndNeverShowsBelowZero) {
  LevelPicture picture;
  picture.pieces = kThirtyPoints;
  picture.moves = 1;
  // Set before the level begins, since the label is expected to include the extra moves from the
  // start.
  configure().beginFiveMoves = true;
  Begin(picture);
  Frame();
  EXPECT_EQ(TextOf(header().movesText), std::to_string(1 + configure().plusMoves));
  UITop& top = header();
  // Two calls more than there are moves, so a label without a floor would end at -2; the argument
  // alternates to exercise both of its values.
  for (int k = 0; k < 1 + configure().plusMoves + 2; ++k) top.DecreaseMoves(k % 2 == 0);
  EXPECT_EQ(TextOf(top.movesText), "0");
  // Expecting exactly 5 also shows that the surplus decreases left no hidden debt to be subtracted
  // here.
  top.Set5Moves();
  EXPECT_EQ(TextOf(top.movesText), "5");
}

}  // namespace
}  // namespace testing_support
