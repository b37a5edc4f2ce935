#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/BoardPort.h"
#include "content/Enums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SingleInstance.h"

namespace engine {
class GameObject;
struct Rect;
}  // namespace engine
class Cage;
class Item;
class Node;
class Waffle;

// The play field of one play screen: its grid of cells, the state of the level being played and
// the four counters that tie the rules' routines to their animations. Members are grouped by the
// folder that defines them.
class Board : public engine::Component {
 public:
  static constexpr SingleInstance<Board> Instance{};

  using Run = std::vector<Item*>;

  // State (board/). What shows the board (the header, the target panel, the popups and their
  // openers) is the port's: the board only tells it and asks it.
  std::vector<Node*> nodes;  // row-major: index = NodeOrder(i, j)
  GAME_STATE state = GAME_STATE::PREPARING_LEVEL;
  bool lockSwap = false;
  int moveLeft = 0;
  int dropTime = 0;  // wave number of the current move; multiplies every destroyed piece's score
  std::int64_t score = 0;  // a long cascade at a high score per piece passes any int
  int star = 0;
  int target1Left = 0;
  int target2Left = 0;
  int target3Left = 0;
  int target4Left = 0;
  BOOSTER_TYPE booster = BOOSTER_TYPE::NONE;
  engine::Ref<Item> ovenTouchItem;
  int destroyingItems = 0;
  int droppingItems = 0;
  int flyingItems = 0;
  int matching = 0;
  // Resolutions alive, their closing pause included: only the last to end gives input back.
  int resolving = 0;
  bool movingGingerbread = false;
  bool generatingGingerbread = false;
  bool skipGenerateGingerbread = false;
  bool showingInspiringPopup = false;
  int skipGingerbreadCount = 0;
  std::vector<engine::Ref<Item>> changingList;
  std::vector<engine::Ref<Item>> sameColorList;
  int checkHintCall = 0;
  int showHintCall = 0;
  std::vector<engine::Ref<Item>> hintItems;
  engine::Vec3 firstNodePosition;

  // What shows the board: a recorder until the screen that builds the board gives its own, before
  // the board's first frame.
  [[nodiscard]] BoardPort& port() { return *port_; }
  void SetPort(std::unique_ptr<BoardPort> port);

  // Construction and geometry (board/)
  [[nodiscard]] static float NodeSize() { return 0.95f; }
  [[nodiscard]] int NodeOrder(int i, int j) const { return i * columns_ + j; }
  [[nodiscard]] Node* GetNode(int row, int column) const {
    if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return nullptr;
    const std::size_t order = static_cast<std::size_t>(NodeOrder(row, column));
    return order < nodes.size() ? nodes[order] : nullptr;
  }
  [[nodiscard]] engine::Vec3 CalculateFirstNodePosition() const;
  [[nodiscard]] engine::Vec3 NodeLocalPosition(int i, int j);
  [[nodiscard]] engine::Vec3 ColumnFirstItemPosition(int i, int j) const;
  [[nodiscard]] std::vector<Item*> GetListItems() const;
  [[nodiscard]] int rows() const { return rows_; }
  [[nodiscard]] int columns() const { return columns_; }
  // The grid's rectangle in the world: pieces show only inside it, so new ones slide in from above.
  [[nodiscard]] engine::Rect PieceArea() const;
  // Moves the pieces' window with the grid once the board itself has moved (the reshuffle's slide).
  void LateUpdate() override;
  // The piece of the cell under a screen point; nullptr off the grid or over an empty cell. The
  // cells tile the grid exactly, so the cell follows from the grid's geometry alone.
  [[nodiscard]] Item* ItemAtScreen(engine::Vec2 screen);
  void GenerateBoard();
  void GenerateTileLayer();
  void GenerateWaffleLayer();
  void GenerateItemLayer();
  void GenerateCageLayer();
  void GenerateCollectibleBoxByColumn();
  void GenerateCollectibleBoxByNode();
  void GenerateTileBorder();
  void Awake() override;
  void Start() override;

  // Turn loop (board/)
  // Raised as each swap starts: a run that outlives its move must not unlock the next one.
  unsigned swapNumber = 0;
  // Nothing is being destroyed, falling, flying or resolved, and input is not locked.
  [[nodiscard]] bool IsQuiet() const;
  // Quiet, and waiting for the player's swap.
  [[nodiscard]] bool IsIdle() const { return state == GAME_STATE::WAITING_USER_SWAP && IsQuiet(); }
  void Update() override;
  void FindMatches();
  engine::Routine DestroyMatches();
  // Waits until every destruction has run, lets the pieces fall and refill when `drop`, then
  // waits until every fall has landed; each wait ends at the end of a frame.
  engine::Routine SettleBoard(bool drop);
  [[nodiscard]] bool IsLevelCompleted() const;
  void TargetPopup();
  engine::Routine StartTargetPopup();
  engine::Routine Plus5MovesPopup();
  void ShowInspiringPopup();
  engine::Routine InspiringPopup(BoardPopup popup, int encouraging);
  // A popup of the player's (settings, a booster's offer) holds the board until it closes.
  void HoldForPopup();
  // A popup that held the board has closed: the player may swap again.
  void ResumeAfterPopup();
  // The lost level goes on with `moves` more moves the player has paid for.
  void KeepPlaying(int moves);
  // No exchange can ever count on this board: the level ends as lost, without the player's fault.
  void EndWithoutMoves();
  bool endedWithoutMoves = false;
  engine::Routine PreWinAutoPlay();
  [[nodiscard]] std::vector<Item*> GetRandomItems(int number);
  [[nodiscard]] std::vector<Item*> GetAllSpecialItems() const;
  void SaveLevelInfo();

  // Match detection (match/)
  [[nodiscard]] std::vector<Run> GetMatches(FIND_DIRECTION direction, int matches) const;
  // Whether GetMatches would find anything, without listing it.
  [[nodiscard]] bool HasMatches(FIND_DIRECTION direction, int matches) const;

  // Swap gesture (match/)
  void SwapInput();
  // Tap-to-swap: a tap picks a piece and a tap on its neighbour swaps the two as a drag would.
  engine::Ref<Item> pickedItem;
  void Unpick();
  // The piece has work in its frame step (a drag to follow, a sorting order to put back): the
  // board steps it after its own input until the work is done, so idle pieces cost nothing.
  void KeepStepping(Item& piece);
  void StepActivePieces();

  // Special-piece creation (match/)
  void SetColRowBreakerCombine(const Run& combine);
  void SetRainbowCombine(const Run& combine);
  void SetBombBreakerOrXBreakerCombine(const std::vector<Run>& lists);
  // Sets the marks of one resolution pass from its run list, before any of it is destroyed.
  void MarkSpecials(const std::vector<Run>& runs);
  // One scan of the crossing rule; true when it set a mark.
  bool MarkCrossings(const std::vector<Run>& lists);
  std::vector<const Item*> rainbowRunItems;  // pieces of this pass's runs of five or more

  // Pair combinations (match/)
  void DestroySameColorList();
  engine::Routine StartDestroySameColorList();
  void DestroyChangingList();
  engine::Routine StartDestroyChangingList();
  void DoubleRainbowDestroy();
  engine::Routine DestroyWholeBoard();
  // Rainbow effects play out beside the move and may overlap: the first to start saves `state`,
  // the last to end restores it, and the move does not close while one runs.
  int effectsBusy = 0;
  GAME_STATE effectsState = GAME_STATE::WAITING_USER_SWAP;
  void BeginEffect();
  void EndEffect();

  // Hints (match/). The board owns both hint routines, so a piece that goes takes neither along.
  void Hint();
  engine::Routine CheckHint();
  engine::Routine ShowHint();
  void OnCompleteShowHint(Item* item);
  void HideHint();
  [[nodiscard]] bool GetHintByRainbowItem();
  [[nodiscard]] bool GetHintByBreaker();
  [[nodiscard]] bool GetHintByColor();
  // Returns the list shuffled; the caller's own list is not touched.
  [[nodiscard]] static std::vector<int> Shuffle(std::vector<int> list);
  void NoMoveRegenerate();
  // Re-colours the fewest movable cookies it takes to give the board a move, preferring a
  // colouring that lines nothing up by itself; false when the fixed pieces allow no move at all.
  [[nodiscard]] bool RecolourForAMove();
  void GenerateNoMatches();
  // How often, since the thread started, the start repair or the no-moves reshuffle stopped at
  // its bound (the repair leaves the board as it stands, the reshuffle re-colours on purpose or
  // ends the level), and how often a board without moves was reshuffled
  // (read by the soak and the bot). Per thread, as games on other threads are not this one's.
  static inline thread_local int startRepairBoundHits = 0;
  static inline thread_local int reshuffleBoundHits = 0;
  static inline thread_local int reshufflesStarted = 0;

  // Destruction (destroy/)
  [[nodiscard]] std::vector<Item*> ItemAround(const Node* node) const;
  [[nodiscard]] std::vector<Item*> XCrossItems(const Node* node) const;
  [[nodiscard]] std::vector<Item*> ColumnItems(int column) const;
  [[nodiscard]] std::vector<Item*> RowItems(int row) const;
  void DestroyNeighborItems(Item* item);

  // Obstacles (destroy/)
  void DestroyMarshmallow(Item* item);
  void DestroyChocolate(Item* item);
  void DestroyRockCandy(Item* item);
  [[nodiscard]] int MarshmallowOnBoard() const;
  [[nodiscard]] bool IsGingerbreadTarget() const;
  // The gingerbread on the board in cell order, top row first.
  [[nodiscard]] std::vector<Item*> GingerbreadOnBoard() const;
  bool MoveGingerbread();
  bool GenerateGingerbread();

  // Gravity and refill (destroy/)
  void Drop();
  void SetDropTargets();
  void GenerateNewItems(bool IsDrop, engine::Vec3 pos);
  void Move();
  void DropItems();
  [[nodiscard]] Item* GetUpperItem(const Node* node) const;
  [[nodiscard]] std::optional<std::vector<ITEM_TYPE>> CheckGenerateCollectible() const;
  [[nodiscard]] bool CheckGenerateMarshmallow() const;
  // Scratch for the source search of one slide: 0 unknown, -1 none, else node index + 1.
  std::vector<int> sourceMemo;

  // Targets and collection (destroy/)
  void CollectItem(Item* item);
  void CollectWaffle(Waffle* waffle);
  void CollectCage(Cage* cage);
  bool CollectCollectible();
  engine::Routine CollectItemAnim(engine::Ref<engine::GameObject> item, int order);
  [[nodiscard]] int CollectibleOnBoard(int color) const;
  [[nodiscard]] static ITEM_TYPE ColorToCollectible(int color);

  // Boosters (destroy/)
  void BeginBooster();
  void DestroyBoosterItems(Item* boosterItem);
  void DestroySingleBooster(Item* boosterItem);
  engine::Routine DestroyColumnBooster(engine::Ref<Item> boosterItem);
  engine::Routine DestroyRowBooster(engine::Ref<Item> boosterItem);
  engine::Routine DestroyRainbowBooster(engine::Ref<Item> boosterItem);
  engine::Routine DestroyOvenBooster(engine::Ref<Item> boosterItem);
  // The oven's first pick and every highlight go.
  void ClearOvenPick();
  // The booster bar's choice: `type` takes the next tap on the board.
  void ArmBooster(BOOSTER_TYPE type);
  // Nothing armed, nothing picked: the bar's marker goes too.
  void DisarmBooster();

 private:
  void UpdateTurn();

  std::unique_ptr<BoardPort> port_;

  std::vector<engine::Ref<Item>> steppedPieces_;
  engine::Ref<Item> pressedItem_;  // the piece this touch began on
  engine::Vec3 pickedScale_;
  void Tapped(Item* piece);
  engine::Vec3 clippedAt_;  // where the board stood when its pieces' window was last set
  int rows_ = 0;
  int columns_ = 0;
  // The colour table the run walk reads, rows_ + 2 by columns_ + 2 with a border that offers
  // nothing; returns where cell (0, 0) is.
  [[nodiscard]] const int* FillMatchKeys() const;
  mutable std::vector<int> matchKeys_;
};
