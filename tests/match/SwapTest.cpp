/*
 * Plays swap gestures on small boards and checks which pieces trade places, what is destroyed and
 * whether a move is spent. A test opens a picture, sends a gesture, lets the board settle and
 * compares Pieces() with an expected picture passed through Normal(). The fixture's Swipe is
 * followed directly by checks of the result, while gestures sent through player need a settle of
 * their own. Many tests turn checkSwap off once the board is open, so that an exchange stands even
 * without a run and an unwanted one cannot hide by gliding back.
 */
#include <functional>
#include <string>

#include "board/Board.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class Swap : public GameFixture {
 protected:
  // A screen point `dx`, `dy` world units from the centre of cell (i, j); y grows upwards.
  [[nodiscard]] engine::Vec2 Near(int i, int j, float dx, float dy) const {
    // The offset is scaled from world units to pixels, and dy is subtracted because screen y grows
    // downwards.
    const engine::Vec2 centre = CellOnScreen(i, j);
    return {centre.x + dx * PixelsPerUnit(), centre.y - dy * PixelsPerUnit()};
  }

  // Needs a board on which no move has been spent, since it expects the opening count of 30.
  // Settling comes first, so a late exchange or glide would still be caught.
  void ExpectNothingHappened(const std::string& before) {
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Pieces(), before);
    EXPECT_EQ(board().moveLeft, 30);
    EXPECT_FALSE(board().lockSwap);
  }
};

// No colour occurs more than twice, so no exchange on this board can line up three.
constexpr const char* kNoRun = R"(
  b  g  o
  p  r  y
  g  o  b)";

TEST_F(Swap, AnExchangeThatMakesNothingGlidesBack) {
  Open(kNoRun);
  const double start = Now();
  Swipe(0, 0, SWAP_DIRECTION::RIGHT);
  EXPECT_EQ(Pieces(), Normal(kNoRun));
  EXPECT_EQ(board().moveLeft, 30);
  EXPECT_FALSE(board().lockSwap);
  EXPECT_GE(Now() - start, 2 * configure().swapTime) << "there and back";
  const Item* back = PieceAt(0, 0);
  // Compared exactly, so a glide that stops just short of the cell's resting place fails.
  EXPECT_EQ(back->gameObject()->localPosition, board().NodeLocalPosition(0, 0));
  EXPECT_FALSE(back->drag);
}

TEST_F(Swap, WithoutTheCheckTheExchangeStandsAndSpendsAMove) {
  Open(kNoRun);
  configure().checkSwap = false;
  Swipe(0, 0, SWAP_DIRECTION::RIGHT);
  EXPECT_EQ(Pieces(), Normal(R"(
    g  b  o
    p  r  y
    g  o  b)"));
  EXPECT_EQ(board().moveLeft, 29);
  EXPECT_FALSE(board().lockSwap);
}

TEST_F(Swap, AnExchangeThatLinesUpARunSpendsAMove) {
  Open(R"(
    #  #  #
    b  o  b
    g  b  g
    p  y  p)");
  // The blue at (2,1) rises between the two at (1,0) and (1,2) and completes the row. The orange
  // it displaced stays below, and the closed top row lets nothing refill the gap.
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  EXPECT_EQ(board().moveLeft, 29);
  EXPECT_EQ(Pieces(), Normal(R"(
    #  #  #
    .  .  .
    g  o  g
    p  y  p)"));
}

TEST_F(Swap, ASpecialPairCountsWithoutARun) {
  // Both pieces go off, each with its own explosion.
  Open(R"(
    #  #  #
    b| r- g
    o  p  y
    g  y  o)");
  // Taken before the swipe, because the pieces to be compared are gone afterwards. Once exchanged,
  // the row breaker at (1,0) clears row 1 and the column breaker at (1,1) clears column 1, which
  // together give the expected cross.
  const auto before = RememberSwapped(1, 0, SWAP_DIRECTION::RIGHT);
  Swipe(1, 0, SWAP_DIRECTION::RIGHT);
  EXPECT_EQ(board().moveLeft, 29);
  EXPECT_EQ(Destroyed(before),
            "# # #\n"
            "X X X\n"
            ". X .\n"
            ". X .\n");
}

struct CancelCase {
  const char* name;
  const char* pieces;
  std::function<void()> gesture;
};

TEST_F(Swap, AGestureThatFindsNoPartnerDoesNothing) {
  const char* plain = "b  g  o\np  r  y\ng  o  b";
  const CancelCase cases[] = {
      {"a drag shorter than a tenth of a cell width", plain,
       [this] {
         player->Press(CellOnScreen(1, 1));
         player->DragTo(Near(1, 1, 0.09f, 0));
         player->Release(Near(1, 1, 0.09f, 0));
       }},
      {"an exact diagonal", plain,
       [this] {
         // A camera of 64 pixels per unit centred on the middle cell makes the diagonal exact.
         engine::Camera& camera = *engine::Camera::main();
         // The orthographic size is half the view's height, so 7.5 shows 15 units over 960 pixels,
         // or 64 pixels each. The 32-pixel steps below are then exactly half a unit on both axes,
         // and no rounding can make one axis the longer.
         camera.orthographicSize = 7.5f;
         camera.gameObject()->localPosition = {0, 0, -10};
         const engine::Vec2 centre{270, 480};
         player->Press(centre);
         player->DragTo({centre.x + 32, centre.y - 32});
         player->Release({centre.x + 32, centre.y - 32});
       }},
      {"towards the edge of the board", plain, [this] { player->Swipe(1, 0, SWAP_DIRECTION::LEFT); }},
      {"towards an empty cell", "b  .  o\np  r  y\ng  o  b",
       [this] { player->Swipe(1, 1, SWAP_DIRECTION::TOP); }},
      {"towards a chocolate", "b  C1 o\np  r  y\ng  o  b",
       [this] { player->Swipe(1, 1, SWAP_DIRECTION::TOP); }},
      {"towards a cell without floor", "b  #  o\np  r  y\ng  o  b",
       [this] { player->Swipe(1, 1, SWAP_DIRECTION::TOP); }},
      {"starting on an empty cell", "b  .  o\np  r  y\ng  o  b",
       [this] { player->Swipe(0, 1, SWAP_DIRECTION::BOTTOM); }},
      {"starting on a rock candy", "b  Kg  o\np  r  y\ng  o  b",
       [this] { player->Swipe(0, 1, SWAP_DIRECTION::BOTTOM); }},
      {"starting off the board", plain,
       [this] {
         // Two units left of the first column's centre is outside the board. The drag then enters
         // a cell, which must not pick up its piece halfway through a gesture.
         const engine::Vec2 outside = Near(1, 0, -2.0f, 0);
         player->Press(outside);
         player->DragTo(CellOnScreen(1, 0));
         player->Release(CellOnScreen(1, 0));
       }},
  };
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    configure().checkSwap = false;  // so that any exchange at all would show and cost a move
    Open(c.pieces);
    configure().checkSwap = false;
    const std::string before = Pieces();
    c.gesture();
    ExpectNothingHappened(before);
  }
}

TEST_F(Swap, ACagedPieceNeitherMovesNorIsMovedInto) {
  LevelPicture picture;
  picture.pieces = "b  g  o\np  r  y\ng  o  b";
  picture.cages = ".  x  .\n.  .  .\n.  .  .";
  Open(picture);
  configure().checkSwap = false;
  const std::string before = Pieces();
  // This swipe starts on the caged piece; the next one starts below it and pushes into the cage.
  player->Swipe(0, 1, SWAP_DIRECTION::BOTTOM);
  ExpectNothingHappened(before);
  player->Swipe(1, 1, SWAP_DIRECTION::TOP);
  ExpectNothingHappened(before);
}

TEST_F(Swap, AShortDragKeepsTrackingUntilItIsLongEnough) {
  Open(kNoRun);
  configure().checkSwap = false;
  player->Press(CellOnScreen(1, 1));
  player->DragTo(Near(1, 1, 0.09f, 0));
  player->RunFor(0.5);
  EXPECT_EQ(Pieces(), Normal(kNoRun));
  // Only 0.02 beyond the previous point but 0.11 from the press, so the distance has to be
  // measured from where the press began.
  player->DragTo(Near(1, 1, 0.11f, 0));
  player->Release(Near(1, 1, 0.11f, 0));
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Pieces(), Normal(R"(
    b  g  o
    p  y  r
    g  o  b)"));
}

TEST_F(Swap, APressAnywhereInsideACellTakesItsPiece) {
  struct Corner {
    float dx, dy;
  };
  // Just inside each corner of the middle cell; a drag of one cell to the right from there.
  const Corner corners[] = {{-0.45f, 0.45f}, {0.45f, 0.45f}, {-0.45f, -0.45f}, {0.45f, -0.45f}};
  for (const Corner& corner : corners) {
    SCOPED_TRACE(std::to_string(corner.dx) + ", " + std::to_string(corner.dy));
    Open(kNoRun);
    configure().checkSwap = false;
    player->Press(Near(1, 1, corner.dx, corner.dy));
    // The same offset in the next cell keeps the drag exactly horizontal, so the corner chosen
    // cannot affect the direction.
    player->DragTo(Near(1, 2, corner.dx, corner.dy));
    player->Release(Near(1, 2, corner.dx, corner.dy));
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Pieces(), Normal(R"(
      b  g  o
      p  y  r
      g  o  b)"));
  }
}

TEST_F(Swap, EveryPieceIsBackAtItsRestingSortingOrderOnceTheMoveSettles) {
  const struct {
    const char* name;
    bool checkSwap;
  } cases[] = {{"glided back", true}, {"exchanged", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Open(kNoRun);
    configure().checkSwap = c.checkSwap;
    Swipe(0, 0, SWAP_DIRECTION::RIGHT);
    // Allows a little time after the swipe for the sorting order to be put back.
    ASSERT_TRUE(RunFor(0.25));
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j) EXPECT_EQ(PieceAt(i, j)->spriteRenderer->sortingOrder, 3) << i << ", " << j;
  }
}

TEST_F(Swap, ALetGoOffEveryPieceEndsTheGesture) {
  // Pressed at the very edge of the board and let go just outside it, the drag is too short to
  // choose a direction and no piece hears the release. The next tap elsewhere must not swap it.
  Open(kNoRun);
  configure().checkSwap = false;
  player->Press(Near(1, 0, -0.44f, 0));
  // From -0.44 to -0.52 is a drag of 0.08, under the tenth that chooses a direction, yet it
  // crosses the cell's edge at -0.5.
  player->DragTo(Near(1, 0, -0.52f, 0));
  player->Release(Near(1, 0, -0.52f, 0));
  // Were the first gesture still alive, this press two cells to the right would read as a long
  // drag and exchange (1,0) with (1,1).
  player->Press(CellOnScreen(1, 2));
  player->Release(CellOnScreen(1, 2));
  ExpectNothingHappened(Normal(kNoRun));
}

TEST_F(Swap, APressWhileAMoveResolvesIsIgnored) {
  Open(R"(
    #  #  #  #
    b  o  b  p
    g  b  g  o
    p  y  p  g)");
  configure().checkSwap = false;
  player->Swipe(2, 1, SWAP_DIRECTION::TOP);
  // Waiting for the lock puts the second swipe in the middle of the resolution. With checkSwap
  // off, it would otherwise exchange the last two pieces of the bottom row and spend a second
  // move.
  ASSERT_TRUE(player->RunUntil([&] { return board().lockSwap; }, 5));
  player->Swipe(3, 3, SWAP_DIRECTION::LEFT);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(board().moveLeft, 29);
  EXPECT_EQ(Pieces(), Normal(R"(
    #  #  #  #
    .  .  .  p
    g  o  g  o
    p  y  p  g)"));
}

}  // namespace
}  // namespace testing_support
