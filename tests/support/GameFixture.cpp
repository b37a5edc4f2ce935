/*
 * Turns levels drawn as text into running boards, drives them with pointer gestures and reads the
 * result back as text. Begin splits each layer of a picture into tokens, writes them into the
 * shared LevelLoader and loads the play screen; Open then runs frames until the board settles.
 * Gestures go through the player, which is rebuilt with every engine. Pieces writes the board in
 * the picture's notation, while Remember, taken before a move, and Destroyed, called after it,
 * show which pieces are gone.
 */
#include "support/GameFixture.h"

#include <sstream>

#include "app/BoardChecks.h"
#include "app/MapScreen.h"
#include "app/PlayScreen.h"
#include "board/Board.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/AnimatedButton.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/UIElement.h"
#include "screens/PlayScreenPort.h"
#include "screens/Popup.h"

namespace testing_support {
namespace {

// A letter's position plus one is its colour number: b is 1, y is 6. ColorOfLetter reads the
// string one way, TokenOf the other, so its order has to match the colour numbers of Item.
constexpr const char* kColorLetters = "bgoprya";

using Grid = std::vector<std::vector<std::string>>;

// Blank lines add no row, so a raw string may start with a line break and row 0 is still the first
// line with tokens. Indentation and the width of the gaps don't matter.
Grid Tokens(const std::string& text) {
  Grid grid;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string word; words >> word;) row.push_back(word);
    if (!row.empty()) grid.push_back(row);
  }
  return grid;
}

[[nodiscard]] int ColorOfLetter(char letter) {
  for (int c = 0; c < 6; ++c)
    if (kColorLetters[c] == letter) return c + 1;
  return 0;
}

// The piece a token names, or COOKIE_RAMDOM for "?"; NONE for an empty or missing cell.
ITEM_TYPE PieceOf(const std::string& token) {
  // These three are cells without a piece. Begin accepts NONE for them alone and fails the test on
  // any other token that ends up as NONE.
  if (token == "." || token == "#" || token == ":") return ITEM_TYPE::NONE;
  if (token == "?") return ITEM_TYPE::COOKIE_RAMDOM;
  if (token == "*") return ITEM_TYPE::COOKIE_RAINBOW;
  if (token == "m") return ITEM_TYPE::MARSHMALLOW;
  // Counts on the six chocolate types having consecutive values: "C3" gives '3' - '1' = 2, so the
  // type two after CHOCOLATE_1_LAYER.
  if (token.size() == 2 && token[0] == 'C' && token[1] >= '1' && token[1] <= '6')
    return static_cast<ITEM_TYPE>(ToInt(ITEM_TYPE::CHOCOLATE_1_LAYER) + (token[1] - '1'));
  if (token.size() == 2 && token[0] == 'K') return Item::RockCandyOfColor(ColorOfLetter(token[1]));
  if (token.size() == 2 && token[0] == 'J') return Item::GingerbreadOfColor(ColorOfLetter(token[1]));
  if (token.size() >= 2 && token[0] == '$') return Board::ColorToCollectible(std::stoi(token.substr(1)));
  const ITEM_TYPE plain = Item::CookieOfColor(ColorOfLetter(token[0]));
  // What is left must be a colour letter with at most one mark after it, so "b|+" is refused
  // rather than read as "b|".
  if (plain == ITEM_TYPE::NONE || token.size() > 2) return ITEM_TYPE::NONE;
  if (token.size() == 1) return plain;
  switch (token[1]) {
    case '|': return Item::GetColumnBreaker(plain);
    case '-': return Item::GetRowBreaker(plain);
    case '+': return Item::GetBombBreaker(plain);
    case 'x': return Item::GetXBreaker(plain);
    default: return ITEM_TYPE::NONE;
  }
}

// Where the floor layer has a token for the cell, the piece token has no say: "." in the floor
// under a "#" piece makes a light tile. Without one, the piece token decides, and a cookie such as
// "b" implies a light tile.
TILE_TYPE FloorOf(const std::string& pieceToken, const std::string* floorToken) {
  const std::string& token = floorToken ? *floorToken : pieceToken;
  if (token == "#") return TILE_TYPE::NONE;
  if (token == ":") return TILE_TYPE::PASS_THROUGH;
  if (token == "D") return TILE_TYPE::DARD_TILE;
  return TILE_TYPE::LIGHT_TILE;
}

// Null outside the grid, which lets an optional layer be empty or smaller than the pieces. The
// pointer leads into the grid itself, so it is good only while that grid lives unchanged.
const std::string* At(const Grid& grid, std::size_t i, std::size_t j) {
  return i < grid.size() && j < grid[i].size() ? &grid[i][j] : nullptr;
}

}  // namespace

std::string Normal(const std::string& picture) {
  std::string text;
  for (const std::vector<std::string>& row : Tokens(picture)) {
    for (std::size_t j = 0; j < row.size(); ++j) text += (j ? " " : "") + row[j];
    text += "\n";
  }
  return text;
}

// Inverse of PieceOf, to be changed together with it. Types with their own notation are handled
// before the range check, since a collectible's number may be above 6, as in "$20". A cookie gets
// its colour letter and then the mark of its breaker kind, so a plain one stays a single letter.
std::string TokenOf(ITEM_TYPE type) {
  if (type == ITEM_TYPE::COOKIE_RAINBOW) return "*";
  if (type == ITEM_TYPE::MARSHMALLOW) return "m";
  if (Item::IsChocolate(type)) return "C" + std::to_string(ToInt(type) - ToInt(ITEM_TYPE::CHOCOLATE_1_LAYER) + 1);
  if (Item::IsRockCandy(type)) return std::string("K") + kColorLetters[Item::ColorOf(type) - 1];
  if (Item::IsGingerbread(type)) return std::string("J") + kColorLetters[Item::ColorOf(type) - 1];
  if (Item::IsCollectible(type)) return "$" + std::to_string(Item::ColorOf(type));
  const int color = Item::ColorOf(type);
  if (color < 1 || color > 6) return "?";
  std::string token(1, kColorLetters[color - 1]);
  if (Item::IsColumnBreaker(type)) token += '|';
  if (Item::IsRowBreaker(type)) token += '-';
  if (Item::IsBombBreaker(type)) token += '+';
  if (Item::IsXBreaker(type)) token += 'x';
  return token;
}

void GameFixture::SetUp() {
  EngineFixture::SetUp();
  StartApp();
}

void GameFixture::Relaunch() {
  // The player is built on the engine and backend that Restart replaces, so it has to go first;
  // StartApp makes a new one.
  player.reset();
  Restart();
  StartApp();
}

void GameFixture::StartApp() {
  player = std::make_unique<HeadlessPlayer>(*engine, *backend);
  RegisterScreens();
  // The tuning below is written through Configure::instance, so a failure here has to end the
  // method before that.
  ASSERT_TRUE(EnsureAppObjects());
  Configure& tuning = configure();
  // These times are exact in binary and whole numbers of the fixture's default 1/64 second frames:
  // 0.25 is 16 frames, 0.125 is 8. Adding up such frames reaches them without rounding. The values
  // are set again after every Relaunch.
  tuning.swapTime = 0.25f;
  tuning.destroyTime = 0.25f;
  tuning.dropTime = 0.125f;
  tuning.changingTime = 0.25f;
  tuning.scoreItem = 10;
  tuning.finishedScoreItem = 20;
  tuning.checkSwap = true;
  tuning.showHint = false;
  tuning.reshuffleWithoutMoves = false;
  tuning.encouragingPopup = 1000;
  tuning.touchIsSwallowed = false;
}

bool GameFixture::RunUntilScreen(const std::string& name, double maxSeconds) {
  return player->RunUntil([&] { return engine->activeScreenName() == name; }, maxSeconds);
}

void GameFixture::TearDown() {
  player.reset();
  EngineFixture::TearDown();
}

void GameFixture::Open(const std::string& pieces) {
  LevelPicture picture;
  picture.pieces = pieces;
  Open(picture);
}

void GameFixture::Open(const LevelPicture& picture) {
  Begin(picture);
  // A failed ASSERT in Begin returns from Begin alone. Without this check the code would go on to
  // run a level that was never built.
  if (HasFatalFailure()) return;
  ASSERT_TRUE(RunUntilSettled()) << "the level did not open";
}

void GameFixture::Begin(const LevelPicture& picture) {
  const Grid pieces = Tokens(picture.pieces);
  const Grid floor = Tokens(picture.floor);
  const Grid waffles = Tokens(picture.waffles);
  const Grid cages = Tokens(picture.cages);
  ASSERT_FALSE(pieces.empty());

  LevelLoader& level = *LevelLoader::instance;
  // The layers and lists below are appended to, so the loader has to be cleared of the previous
  // level first.
  level.Clear();
  level.level = picture.level;
  level.row = static_cast<int>(pieces.size());
  level.column = static_cast<int>(pieces[0].size());
  level.moves = picture.moves;
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // Cells are appended row by row, so (i, j) lands at i * column + j in each layer. A row of
    // another width would shift every cell after it.
    ASSERT_EQ(pieces[i].size(), pieces[0].size()) << "row " << i << " of the picture";
    for (std::size_t j = 0; j < pieces[i].size(); ++j) {
      const std::string& token = pieces[i][j];
      const ITEM_TYPE type = PieceOf(token);
      ASSERT_TRUE(type != ITEM_TYPE::NONE || token == "." || token == "#" || token == ":")
          << "unknown piece \"" << token << "\"";
      level.tileLayerData.push_back(FloorOf(token, At(floor, i, j)));
      level.itemLayerData.push_back(type);
      const std::string* waffle = At(waffles, i, j);
      // The digit is cast straight to the enum, so "2" is the WAFFLE_TYPE whose value is 2. A
      // missing token or "." leaves the cell without a waffle.
      level.waffleLayerData.push_back(waffle && *waffle >= "1" && *waffle <= "3"
                                          ? static_cast<WAFFLE_TYPE>(std::stoi(*waffle))
                                          : WAFFLE_TYPE::NONE);
      const std::string* cage = At(cages, i, j);
      level.cageLayerData.push_back(cage && *cage == "x" ? CAGE_TYPE::CAGE_1 : CAGE_TYPE::NONE);
    }
  }
  // Entry k of these three lists concerns the same colour, so they have to grow together.
  for (int color : picture.refillColors) {
    level.usingCookies.push_back(Item::CookieOfColor(color));
    level.usingColors.push_back(color);
    level.cookieWeight.push_back(1);
  }
  // The loader keeps its targets in separate fields; the pointer tables let one loop fill them.
  // Targets after the fourth are ignored, and with fewer the remaining fields stay as Clear left
  // them.
  TARGET_TYPE* types[4] = {&level.target1Type, &level.target2Type, &level.target3Type, &level.target4Type};
  int* amounts[4] = {&level.target1Amount, &level.target2Amount, &level.target3Amount, &level.target4Amount};
  int* colors[4] = {&level.target1Color, &level.target2Color, &level.target3Color, &level.target4Color};
  for (std::size_t k = 0; k < picture.targets.size() && k < 4; ++k) {
    *types[k] = picture.targets[k].type;
    *amounts[k] = picture.targets[k].amount;
    *colors[k] = picture.targets[k].color;
  }
  level.collectibleCollectColumnMarkers = picture.collectColumns;
  level.collectibleCollectNodeMarkers = picture.collectNodes;
  level.gingerbreadMarkers = picture.gingerbreadColumns;
  level.maxGingerbread = picture.maxGingerbread;
  for (int color : picture.gingerbreadColors) {
    level.usingGingerbreads.push_back(Item::GingerbreadOfColor(color));
    level.gingerbreadWeight.push_back(1);
  }
  level.score1Star = picture.score1Star;
  level.score2Star = picture.score2Star;
  level.score3Star = picture.score3Star;
  level.targetText = picture.targetText;

  // The level has to be complete by now, as the board comes with this screen. The single frame run
  // here is not the opening, which is left to the caller.
  engine->LoadScreen(kPlayScreen);
  Frame();
  ASSERT_NE(Board::Instance, nullptr);
}

void GameFixture::OpenShippedLevel(int level) {
  ASSERT_TRUE(OpenLevel(level)) << "level " << level;
  Frame();
  ASSERT_NE(Board::Instance, nullptr);
  ASSERT_TRUE(RunUntilSettled()) << "the level did not open";
}

void GameFixture::Swipe(int i, int j, SWAP_DIRECTION direction) {
  player->Swipe(i, j, direction);
  ASSERT_TRUE(RunUntilSettled()) << "the move did not settle";
}

namespace {

// The first active object named `name` at or under `from`.
engine::GameObject* FindUnder(engine::GameObject* from, const std::string& name) {
  // An inactive object hides everything below it. The search goes depth first and tests an object
  // before its children, so the outermost match on a branch wins.
  if (!from || !from->activeInHierarchy()) return nullptr;
  if (from->name == name) return from;
  for (int k = 0; k < from->childCount(); ++k)
    if (engine::GameObject* found = FindUnder(from->GetChild(k), name)) return found;
  return nullptr;
}

// True means only that the gesture was sent to the middle of the element, not that anything
// reacted to it. Without an object or a UIElement, nothing is pressed.
bool PressAndRelease(HeadlessPlayer& player, const engine::GameObject* object) {
  const engine::UIElement* element = object ? object->GetComponent<engine::UIElement>() : nullptr;
  if (!element) return false;
  const engine::Rect rect = element->ScreenRect();
  const engine::Vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
  player.Press(centre);
  player.Release(centre);
  return true;
}

}  // namespace

bool GameFixture::Tap(const std::string& objectName) {
  if (!QuickTap(objectName)) return false;
  // A button acts only after its click delay, so the run goes 1/64 second beyond it; on return the
  // effect of the tap can be checked.
  return player->RunFor(engine::AnimatedButton::kClickDelay + 1.0 / 64);
}

bool GameFixture::Tap(const std::string& popupName, const std::string& objectName) {
  Popup* popup = Popup::FindOpen(popupName);
  // The search starts at the popup's own object, so a button of the same name in another popup is
  // not pressed.
  if (!popup || !PressAndRelease(*player, FindUnder(popup->gameObject(), objectName))) return false;
  return player->RunFor(engine::AnimatedButton::kClickDelay + 1.0 / 64);
}

bool GameFixture::QuickTap(const std::string& objectName) { return PressAndRelease(*player, engine->Find(objectName)); }

void GameFixture::Back() {
  backend->Back();
  // A very short frame lets the key be read while the game's clock hardly moves.
  Frame(1.0 / 1024);
}

bool GameFixture::IsOpen(const std::string& popupName) const { return Popup::FindOpen(popupName) != nullptr; }

bool GameFixture::RunUntilSettled(double maxSeconds) { return player->RunUntilSettled(maxSeconds); }

Board& GameFixture::board() const { return *Board::Instance; }

PlayScreenPort& GameFixture::screen() const {
  PlayScreenPort* screen = PlayScreenPort::Of(board());
  EXPECT_NE(screen, nullptr) << "the board is not on the play screen";
  return *screen;
}

Configure& GameFixture::configure() const { return *Configure::instance; }

Node* GameFixture::NodeAt(int i, int j) const { return board().GetNode(i, j); }

// Null both for a cell without a piece and for a position that has no node.
Item* GameFixture::PieceAt(int i, int j) const {
  Node* node = NodeAt(i, j);
  return node ? node->item : nullptr;
}

std::string GameFixture::Pieces() const {
  std::string text;
  const Board& b = board();
  for (int i = 0; i < b.rows(); ++i) {
    for (int j = 0; j < b.columns(); ++j) {
      const Node* node = b.GetNode(i, j);
      std::string token = ".";
      // The floor is looked at before the piece, so a pass-through cell reads ":" even while a
      // piece is in it. Light and dark floors look alike here, and waffles and cages are not
      // shown.
      if (!node->tile || node->tile->type == TILE_TYPE::NONE)
        token = "#";
      else if (node->tile->type == TILE_TYPE::PASS_THROUGH)
        token = ":";
      else if (node->item)
        token = TokenOf(node->item->type);
      text += (j ? " " : "") + token;
    }
    text += "\n";
  }
  return text;
}

std::vector<engine::Ref<Item>> GameFixture::Remember() const {
  std::vector<engine::Ref<Item>> pieces;
  // One entry per node, empty cells included, because Destroyed finds a cell's entry by its
  // NodeOrder.
  for (const Node* node : board().nodes) pieces.emplace_back(node->item);
  return pieces;
}

std::vector<engine::Ref<Item>> GameFixture::RememberSwapped(int i, int j, SWAP_DIRECTION direction) const {
  std::vector<engine::Ref<Item>> pieces = Remember();
  int toI = i, toJ = j;
  StepCell(direction, toI, toJ);
  // Call this before the swipe, with a neighbour that is on the board. On OneRunBoard, swiping (2,
  // 1) up trades the entries of (2, 1) and (1, 1). Destroyed then marks the blue run as three X in
  // row 1, where it was matched, while plain Remember would put the middle one in row 2.
  std::swap(pieces[static_cast<std::size_t>(board().NodeOrder(i, j))],
            pieces[static_cast<std::size_t>(board().NodeOrder(toI, toJ))]);
  return pieces;
}

std::string GameFixture::Destroyed(const std::vector<engine::Ref<Item>>& remembered) const {
  std::string text;
  const Board& b = board();
  for (int i = 0; i < b.rows(); ++i) {
    for (int j = 0; j < b.columns(); ++j) {
      const Node* node = b.GetNode(i, j);
      // The list has to come from this same board, as it is indexed by cell. A mark belongs to the
      // cell where the piece was remembered, so one that has since fallen elsewhere still counts
      // as alive. A cell that was empty at the time stays ".", because its reference never held a
      // piece.
      const engine::Ref<Item>& was = remembered[static_cast<std::size_t>(b.NodeOrder(i, j))];
      std::string mark = ".";
      if (!node->tile || node->tile->type == TILE_TYPE::NONE)
        mark = "#";
      else if (!was.Empty() && !was)
        mark = "X";
      text += (j ? " " : "") + mark;
    }
    text += "\n";
  }
  return text;
}

double GameFixture::Now() const { return engine->time(); }

float GameFixture::PixelsPerUnit() const { return engine::Camera::main()->PixelsPerUnit(); }

}  // namespace testing_support
