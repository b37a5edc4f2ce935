#include <algorithm>
#include <string>
#include <vector>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "progress/GameData.h"
#include "screens/SceneFlow.h"
#include "support/GameFixture.h"

namespace testing_support {
namespace {

class Boosters : public GameFixture {
 protected:
  // Does not wait for the effect, so a test can look at the board halfway, as the oven test does
  // with both picks lit. Call RunUntilSettled before judging the outcome.
  void TapCell(int i, int j) {
    player->Press(CellOnScreen(i, j));
    player->Release(CellOnScreen(i, j));
  }

  [[nodiscard]] static int Count(const std::string& text, const std::string& token) {
    int count = 0;
    // The search resumes one character after the last hit, so overlapping matches count too.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + 1)) ++count;
    return count;
  }

  [[nodiscard]] static GameData& Data() { return *GameData::instance; }

  // Whether the object of that name exists and shows.
  [[nodiscard]] bool Shown(const std::string& name) const { return engine->Find(name) != nullptr; }

  // A missing object or text component gives a placeholder naming the label, so the comparison
  // fails with a readable message instead of dereferencing null.
  [[nodiscard]] std::string Label(const std::string& name) const {
    engine::GameObject* object = engine->Find(name);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "(no label " + name + ")";
  }

  // The cells the oven's highlight marks, in the picture's layout.
  [[nodiscard]] std::string Highlighted() const {
    std::string text;
    for (int i = 0; i < board().rows(); ++i) {
      // Cells are parted by single spaces and every row ends in a newline, the last one too;
      // expected strings must match that exactly, as in "H . .\n. . .\n. . .\n".
      for (int j = 0; j < board().columns(); ++j) text += std::string(j ? " " : "") + (NodeAt(i, j)->ovenActive ? "H" : ".");
      text += "\n";
    }
    return text;
  }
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
  const char* word;  // the bar's name for the booster
  int i;
  int j;
  const char* destroyed;
};

// All four are played on Diagonals(). For the rainbow, the tapped b at 0,0 has its fellows at 1,2
// and 2,1, which gives the three X marks.
const TapCase kTapCases[] = {
    {"single: the tapped piece", "Single", 1, 1, ". . .\n. X .\n. . .\n"},
    {"column: the tapped piece's column", "Column", 2, 1, ". X .\n. X .\n. X .\n"},
    {"row: the tapped piece's row", "Row", 1, 2, ". . .\nX X X\n. . .\n"},
    {"rainbow: every cookie of the tapped one's colour", "Rainbow", 0, 0, "X . .\n. . X\n. X .\n"},
};

TEST_F(Boosters, ATapFiresTheArmedBoosterAndSpendsOneWithoutAMove) {
  for (const TapCase& c : kTapCases) {
    SCOPED_TRACE(c.name);
    // All four stocks are reset to 2 in each round, since the round before has spent one.
    Data().SaveSingleBreaker(2);
    Data().SaveColumnBreaker(2);
    Data().SaveRowBreaker(2);
    Data().SaveRainbowBreaker(2);
    const LevelPicture picture = Diagonals();
    Open(picture);
    EXPECT_EQ(Label(std::string(c.word) + " Amount"), "2");
    // Taken once, before arming, so both comparisons below use the same pieces. It remembers
    // pieces rather than cells, so a cell that has been refilled still reads as X.
    const std::vector<engine::Ref<Item>> before = Remember();
    ASSERT_TRUE(Tap(std::string(c.word) + " Booster"));
    EXPECT_EQ(Destroyed(before), ". . .\n. . .\n. . .\n") << "arming alone destroys nothing";
    TapCell(c.i, c.j);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Destroyed(before), c.destroyed);
    EXPECT_EQ(board().booster, BOOSTER_TYPE::NONE);
    EXPECT_FALSE(Shown(std::string(c.word) + " Active"));
    EXPECT_EQ(board().moveLeft, picture.moves);
    // With every stock starting at 2, a row booster leaves {2, 2, 1, 2}, which holds a single 1;
    // two kinds charged once each would give two. The label check that follows ties the spending
    // to the kind that was armed.
    const int left[] = {Data().singleBreaker, Data().columnBreaker, Data().rowBreaker, Data().rainbowBreaker};
    EXPECT_EQ(std::count(std::begin(left), std::end(left), 1), 1) << "one booster of one kind is spent";
    EXPECT_EQ(Label(std::string(c.word) + " Amount"), "1");
  }
}

TEST_F(Boosters, ATapThatTheBoosterCannotTakeKeepsItArmed) {
  struct Case {
    const char* name;
    BOOSTER_TYPE booster;
    const char* button;
  };
  LevelPicture picture;
  picture.pieces =
      "m  $1 g\n"
      "o  b  o";
  for (const Case c : {Case{"rainbow on a marshmallow", BOOSTER_TYPE::RAINBOW_BREAKER, "Rainbow Booster"},
                       Case{"single on a collectible", BOOSTER_TYPE::SINGLE_BREAKER, "Single Booster"}}) {
    SCOPED_TRACE(c.name);
    Data().SaveSingleBreaker(2);
    Data().SaveRainbowBreaker(2);
    Open(picture);
    ASSERT_TRUE(Tap(c.button));
    // Both targets are in the top row: the marshmallow in column 0 for the rainbow, the
    // collectible in column 1 for the single.
    TapCell(0, c.booster == BOOSTER_TYPE::RAINBOW_BREAKER ? 0 : 1);
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(Pieces(), Normal(picture.pieces));
    EXPECT_EQ(board().booster, c.booster);
    // Both stocks start at 2, so a charge to either kind alone would bring the sum below 4.
    EXPECT_EQ(Data().singleBreaker + Data().rainbowBreaker, 4);
  }
}

TEST_F(Boosters, TheOvenTradesTwoPiecesAnywhereAndASecondTapOnTheSameCellLetsGo) {
  Data().SaveOvenBreaker(1);
  const LevelPicture picture = Diagonals();
  Open(picture);
  ASSERT_TRUE(Tap("Oven Booster"));
  TapCell(0, 0);
  EXPECT_EQ(Highlighted(), "H . .\n. . .\n. . .\n");
  TapCell(0, 0);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Pieces(), Normal(picture.pieces));
  EXPECT_EQ(Highlighted(), ". . .\n. . .\n. . .\n");
  EXPECT_EQ(board().booster, BOOSTER_TYPE::OVEN_BREAKER) << "letting go of the pick is no use";

  TapCell(0, 0);
  TapCell(2, 2);
  // Read before the board settles, because the marks are cleared once the trade is done.
  EXPECT_EQ(Highlighted(), "H . .\n. . .\n. . H\n") << "both picks show while they trade";
  ASSERT_TRUE(RunUntilSettled());
  // The b at 0,0 and the g at 2,2 have changed places. The cells are not neighbours, and the new
  // layout has no run of three, so nothing is cleared or refilled to blur the result.
  EXPECT_EQ(Pieces(), Normal("g g o\ng o b\no b b"));
  EXPECT_EQ(Highlighted(), ". . .\n. . .\n. . .\n");
  EXPECT_EQ(board().booster, BOOSTER_TYPE::NONE);
  EXPECT_FALSE(Shown("Oven Active"));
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
  // The counter is static and keeps its value between boards, so only its growth during this Open
  // is compared.
  const int hitsBefore = Board::startRepairBoundHits;
  Open(picture);
  const std::string shown = Pieces();
  EXPECT_EQ(Count(shown, "*"), 1) << shown;
  // Both specials must show at once: had the bomb replaced the rainbow, the count of "*" would be
  // 0.
  EXPECT_EQ(Count(shown, "b+"), 1) << "the bomb lands on a piece the rainbow did not take: " << shown;
  EXPECT_EQ(board().moveLeft, picture.moves + configure().plusMoves);
  EXPECT_EQ(Data().beginFiveMoves, 0);
  EXPECT_EQ(Data().beginRainbow, 0);
  EXPECT_EQ(Data().beginBombBreaker, 0);
  EXPECT_FALSE(configure().beginRainbow);
  EXPECT_FALSE(configure().beginBombBreaker);
  // Five cells of one colour always hold a run, so the start repair can only stop at its bound,
  // once for this board.
  EXPECT_EQ(Board::startRepairBoundHits, hitsBefore + 1);
}


TEST_F(Boosters, ArmingOneMakesTheOthersInertAndASecondPressDisarmsItWithoutSpending) {
  Data().SaveSingleBreaker(3);
  Data().SaveRowBreaker(3);
  LevelPicture picture;
  picture.pieces =
      "b  g  b  o\n"
      "g  o  g  b\n"
      "o  b  o  g";
  picture.refillColors = {4, 5, 6};
  Open(picture);

  ASSERT_TRUE(Tap("Row Booster"));
  EXPECT_EQ(board().booster, BOOSTER_TYPE::ROW_BREAKER);
  EXPECT_TRUE(Shown("Row Active"));
  // Tap is expected to succeed even though the press changes nothing, so the refusal shows only in
  // the board's booster and in the missing Active object.
  ASSERT_TRUE(Tap("Single Booster"));
  EXPECT_EQ(board().booster, BOOSTER_TYPE::ROW_BREAKER) << "the others take no press while one is armed";
  EXPECT_FALSE(Shown("Single Active"));

  ASSERT_TRUE(Tap("Row Booster"));
  EXPECT_EQ(board().booster, BOOSTER_TYPE::NONE);
  EXPECT_FALSE(Shown("Row Active"));
  EXPECT_EQ(Data().rowBreaker, 3);
  EXPECT_EQ(Label("Row Amount"), "3");

  // Disarmed, the bar is live again and a drag on the board is a move once more.
  ASSERT_TRUE(Tap("Single Booster"));
  EXPECT_EQ(board().booster, BOOSTER_TYPE::SINGLE_BREAKER);
  ASSERT_TRUE(Tap("Single Booster"));
  Swipe(1, 1, SWAP_DIRECTION::TOP);  // g up: b g b in the top row becomes b o b, g g g in the middle
  EXPECT_EQ(board().moveLeft, picture.moves - 1);
  // The single booster was armed and disarmed once, and the move came after that, so its stock is
  // still 3.
  EXPECT_EQ(Data().singleBreaker, 3);
}

TEST_F(Boosters, DisarmingTheOvenLetsGoOfItsFirstPick) {
  Data().SaveOvenBreaker(2);
  const LevelPicture picture = Diagonals();
  Open(picture);
  ASSERT_TRUE(Tap("Oven Booster"));
  TapCell(0, 0);
  ASSERT_TRUE(Tap("Oven Booster"));
  EXPECT_EQ(board().booster, BOOSTER_TYPE::NONE);
  EXPECT_EQ(Highlighted(), ". . .\n. . .\n. . .\n");

  // Armed again, the first tap is a first pick, not the second half of the old one.
  ASSERT_TRUE(Tap("Oven Booster"));
  // Had the pick at 0,0 survived disarming, this tap would trade b and g and spend a booster;
  // instead the pieces and the stock of 2 stay as they were.
  TapCell(2, 2);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(Pieces(), Normal(picture.pieces));
  EXPECT_EQ(Highlighted(), ". . .\n. . .\n. . H\n");
  EXPECT_EQ(Data().ovenBreaker, 2);

  TapCell(1, 1);
  ASSERT_TRUE(RunUntilSettled());
  // The second pick completes the trade: the o at 1,1 and the g at 2,2 change places without
  // making a run, and the stock drops from 2 to 1.
  EXPECT_EQ(Pieces(), Normal("b g o\ng g b\no b o"));
  EXPECT_EQ(Data().ovenBreaker, 1);
}

TEST_F(Boosters, APressDuringAMoveOrABoostersOwnEffectIsRefused) {
  Data().SaveSingleBreaker(2);
  LevelPicture picture;
  picture.pieces =
      "b  g  b  o\n"
      "g  o  g  b\n"
      "o  b  o  g";
  picture.refillColors = {4, 5, 6};
  Open(picture);

  // Goes through the player directly so that the move is still running when the next press comes.
  player->Swipe(1, 1, SWAP_DIRECTION::TOP);
  ASSERT_TRUE(Tap("Single Booster"));
  EXPECT_EQ(board().booster, BOOSTER_TYPE::NONE) << "armed in the middle of a move";
  ASSERT_TRUE(RunUntilSettled());

  ASSERT_TRUE(Tap("Single Booster"));
  TapCell(2, 0);
  ASSERT_TRUE(Tap("Single Booster"));
  EXPECT_EQ(board().booster, BOOSTER_TYPE::NONE) << "armed again while the first one's effect runs";
  // Remembered after the first shot at 2,0, so what is checked below depends on the second tap
  // alone.
  const std::vector<engine::Ref<Item>> before = Remember();
  TapCell(2, 3);
  ASSERT_TRUE(RunUntilSettled());
  // The remembered pieces form a flat list indexed by NodeOrder; a Ref tests false once its piece
  // has been destroyed.
  EXPECT_TRUE(before[static_cast<std::size_t>(board().NodeOrder(2, 3))]) << "a second piece went for one booster";
  EXPECT_EQ(Data().singleBreaker, 1);
}

TEST_F(Boosters, EachBoosterIsOfferedFromItsOwnLevel) {
  struct Case {
    int level;
    std::vector<std::string> offered;
  };
  const std::vector<std::string> all = {"Single", "Row", "Column", "Rainbow", "Oven"};
  // Levels 24 and 25 lie on either side of the oven's first level; the other two show the bar with
  // nothing offered and with two kinds.
  for (const Case& c : {Case{6, {}}, Case{12, {"Single", "Row"}}, Case{24, {"Single", "Row", "Column", "Rainbow"}},
                        Case{25, all}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    LevelPicture picture = Diagonals();
    picture.level = c.level;
    Open(picture);
    for (const std::string& word : all) {
      const bool offered = std::find(c.offered.begin(), c.offered.end(), word) != c.offered.end();
      // Exactly one of button and lock shows for each kind, so both are checked against the same
      // flag.
      EXPECT_EQ(Shown(word + " Booster"), offered) << word;
      EXPECT_EQ(Shown(word + " Lock"), !offered) << word;
    }
  }
}

TEST_F(Boosters, AnEmptyStockOpensThePurchasePopupInsteadOfArming) {
  const std::string popup = "Prefabs/PlayScene/Popups/ColumnBoosterPopup";
  // A stand-in where the shop's popup is not built into this program.
  if (!engine->HasTemplate(popup))
    engine->RegisterTemplate(popup, [](engine::GameObject* parent) {
      engine::GameObject* object = engine::GameObject::Create("", parent);
      object->AddComponent<engine::UIElement>()->Stretch();
      object->AddComponent<engine::Image>();
      return object;
    });
  // The stock must be 0 before the level opens, since the label is expected to read "0" straight
  // away.
  Data().SaveColumnBreaker(0);
  Open(Diagonals());
  EXPECT_EQ(Label("Column Amount"), "0");
  ASSERT_TRUE(Tap("Column Booster"));
  // The opened popup goes by the last part of its template path with "(Clone)" added.
  EXPECT_TRUE(Shown("ColumnBoosterPopup(Clone)"));
  EXPECT_EQ(board().state, GAME_STATE::OPENING_POPUP);
  EXPECT_EQ(board().booster, BOOSTER_TYPE::NONE);
  EXPECT_FALSE(Shown("Column Active"));
  EXPECT_EQ(Data().columnBreaker, 0);
}

TEST_F(Boosters, ABeginSpecialWithNoPlainCookieToTakeIsNotCharged) {
  struct Case {
    const char* name;
    const char* pieces;
    const char* cages;
  };
  for (const Case& c : {Case{"obstacles only", "m  C1 m\nC2 m  C1", ""},
                        Case{"every cookie caged", "b g o\ng o b", "x x x\nx x x"}}) {
    SCOPED_TRACE(c.name);
    // Stocks and choices are set afresh for each case, because opening the level clears the
    // choices.
    Data().SaveBeginRainbow(1);
    Data().SaveBeginBombBreaker(1);
    configure().beginRainbow = true;
    configure().beginBombBreaker = true;
    LevelPicture picture;
    picture.pieces = c.pieces;
    picture.cages = c.cages;
    Open(picture);
    // Unchanged pieces show that neither special was placed, which is why both stocks must still
    // be 1 below.
    EXPECT_EQ(Pieces(), Normal(c.pieces));
    EXPECT_EQ(Data().beginRainbow, 1);
    EXPECT_EQ(Data().beginBombBreaker, 1);
    EXPECT_FALSE(configure().beginRainbow) << "the choice is used up with the level";
    EXPECT_FALSE(configure().beginBombBreaker);
  }
}

// The rainbow at the start of the row clears the blue under the green before the sweep gets
// there, and the green falls out of the row: what the sweep reaches is the cell, not the piece
// that stood in it when the booster fired. Two rows apart from the gap of missing cells, nothing
// can ever line up, and the only colour to draw is blue.
TEST_F(Boosters, ALineBoosterTakesWhatStandsInEachCellWhenItGetsThere) {
  Data().SaveRowBreaker(1);
  LevelPicture picture;
  picture.pieces =
      "*  #  #  #  #  #  #  g\n"
      "b  #  #  #  #  #  #  b";
  picture.refillColors = {1};
  Open(picture);
  // Held as a Ref to follow the piece itself: it stays set if the green survives, whichever cell
  // it ends in.
  const engine::Ref<Item> green = PieceAt(0, 7);
  ASSERT_TRUE(Tap("Row Booster"));
  TapCell(0, 0);
  ASSERT_TRUE(RunUntilSettled());
  ASSERT_TRUE(green) << "the sweep of the top row took a piece that had fallen below it";
  // With the blue at 1,7 gone, the green has dropped one row from 0,7, out of the swept row.
  EXPECT_EQ(green->node, NodeAt(1, 7));
  EXPECT_EQ(Data().rowBreaker, 0);
}

// A rainbow at the start of a line booster's sweep sets off a resolution of its own, and the
// cells after it (collectibles here) shrink nothing: still the move closes, and input comes back,
// only once the sweep has reached its last cell.
TEST_F(Boosters, ALineBoosterHoldsInputUntilItsSweepHasReachedItsLastCell) {
  constexpr int kCells = 12;
  struct Case {
    const char* name;
    const char* word;
    bool along;  // the sweep runs along a row
  };
  for (const Case c : {Case{"column", "Column", false}, Case{"row", "Row", true}}) {
    SCOPED_TRACE(c.name);
    Data().SaveColumnBreaker(1);
    Data().SaveRowBreaker(1);
    // A rainbow and the collectibles after it, alone on the board: the one cookie refilled in the
    // rainbow's place can line up with nothing.
    std::string pieces = "*";
    for (int k = 1; k < kCells; ++k) pieces += c.along ? " $1" : "\n$1";
    LevelPicture picture;
    picture.pieces = pieces;
    picture.refillColors = {1, 2, 3};
    Open(picture);
    ASSERT_TRUE(Tap(std::string(c.word) + " Booster"));
    TapCell(0, 0);
    const double tapped = Now();
    ASSERT_TRUE(player->RunUntil([this] { return board().lockSwap; }, 1));
    ASSERT_TRUE(player->RunUntil([this] { return !board().lockSwap; }, 10));
    EXPECT_GE(Now() - tapped, kCells * 0.1 - 0.05) << "input came back before the sweep's last cell";
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_EQ(board().moveLeft, picture.moves);
  }
}

// From the map: the level popup's slots choose the begin boosters, Play starts the level with
// them applied, and only the chosen ones leave the stock.
TEST_F(Boosters, BeginBoostersChosenInTheLevelPopupAreAppliedAndChargedAsTheLevelStarts) {
  GameData& data = Data();
  data.SaveTogether([&] {
    data.SaveOpendedLevel(24);
    data.SaveBeginFiveMoves(2);
    data.SaveBeginRainbow(1);
    data.SaveBeginBombBreaker(1);
  });
  engine->LoadScreen(kMapScreen);
  Frame();
  Frame();
  ASSERT_TRUE(Tap("Level 24"));
  ASSERT_TRUE(Tap("Booster Slot 1"));
  ASSERT_TRUE(Tap("Booster Slot 2"));
  EXPECT_EQ(Data().beginFiveMoves, 2) << "choosing is not yet spending";
  ASSERT_TRUE(Tap("Play Button"));
  ASSERT_TRUE(RunUntilScreen(kPlayScreen));
  ASSERT_NE(Board::Instance, nullptr);
  ASSERT_TRUE(RunUntilSettled());
  EXPECT_EQ(board().moveLeft, LevelLoader::instance->moves + configure().plusMoves);
  EXPECT_EQ(Count(Pieces(), "*"), 1) << Pieces();
  EXPECT_EQ(Count(Pieces(), "+"), 0) << "the bomb was not chosen: " << Pieces();
  EXPECT_EQ(Data().beginFiveMoves, 1);
  EXPECT_EQ(Data().beginRainbow, 0);
  EXPECT_EQ(Data().beginBombBreaker, 1);
}

}  // namespace
}  // namespace testing_support
