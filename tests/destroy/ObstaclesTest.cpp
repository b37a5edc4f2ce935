#include <sstream>
#include <utility>
#include <string>
#include <vector>

#include "app/BoardChecks.h"
#include "board/Board.h"
#include "board/Cage.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "board/Waffle.h"
#include "content/Item.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "match/LegalMoves.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class Obstacles : public GameFixture {
 protected:
  // Waffle layers left per cell ("." for none), in the picture's layout.
  [[nodiscard]] std::string Waffles() const {
    return Layer([](const Node& node) {
      return node.waffle ? std::to_string(static_cast<int>(node.waffle->type)) : std::string(".");
    });
  }
  [[nodiscard]] std::string Cages() const {
    return Layer([](const Node& node) { return std::string(node.cage ? "x" : "."); });
  }
  [[nodiscard]] std::vector<Item*> Gingerbread() const {
    std::vector<Item*> found;
    for (const Node* node : board().nodes)
      if (node->item && node->item->IsGingerbread()) found.push_back(node->item);
    return found;
  }

 private:
  template <class Mark>
  [[nodiscard]] std::string Layer(Mark mark) const {
    std::string text;
    for (int i = 0; i < board().rows(); ++i) {
      for (int j = 0; j < board().columns(); ++j) text += (j ? " " : "") + mark(*NodeAt(i, j));
      text += "\n";
    }
    return text;
  }
};

// `actual` as `expected`, where "?" in `expected` stands for any plain cookie.
[[nodiscard]] bool SamePieces(const std::string& expected, const std::string& actual) {
  std::istringstream want(Normal(expected)), got(actual);
  std::string a, b;
  while (want >> a) {
    if (!(got >> b)) return false;
    if (a == "?" ? !(b.size() == 1 && std::string("bgopry").find(b[0]) != std::string::npos) : a != b) return false;
  }
  return !(got >> b);
}

// Every board has a row without cells on top, so nothing refills: what is gone after the swipe
// is exactly what the run and its damage took.
struct DamageCase {
  const char* name;
  const char* pieces;
  const char* waffles;
  const char* cages;
  const char* piecesAfter;
  const char* wafflesAfter;
  const char* cagesAfter;
  TARGET_TYPE target;  // what the level asks for, ten of them
  int counted;         // how many the move counts toward it
};

const DamageCase kDamageCases[] = {
    {"cookies peel one waffle layer each; nothing else does",
     "#  #  #  #\n"
     "b  o  b  m\n"
     "g  b  p  o\n"
     "o  p  g  p",
     ".  .  .  .\n"
     "3  2  1  2\n"
     ".  .  .  .\n",
     "", "# # # #\n. . . .\ng o p o\no p g p\n", ". . . .\n2 1 . 2\n. . . .\n. . . .\n", ". . . .\n. . . .\n. . . .\n. . . .\n", TARGET_TYPE::WAFFLE, 3},
    {"a marshmallow beside the run goes, one further away stays",
     "#  #  #  #\n"
     "b  o  b  m\n"
     "g  b  p  o\n"
     "m  p  g  p",
     "", "", "# # # #\n. . . .\ng o p o\nm p g p\n", ". . . .\n. . . .\n. . . .\n. . . .\n",
     ". . . .\n. . . .\n. . . .\n. . . .\n", TARGET_TYPE::MARSHMALLOW, 1},
    {"chocolate beside both runs of a move loses one layer only",
     "#  #  #  #\n"
     "b  o  b  C2\n"
     "C3 b  o  o\n"
     "g  p  g  p",
     "", "", "# # # #\n. . . C1\nC2 . . .\ng p g p\n", ". . . .\n. . . .\n. . . .\n. . . .\n",
     ". . . .\n. . . .\n. . . .\n. . . .\n", TARGET_TYPE::CHOCOLATE, 2},
    {"rock candy goes beside a run of its colour only",
     "#  #  #  #\n"
     "b  o  b  Kb\n"
     "Kg b  p  o\n"
     "o  p  g  p",
     "", "", "# # # #\n. . . .\nKg o p o\no p g p\n", ". . . .\n. . . .\n. . . .\n. . . .\n",
     ". . . .\n. . . .\n. . . .\n. . . .\n", TARGET_TYPE::ROCK_CANDY, 1},
    {"a cage takes the hit for its cookie; a cage elsewhere stays",
     "#  #  #  #\n"
     "b  o  b  g\n"
     "g  b  p  o\n"
     "o  p  g  p",
     "",
     ".  .  .  .\n"
     "x  .  .  .\n"
     ".  .  .  .\n"
     ".  .  .  x\n",
     "# # # #\nb . . g\ng o p o\no p g p\n", ". . . .\n. . . .\n. . . .\n. . . .\n",
     ". . . .\n. . . .\n. . . .\n. . . x\n", TARGET_TYPE::CAGE, 1},
    {"matched gingerbread neither peels its waffle nor harms the marshmallow beside it",
     "#  #  #  #\n"
     "b  o  Jb m\n"
     "g  b  p  o\n"
     "o  p  g  p",
     ".  .  .  .\n"
     ".  .  2  .\n",
     "", "# # # #\n. . . m\ng o p o\no p g p\n", ". . . .\n. . 2 .\n. . . .\n. . . .\n",
     ". . . .\n. . . .\n. . . .\n. . . .\n", TARGET_TYPE::GINGERBREAD, 1},
};

TEST_F(Obstacles, EachTakesItsDamageFromTheRunOfTheMoveAndCountsTowardItsTarget) {
  for (const DamageCase& c : kDamageCases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = c.pieces;
    picture.waffles = c.waffles;
    picture.cages = c.cages;
    picture.targets = {{c.target, 10, 0}};
    Open(picture);
    Swipe(2, 1, SWAP_DIRECTION::TOP);
    EXPECT_EQ(BrokenInvariant(board()), "");
    EXPECT_EQ(Pieces(), c.piecesAfter);
    EXPECT_EQ(Waffles(), c.wafflesAfter);
    EXPECT_EQ(Cages(), c.cagesAfter);
    EXPECT_EQ(board().target1Left, 10 - c.counted);
  }
}

TEST_F(Obstacles, ACookieFreedFromItsCageCanBeMovedAgain) {
  LevelPicture picture;
  picture.pieces =
      "#  #  #  #\n"
      "b  o  b  g\n"
      "g  b  p  o\n"
      "o  p  g  p";
  picture.cages =
      ".  .  .  .\n"
      "x  .  .  .\n";
  Open(picture);
  EXPECT_FALSE(PieceAt(1, 0)->Movable());
  Swipe(2, 1, SWAP_DIRECTION::TOP);
  ASSERT_EQ(TokenOf(PieceAt(1, 0)->type), "b");
  EXPECT_TRUE(PieceAt(1, 0)->Movable());
  EXPECT_FALSE(PieceAt(1, 0)->destroying) << "immune only for one destruction time";
}

TEST_F(Obstacles, TheBonusPlayOfAWonLevelDamagesByReachOnly) {
  // The run takes the marshmallow beside it; the bonus play then turns the one cookie left, ringed
  // by chocolate, into a breaker and sets it off. Its reach peels one layer where it goes; a
  // second layer would mean its cells beside the cookie were also hit by adjacency.
  LevelPicture picture;
  picture.pieces =
      "#  #  #  #  #\n"
      "b  m  b  m  m\n"
      "m  b  m  C3 m\n"
      "m  m  C3 y  C3\n"
      "m  m  m  C3 m";
  picture.moves = 2;
  picture.targets.clear();
  Open(picture);
  player->Swipe(2, 1, SWAP_DIRECTION::TOP);
  ASSERT_TRUE(player->RunUntil([&] { return board().state == GAME_STATE::PRE_WIN_AUTO_PLAYING; }, 10));
  ASSERT_TRUE(player->RunUntil([&] { return board().state == GAME_STATE::OPENING_POPUP; }, 30));
  ASSERT_TRUE(RunUntilSettled());
  int peeled = 0;
  for (const auto& [i, j] : {std::pair{2, 3}, {3, 2}, {3, 4}, {4, 3}}) {
    const std::string token = PieceAt(i, j) ? TokenOf(PieceAt(i, j)->type) : ".";
    EXPECT_TRUE(token == "C3" || token == "C2") << "(" << i << ", " << j << ") holds " << token << "\n" << Pieces();
    peeled += token == "C2" ? 1 : 0;
  }
  EXPECT_GE(peeled, 2) << "the breaker went off\n" << Pieces();
}

// The move is always the same, on the right (a column of blue made by swapping (2, 3) right,
// after which an orange slides down into the hole); the gingerbread stands on the left, and the piece that escapes at the top is a plain cookie of
// any colour ("?").
struct ClimbCase {
  const char* name;
  const char* pieces;
  const char* cages;
  const char* piecesAfter;
};

const ClimbCase kClimbCases[] = {
    {"it climbs one cell",
     "#  #  #  #  #\n"
     "g  y  r  o  b\n"
     "p  o  y  b  r\n"
     "y  g  o  r  b\n"
     "o  Jr p  b  g",
     "",
     "# # # # #\n"
     "g y r . .\n"
     "p o y r .\n"
     "y Jr o r o\n"
     "o g p b g\n"},
    {"at the top it gets away as a plain cookie",
     "#  #  #  #  #\n"
     "g  Jr r  o  b\n"
     "p  o  y  b  r\n"
     "y  g  o  r  b\n"
     "o  y  p  b  g",
     "",
     "# # # # #\n"
     "g ? r . .\n"
     "p o y r .\n"
     "y g o r o\n"
     "o y p b g\n"},
    {"caged at the top it neither climbs nor gets away",
     "#  #  #  #  #\n"
     "g  Jr r  o  b\n"
     "p  o  y  b  r\n"
     "y  g  o  r  b\n"
     "o  y  p  b  g",
     ".  .  .  .  .\n"
     ".  x  .  .  .\n",
     "# # # # #\n"
     "g Jr r . .\n"
     "p o y r .\n"
     "y g o r o\n"
     "o y p b g\n"},
    {"caged lower down it stays",
     "#  #  #  #  #\n"
     "g  y  r  o  b\n"
     "p  o  y  b  r\n"
     "y  g  o  r  b\n"
     "o  Jr p  b  g",
     ".  .  .  .  .\n"
     ".  .  .  .  .\n"
     ".  .  .  .  .\n"
     ".  .  .  .  .\n"
     ".  x  .  .  .\n",
     "# # # # #\n"
     "g y r . .\n"
     "p o y r .\n"
     "y g o r o\n"
     "o Jr p b g\n"},
    {"under chocolate it stays",
     "#  #  #  #  #\n"
     "g  y  r  o  b\n"
     "p  o  y  b  r\n"
     "y  C1 o  r  b\n"
     "o  Jr p  b  g",
     "",
     "# # # # #\n"
     "g y r . .\n"
     "p o y r .\n"
     "y C1 o r o\n"
     "o Jr p b g\n"},
    {"two in one column climb one cell each",
     "#  #  #  #  #\n"
     "g  y  r  o  b\n"
     "p  o  y  b  r\n"
     "y  Jr o  r  b\n"
     "o  Jb p  b  g",
     "",
     "# # # # #\n"
     "g y r . .\n"
     "p Jr y r .\n"
     "y Jb o r o\n"
     "o o p b g\n"},
};

TEST_F(Obstacles, GingerbreadClimbsOneCellAfterEachMove) {
  for (const ClimbCase& c : kClimbCases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = c.pieces;
    picture.cages = c.cages;
    picture.targets = {{TARGET_TYPE::GINGERBREAD, 5, 0}};
    Open(picture);
    Swipe(2, 3, SWAP_DIRECTION::RIGHT);
    EXPECT_EQ(BrokenInvariant(board()), "");
    EXPECT_EQ(board().target1Left, 5) << "neither climbing nor getting away counts";
    EXPECT_TRUE(SamePieces(c.piecesAfter, Pieces())) << "expected\n" << c.piecesAfter << "got\n" << Pieces();
  }
}

// Three independent moves, each a column made by swapping (2, c) right for c = 1, 3, 5; column 0
// is where gingerbread is created, from its bottom cell.
constexpr const char* kThreeMoves =
    "#  #  #  #  #  #  #\n"
    "y  o  b  g  p  r  o\n"
    "g  b  r  p  y  o  g\n"
    "p  r  b  y  p  g  o\n"
    "%  b  g  p  o  o  p";

std::string WithBottomLeft(const std::string& piece) {
  std::string pieces = kThreeMoves;
  pieces.replace(pieces.find('%'), 1, piece);
  return pieces;
}

TEST_F(Obstacles, GingerbreadIsCreatedInAMarkedColumnWithinThreeMovesAndThenClimbs) {
  LevelPicture picture;
  picture.pieces = WithBottomLeft("b");
  picture.targets = {{TARGET_TYPE::GINGERBREAD, 5, 0}};
  picture.gingerbreadColumns = {0};
  picture.maxGingerbread = 1;
  picture.gingerbreadColors = {4};
  Open(picture);
  int createdAfter = 0;
  for (int move = 1; move <= 3; ++move) {
    Swipe(2, 2 * move - 1, SWAP_DIRECTION::RIGHT);
    EXPECT_EQ(BrokenInvariant(board()), "");
    const std::vector<Item*> found = Gingerbread();
    ASSERT_LE(found.size(), 1u) << "never more than the level allows\n" << Pieces();
    if (found.empty()) {
      EXPECT_EQ(createdAfter, 0) << "a gingerbread only goes by being destroyed or getting away";
      continue;
    }
    if (createdAfter == 0) createdAfter = move;
    EXPECT_EQ(found[0]->type, ITEM_TYPE::GINGERBREAD_4);
    EXPECT_EQ(found[0]->color, 4);
    EXPECT_EQ(found[0]->node->j, 0);
    // Made at the bottom, then one cell up after each later move.
    EXPECT_EQ(found[0]->node->i, 4 - (move - createdAfter)) << Pieces();
  }
  EXPECT_GE(createdAfter, 1) << "two lost chances in a row at most";
}

TEST_F(Obstacles, OnlyAnIdlePlainCookieTurnsIntoGingerbread) {
  struct Case {
    const char* name;
    const char* piece;
    const char* cages;
  };
  const Case cases[] = {
      {"a breaker", "b|", ""},
      {"chocolate", "C2", ""},
      {"a collectible", "$1", ""},
      {"a caged cookie", "b", ".\n.\n.\n.\nx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LevelPicture picture;
    picture.pieces = WithBottomLeft(c.piece);
    picture.cages = c.cages;
    picture.targets = {{TARGET_TYPE::GINGERBREAD, 5, 0}};
    picture.gingerbreadColumns = {0};
    picture.maxGingerbread = 1;
    Open(picture);
    for (int move = 1; move <= 3; ++move) Swipe(2, 2 * move - 1, SWAP_DIRECTION::RIGHT);
    EXPECT_EQ(BrokenInvariant(board()), "");
    EXPECT_TRUE(Gingerbread().empty()) << Pieces();
    EXPECT_EQ(TokenOf(PieceAt(4, 0)->type), c.piece);
  }
}

TEST_F(Obstacles, NoColumnToCreateGingerbreadInCreatesNone) {
  LevelPicture picture;
  picture.pieces = WithBottomLeft("b");
  picture.targets = {{TARGET_TYPE::GINGERBREAD, 5, 0}};
  picture.maxGingerbread = 1;
  Open(picture);
  for (int move = 1; move <= 3; ++move) Swipe(2, 2 * move - 1, SWAP_DIRECTION::RIGHT);
  EXPECT_TRUE(Gingerbread().empty()) << Pieces();
}

TEST_F(Obstacles, TheShippedGingerbreadLevelKeepsCreatingGingerbread) {
  OpenShippedLevel(11);
  ASSERT_EQ(BrokenInvariant(board()), "") << Pieces();
  std::vector<engine::Ref<Item>> before;
  int created = 0;
  for (int move = 0; move < 20 && board().IsIdle() && board().moveLeft > 0; ++move) {
    before.clear();
    for (Item* piece : Gingerbread()) before.emplace_back(piece);
    const std::vector<SwapMove> moves = LegalMoves(board());
    ASSERT_FALSE(moves.empty()) << Pieces();
    Swipe(moves[0].i, moves[0].j, moves[0].direction);
    // Climbing and creation resolve what they line up inside the move, so the next swipe is
    // never cut short by a late tail of this one.
    ASSERT_EQ(BrokenInvariant(board()), "") << "after move " << move << "\n" << Pieces();
    // The refill never brings gingerbread, so one not seen before was made from a cookie.
    for (const Item* piece : Gingerbread()) {
      bool seen = false;
      for (const engine::Ref<Item>& old : before) seen = seen || old.Is(piece);
      if (!seen) ++created;
    }
  }
  EXPECT_GE(created, 2);
}

}  // namespace
}  // namespace testing_support
