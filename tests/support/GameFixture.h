#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/HeadlessPlayer.h"
#include "content/Enums.h"
#include "engine/Ref.h"
#include "support/EngineFixture.h"

class Board;
class Configure;
class Item;
class Node;
class PlayScreenPort;

namespace testing_support {

// A level drawn as text: one whitespace-separated token per cell, one line per row, top row first.
//
// pieces: "."  an empty light cell     "#"  no cell (floor NONE)      ":"  a pass-through cell
//         "?"  a random cookie         b g o p r y  plain cookies of colours 1..6
//         a colour letter with "|" column, "-" row, "+" bomb or "x" X breaker ("b|", "r+")
//         "*"  rainbow   "m" marshmallow   "C1".."C6" chocolate   "Kb" rock candy   "Jb" gingerbread
//         "$1".."$20" collectibles
// floor:  optional, overrides the floor the pieces imply: "L" light, "D" dark, ":" pass-through, "#" none
// waffles: optional, "." or the number of layers 1..3;   cages: optional, "." or "x"
struct LevelPicture {
  std::string pieces;
  std::string floor;
  std::string waffles;
  std::string cages;
  int moves = 30;
  int level = 1000;  // the level's number, beyond the tutorial's
  // Colours new pieces are drawn from, with equal weight.
  std::vector<int> refillColors{1, 2, 3, 4, 5, 6};
  // Up to four level targets. By default one the picture cannot reach (collectible 20 with no
  // collection point), so the level never ends by winning; empty, the level is won by the first
  // move that settles.
  struct Target {
    TARGET_TYPE type = TARGET_TYPE::NONE;
    int amount = 0;
    int color = 0;
  };
  std::vector<Target> targets{{TARGET_TYPE::COLLECTIBLE, 1, 20}};
  std::vector<int> collectColumns;  // columns whose bottom cell collects collectibles
  std::vector<int> collectNodes;    // further collecting cells, by cell number
  std::vector<int> gingerbreadColumns;  // columns whose bottom cell may turn into gingerbread
  int maxGingerbread = 0;               // most gingerbread on the board at once
  std::vector<int> gingerbreadColors{1};  // colours new gingerbread is drawn from, with equal weight
  int score1Star = 100;
  int score2Star = 200;
  int score3Star = 300;
  std::string targetText;  // what the target popup tells the player at the start
};

// One blue run of three, made by swiping (2, 1) up and scoring 30, on a board nothing refills:
// the smallest level with exactly one move.
[[nodiscard]] inline LevelPicture OneRunBoard() {
  LevelPicture picture;
  picture.pieces = R"(
    #  #  #
    b  o  b
    g  b  g
    p  y  p)";
  return picture;
}

// Six colours in diagonal stripes, with no run for the opening to clear.
inline constexpr const char* kStillBoard = R"(
  b g o p r y
  g o p r y b
  o p r y b g
  p r y b g o
  r y b g o p
  y b g o p r
)";

// A board with no move, drawn from three colours, so the game reshuffles it as it opens.
[[nodiscard]] inline LevelPicture DeadBoard() {
  LevelPicture picture;
  picture.pieces =
      "b  g  o  b\n"
      "p  r  y  p\n"
      "g  o  b  g\n"
      "r  m  p  r";
  picture.refillColors = {1, 2, 3};
  return picture;
}

// The game on the headless backend: app-wide records on a temporary data folder with a fixed
// seed and binary-exact tuning, a level built from a picture, real gestures, frames until idle.
class GameFixture : public EngineFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The app started again on the same data folder: a fresh engine reads what the last one saved.
  void Relaunch();

  // Builds the level and plays its opening until the board waits for the player.
  void Open(const LevelPicture& picture);
  void Open(const std::string& pieces);
  // The same for a level as the game ships it.
  void OpenShippedLevel(int level);
  // Builds the level and loads the play screen without running its opening.
  void Begin(const LevelPicture& picture);

  // Press on (i, j), drag to the neighbour in `direction`, release; then run until settled.
  void Swipe(int i, int j, SWAP_DIRECTION direction);
  bool RunUntilSettled(double maxSeconds = 120);
  // Presses and releases the pointer on the middle of the UI element named `objectName`, then
  // runs past a button's click delay. False when no such element is shown.
  bool Tap(const std::string& objectName);
  bool RunFor(double seconds) { return player->RunFor(seconds); }
  // Runs until the screen named `name` is the active one, however it is reached (a loading
  // overlay, a fade); false when it has not come within `maxSeconds`.
  bool RunUntilScreen(const std::string& name, double maxSeconds = 5);
  // The same for the element named `objectName` inside the popup open under `popupName` (when
  // popups share button names).
  bool Tap(const std::string& popupName, const std::string& objectName);
  // Presses and releases on the element at once, without running on: for taps in quick succession.
  bool QuickTap(const std::string& objectName);
  // Presses the back key and runs the frame that reads it.
  void Back();
  // Whether the popup named so is open and not closing.
  [[nodiscard]] bool IsOpen(const std::string& popupName) const;

  [[nodiscard]] Board& board() const;
  // What shows the board on the play screen: its header, target panel, popup openers.
  [[nodiscard]] PlayScreenPort& screen() const;
  [[nodiscard]] Configure& configure() const;
  [[nodiscard]] Node* NodeAt(int i, int j) const;
  [[nodiscard]] Item* PieceAt(int i, int j) const;
  // The pieces now on the board, in the picture's notation.
  [[nodiscard]] std::string Pieces() const;
  // The piece of every cell, to see later which of them were destroyed.
  [[nodiscard]] std::vector<engine::Ref<Item>> Remember() const;
  // The same as it will stand once the swipe from (i, j) in `direction` has exchanged two pieces.
  [[nodiscard]] std::vector<engine::Ref<Item>> RememberSwapped(int i, int j, SWAP_DIRECTION direction) const;
  // "X" for each cell whose remembered piece is gone, "." elsewhere ("#" where there is no cell).
  [[nodiscard]] std::string Destroyed(const std::vector<engine::Ref<Item>>& remembered) const;
  [[nodiscard]] double Now() const;
  [[nodiscard]] engine::Vec2 CellOnScreen(int i, int j) const { return HeadlessPlayer::CellOnScreen(i, j); }
  // World units to screen pixels at the current camera.
  [[nodiscard]] float PixelsPerUnit() const;

  std::unique_ptr<HeadlessPlayer> player;

 private:
  // The screens, the app-wide records and the tests' tuning on the current engine.
  void StartApp();
};

// A picture with its tokens one space apart and one line per row, for comparing with Pieces().
[[nodiscard]] std::string Normal(const std::string& picture);

// The picture's notation for one piece type ("b|", "*", "C3"); "?" for a type it cannot write.
[[nodiscard]] std::string TokenOf(ITEM_TYPE type);

}  // namespace testing_support
