#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/Node.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/LevelLoader.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "match/LegalMoves.h"

namespace {

constexpr double kPoll = 0.1;
constexpr double kNotice = 0.5;      // the no-moves popup, and each slide of the board
constexpr double kAfterShake = 1.5;  // between the end of a shake and the next search
constexpr const char* kShake = "HintAnimation";
// A start position whose runs survive this many re-colouring passes, or a board whose movable
// cookies find no move in this many reshuffles, is played as it stands.
constexpr int kRepairPasses = 100;
constexpr int kReshufflePasses = 100;

// Takes a routine's 1 back from its guard on every way out, a routine destroyed with the board
// included, so that the next start of the routine is never refused for good.
class HintGuard {
 public:
  HintGuard(Board* board, int Board::*counter) : board_(board), counter_(counter) {}
  HintGuard(const HintGuard&) = delete;
  HintGuard& operator=(const HintGuard&) = delete;
  ~HintGuard() { Release(); }
  void Release() {
    if (Board* board = board_.Get()) board->*counter_ = std::max(0, board->*counter_ - 1);
    board_ = nullptr;
  }

 private:
  engine::Ref<Board> board_;
  int Board::*counter_;
};

[[nodiscard]] bool Enter(int& counter) {
  counter += 1;
  if (counter >= 2) {
    counter -= 1;
    return false;
  }
  return true;
}

// A hint waits out a move, but not a popup that holds the board or the end of the level: the
// board starts a new check when play resumes.
[[nodiscard]] bool HintGivesUp(const Board& board) {
  return board.state == GAME_STATE::OPENING_POPUP || board.state == GAME_STATE::PRE_WIN_AUTO_PLAYING ||
         board.moveLeft < 1;
}

[[nodiscard]] bool Usable(const Item* item) { return item && !item->destroying && item->node; }

[[nodiscard]] int LevelNumber() { return LevelLoader::instance ? LevelLoader::instance->level : 0; }

struct Offset {
  int di;
  int dj;
};
struct LinePattern {
  Offset mover;
  Offset a;
  Offset b;
};
// The mover M steps into X and lines up with A and B.
constexpr LinePattern kLinePatterns[12] = {
    {{+1, 0}, {0, -1}, {0, -2}}, {{-1, 0}, {0, -1}, {0, -2}}, {{+1, 0}, {0, +1}, {0, +2}},
    {{-1, 0}, {0, +1}, {0, +2}}, {{0, +1}, {-1, 0}, {-2, 0}}, {{0, +1}, {+1, 0}, {+2, 0}},
    {{0, -1}, {-1, 0}, {-2, 0}}, {{0, -1}, {+1, 0}, {+2, 0}}, {{0, -1}, {0, +1}, {0, +2}},
    {{0, +1}, {0, -1}, {0, -2}}, {{-1, 0}, {+1, 0}, {+2, 0}}, {{+1, 0}, {-1, 0}, {-2, 0}},
};
// Left, right, top, bottom.
constexpr Offset kSides[4] = {{0, -1}, {0, +1}, {-1, 0}, {+1, 0}};

}  // namespace

void Board::Hint() { StartRoutine(CheckHint()); }

engine::Routine Board::CheckHint() {
  if (!Enter(checkHintCall)) co_return;
  HintGuard guard(this, &Board::checkHintCall);
  if (moveLeft < 1) co_return;
  HideHint();
  while (state != GAME_STATE::WAITING_USER_SWAP || lockSwap) {
    if (HintGivesUp(*this)) co_return;
    co_await engine::Seconds(kPoll);
  }

  // The no-move test runs with hints off as well: only the shake is a matter of taste.
  if (HasLegalMove(*this)) {
    if (!Configure::instance->showHint) co_return;
    if (!GetHintByRainbowItem() && !GetHintByBreaker() && !GetHintByColor()) {
      // The patterns miss nothing the swap accepts today; should the two ever disagree, the
      // player is still shown the exchange that counts.
      const SwapMove move = LegalMoves(*this).front();
      const Node* node = GetNode(move.i, move.j);
      if (node && node->item) hintItems.emplace_back(node->item);
    }
    guard.Release();
    StartRoutine(ShowHint());
    co_return;
  }

  if (!Configure::instance->reshuffleWithoutMoves || port().PopupOpen(BoardPopup::NO_MATCHES)) co_return;

  state = GAME_STATE::NO_MATCHES_REGENERATING;
  lockSwap = true;
  reshufflesStarted += 1;
  port().Sound("UIPopupNoMatches");
  port().OpenPopup(BoardPopup::NO_MATCHES);
  co_await engine::Seconds(kNotice);
  port().ClosePopup(BoardPopup::NO_MATCHES);
  co_await engine::Seconds(kNotice);

  const engine::Vec3 home = gameObject()->position();
  const engine::Camera* camera = engine::Camera::main();
  const float screenWidth = camera ? 2 * camera->aspect() * camera->orthographicSize : 0;
  engine::Tweens::MoveTo(gameObject(), {home.x - screenWidth, home.y, home.z},
                         {.time = static_cast<float>(kNotice), .ease = engine::Ease::EASE_OUT_BACK});
  co_await engine::Seconds(kNotice);

  NoMoveRegenerate();
  int passes = 1;
  bool stuck = false;
  while (!HasLegalMove(*this)) {
    if (passes >= kReshufflePasses) {
      stuck = true;
      break;
    }
    NoMoveRegenerate();
    ++passes;
    co_await engine::NextFrame();
  }
  if (stuck) {
    reshuffleBoundHits += 1;
    // Chance has not found a move: one is made on purpose, or there is none to make.
    stuck = !RecolourForAMove();
    engine::LogWarning("level " + std::to_string(LevelNumber()) + ": no move after " + std::to_string(kReshufflePasses) +
                       " reshuffles of its movable cookies; " +
                       (stuck ? "no colouring of them makes one" : "a few were re-coloured to make one"));
  }

  engine::Tweens::MoveTo(gameObject(), home, {.time = static_cast<float>(kNotice), .ease = engine::Ease::EASE_OUT_BACK});
  co_await engine::Seconds(kNotice);
  gameObject()->SetPosition(home);

  state = GAME_STATE::WAITING_USER_SWAP;
  // A board that can never offer a move is not the player's to play on. Runs it holds are
  // resolved first: what falls in after them may still make one.
  if (stuck && !HasMatches(FIND_DIRECTION::NONE, 3)) {
    EndWithoutMoves();
    co_return;
  }
  // The runs the re-colouring made are the board's own, scored as a first wave.
  dropTime = 1;
  guard.Release();
  FindMatches();
}

engine::Routine Board::ShowHint() {
  if (!Enter(showHintCall)) co_return;
  HintGuard guard(this, &Board::showHintCall);
  if (!Configure::instance->showHint) co_return;
  co_await engine::Seconds(Configure::instance->hintDelay);
  while (state != GAME_STATE::WAITING_USER_SWAP || lockSwap) {
    if (HintGivesUp(*this)) co_return;
    co_await engine::Seconds(kPoll);
  }

  auto inHint = [this](const Item* item) {
    return std::any_of(hintItems.begin(), hintItems.end(), [item](const engine::Ref<Item>& h) { return h.Get() == item; });
  };
  for (Item* item : GetListItems()) {
    if (!item || inHint(item)) continue;
    engine::Tweens::Stop(item->gameObject(), kShake);
    item->gameObject()->localEulerAngles = {0, 0, 0};
  }
  bool shown = false;
  for (const engine::Ref<Item>& held : hintItems) {
    Item* item = held.Get();
    if (!item) continue;
    shown = true;
    engine::Ref<Item> shaken = held;
    engine::Tweens::ShakeRotation(item->gameObject(), {0, 0, 50},
                                  {.time = 1, .ease = engine::Ease::EASE_OUT_BACK, .name = kShake,
                                   .onComplete = [this, shaken] { OnCompleteShowHint(shaken.Get()); }});
  }
  if (shown) co_await engine::Seconds(kAfterShake);
  // Lowered first: the check can reach its own start of this routine before its first wait.
  guard.Release();
  StartRoutine(CheckHint());
}

void Board::OnCompleteShowHint(Item* item) {
  if (!item) return;
  engine::Tweens::RotateTo(item->gameObject(), {0, 0, 0}, {.time = 0.2f});
}

void Board::HideHint() {
  for (const engine::Ref<Item>& held : hintItems) {
    Item* item = held.Get();
    if (!item) continue;
    engine::Tweens::Stop(item->gameObject(), kShake);
    engine::Tweens::RotateTo(item->gameObject(), {0, 0, 0}, {.time = 0.2f});
  }
  hintItems.clear();
}

bool Board::GetHintByRainbowItem() {
  hintItems.clear();
  for (int i = 0; i < rows_; ++i)
    for (int j = 0; j < columns_; ++j) {
      const Node* node = GetNode(i, j);
      Item* rainbow = node ? node->item : nullptr;
      if (!Usable(rainbow) || !rainbow->Movable() || rainbow->type != ITEM_TYPE::COOKIE_RAINBOW) continue;
      for (const Offset side : kSides) {
        const Node* next = GetNode(i + side.di, j + side.dj);
        const Item* other = next ? next->item : nullptr;
        // Only a partner the swap takes: a rainbow beside a marshmallow or a gingerbread is no move.
        if (!Usable(other) || !other->Movable() || !Item::IsSpecialPair(*rainbow, *other)) continue;
        hintItems.emplace_back(rainbow);
        return true;
      }
    }
  return false;
}

bool Board::GetHintByBreaker() {
  hintItems.clear();
  for (int i = 0; i < rows_; ++i)
    for (int j = 0; j < columns_; ++j) {
      const Node* node = GetNode(i, j);
      Item* breaker = node ? node->item : nullptr;
      if (!Usable(breaker) || !breaker->Movable() || !Item::IsBreaker(breaker->type)) continue;
      for (const Offset side : kSides) {
        const Node* next = GetNode(i + side.di, j + side.dj);
        Item* other = next ? next->item : nullptr;
        if (!Usable(other) || !other->Movable() || !Item::IsBreaker(other->type)) continue;
        hintItems.emplace_back(other);
        hintItems.emplace_back(breaker);
        return true;
      }
    }
  return false;
}

std::vector<int> Board::Shuffle(std::vector<int> list) {
  engine::Random& random = engine::Engine::Get().random();
  for (int n = static_cast<int>(list.size()); n >= 2; --n) std::swap(list[random.Range(0, n)], list[n - 1]);
  return list;
}

namespace {
// What the colour patterns ask of one cell, read once per search: they look at each cell dozens
// of times, for every colour. A cell's colour is kept where it may join a run and again where it
// may also step in, so that a pattern compares colours instead of a table rebuilt per colour.
constexpr int kNoColor = std::numeric_limits<int>::min();
struct HintCell {
  Item* item = nullptr;  // set only for a usable piece, never on the border
  int joins = kNoColor;
  int steps = kNoColor;
};
}  // namespace

bool Board::GetHintByColor() {
  hintItems.clear();
  if (!LevelLoader::instance) return false;
  // A copy: the level's own list stays in the order of its cookies.
  const std::vector<int> colors = Shuffle(LevelLoader::instance->usingColors);
  // The grid with a border two cells wide, so that no pattern needs a bounds check.
  constexpr int kBorder = 2;
  const int width = columns_ + 2 * kBorder;
  auto index = [width](int i, int j) { return static_cast<std::size_t>((i + kBorder) * width + j + kBorder); };
  // The thread's, kept from search to search: every settled board asks.
  thread_local std::vector<HintCell> cells;
  thread_local std::vector<int> movers;  // (column, row) of each movable piece, column by column
  cells.assign(static_cast<std::size_t>((rows_ + 2 * kBorder) * width), HintCell{});
  movers.clear();
  for (int j = 0; j < columns_; ++j)
    for (int i = 0; i < rows_; ++i) {
      const Node* node = GetNode(i, j);
      Item* item = node ? node->item : nullptr;
      if (!Usable(item)) continue;
      const bool movable = item->Movable();
      const bool matchable = item->Matchable();
      cells[index(i, j)] = {item, matchable ? item->color : kNoColor, matchable && movable ? item->color : kNoColor};
      if (movable) movers.push_back(j * rows_ + i);
    }
  // The patterns as steps through the bordered table, worked out once per search.
  auto step = [width](const Offset& o) { return static_cast<std::ptrdiff_t>(o.di) * width + o.dj; };
  struct Steps {
    std::ptrdiff_t mover, a, b;
  };
  Steps patterns[std::size(kLinePatterns)];
  for (std::size_t k = 0; k < std::size(kLinePatterns); ++k)
    patterns[k] = {step(kLinePatterns[k].mover), step(kLinePatterns[k].a), step(kLinePatterns[k].b)};
  std::ptrdiff_t sides[std::size(kSides)];
  for (std::size_t k = 0; k < std::size(kSides); ++k) sides[k] = step(kSides[k]);
  for (const int c : colors) {
    if (c == kNoColor) continue;
    for (const int at : movers) {
      const auto x = static_cast<std::ptrdiff_t>(index(at % rows_, at / rows_));
      for (const Steps& p : patterns) {
        const auto mover = static_cast<std::size_t>(x + p.mover);
        const auto a = static_cast<std::size_t>(x + p.a);
        const auto b = static_cast<std::size_t>(x + p.b);
        if (cells[mover].steps != c || cells[a].joins != c || cells[b].joins != c) continue;
        hintItems = {cells[mover].item, cells[a].item, cells[b].item};
        return true;
      }

      // X between two of colour c, a third steps in from the side.
      std::size_t found[4];
      std::size_t count = 0;
      int across = 0;
      int upDown = 0;
      for (int s = 0; s < 4; ++s) {
        const auto side = static_cast<std::size_t>(x + sides[s]);
        if (cells[side].joins != c) continue;
        found[count++] = side;
        (s < 2 ? across : upDown) += 1;
      }
      auto movable = [&](std::size_t k) { return cells[found[k]].steps == c; };
      if (count == 4) {
        for (const auto& [keep, drop] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 3}, std::pair{3, 2}}) {
          if (!movable(static_cast<std::size_t>(keep))) continue;
          for (int k = 0; k < 4; ++k)
            if (k != drop) hintItems.emplace_back(cells[found[k]].item);
          return true;
        }
      } else if (count == 3) {
        if ((upDown > across && movable(0)) || (across > upDown && movable(2))) {
          hintItems = {cells[found[0]].item, cells[found[1]].item, cells[found[2]].item};
          return true;
        }
      }
    }
  }
  return false;
}

void Board::NoMoveRegenerate() {
  if (!LevelLoader::instance) return;
  for (Item* item : GetListItems()) {
    if (!Usable(item) || !item->Movable() || !item->IsCookie()) continue;
    const int color = LevelLoader::instance->RandomColor();
    if (color < 1) continue;
    item->color = color;
    item->ChangeSpriteAndType(color);
  }
}

bool Board::RecolourForAMove() {
  if (!LevelLoader::instance) return false;
  const auto recolourable = [](const Item* item) { return Usable(item) && item->Movable() && item->IsCookie(); };
  // The level's colours, and those of the pieces already standing, which a cookie may join.
  bool colourUsed[7] = {};
  const LevelLoader& level = *LevelLoader::instance;
  for (std::size_t k = 0; k < level.usingColors.size() && k < level.cookieWeight.size(); ++k)
    if (level.cookieWeight[k] > 0 && level.usingColors[k] >= 1 && level.usingColors[k] <= 6)
      colourUsed[level.usingColors[k]] = true;
  for (const Item* item : GetListItems())
    if (Usable(item) && item->Matchable() && item->color >= 1 && item->color <= 6) colourUsed[item->color] = true;

  // One way to a move: the piece at `mover` steps into `into` and lines up with `a` and `b` in
  // colour `color`; `changes` is how many cookies that takes.
  struct Way {
    const Node* mover;
    const Node* a;
    const Node* b;
    int color;
    int changes;
  };
  std::vector<Way> ways;
  const auto takes = [&recolourable](const Node* node, int color, int& changes) {
    const Item* item = node ? node->item : nullptr;
    if (recolourable(item)) {
      changes += item->color != color;
      return true;
    }
    return Usable(item) && item->Matchable() && item->color == color;
  };
  for (int i = 0; i < rows_; ++i)
    for (int j = 0; j < columns_; ++j) {
      const Node* into = GetNode(i, j);
      if (!into || !Usable(into->item) || !into->item->Movable()) continue;
      for (const Offset side : kSides) {
        const Node* mover = GetNode(i + side.di, j + side.dj);
        if (!mover || !Usable(mover->item) || !mover->item->Movable()) continue;
        for (const Offset along : {Offset{0, 1}, Offset{1, 0}}) {
          // The lines of three through `into` that leave the mover's cell out.
          for (int first = -2; first <= 0; ++first) {
            const Node* cells[3];
            bool clear = true;
            for (int k = 0; k < 3; ++k) {
              cells[k] = GetNode(i + (first + k) * along.di, j + (first + k) * along.dj);
              clear = clear && cells[k] != mover;
            }
            if (!clear || !cells[0] || !cells[1] || !cells[2]) continue;
            const Node* a = cells[first == 0 ? 1 : 0];
            const Node* b = cells[first == -2 ? 1 : 2];
            for (int color = 1; color <= 6; ++color) {
              if (!colourUsed[color]) continue;
              int changes = 0;
              if (takes(mover, color, changes) && takes(a, color, changes) && takes(b, color, changes) && changes > 0)
                ways.push_back({mover, a, b, color, changes});
            }
          }
        }
      }
    }

  // Fewest changes first, and among those no favourite corner of the board.
  engine::Random& random = engine::Engine::Get().random();
  for (int n = static_cast<int>(ways.size()); n >= 2; --n) std::swap(ways[random.Range(0, n)], ways[n - 1]);
  std::stable_sort(ways.begin(), ways.end(), [](const Way& x, const Way& y) { return x.changes < y.changes; });

  struct Change {
    Item* item;
    int was;
  };
  std::vector<Change> changed;
  const auto apply = [&](const Way& way) {
    changed.clear();
    for (const Node* node : {way.mover, way.a, way.b}) {
      Item* item = node->item;
      if (!recolourable(item) || item->color == way.color) continue;
      changed.push_back({item, item->color});
      item->ChangeSpriteAndType(way.color);
    }
  };
  const auto undo = [&changed] {
    for (const Change& change : changed) change.item->ChangeSpriteAndType(change.was);
    changed.clear();
  };
  const Way* lining = nullptr;  // a way whose colouring also lines up a run at once
  for (const Way& way : ways) {
    apply(way);
    const bool move = HasLegalMove(*this);
    if (move && !HasMatches(FIND_DIRECTION::NONE, 3)) return true;
    undo();
    if (move && !lining) lining = &way;
  }
  if (!lining) return false;
  apply(*lining);
  return true;
}

void Item::GenerateColor(int except) {
  if (!LevelLoader::instance || !board || !node) return;
  const std::vector<int>& colors = LevelLoader::instance->usingColors;
  if (colors.empty()) return;
  auto colorAt = [this](int di, int dj) {
    const Node* next = board->GetNode(node->i + di, node->j + dj);
    return next && next->item ? next->item->color : -1;
  };
  const int up = colorAt(-1, 0);
  const int left = colorAt(0, -1);
  const int right = colorAt(0, +1);
  std::vector<int> candidates;
  for (const int c : colors)
    if (c != except && c != up && c != left && c != right) candidates.push_back(c);
  engine::Random& random = engine::Engine::Get().random();
  const int r = random.Range(0, static_cast<int>(colors.size()));
  int chosen = colors[static_cast<std::size_t>(r)];
  if (!candidates.empty()) {
    chosen = candidates[static_cast<std::size_t>(random.Range(0, static_cast<int>(candidates.size())))];
  } else if (chosen == except && colors.size() > 1) {
    // Nothing avoids every neighbour: at least keep off the colour being broken up.
    chosen = colors[static_cast<std::size_t>((r + 1) % static_cast<int>(colors.size()))];
  }
  color = chosen;
  ChangeSpriteAndType(chosen);
}

void Board::GenerateNoMatches() {
  for (int pass = 0;; ++pass) {
    const std::vector<Run> runs = GetMatches(FIND_DIRECTION::NONE, 3);
    if (runs.empty()) return;
    bool recoloured = false;
    if (pass < kRepairPasses) {
      for (const Run& run : runs) {
        int k = 0;
        for (Item* item : run) {
          // Only plain cookies on random cells: a begin booster's special placed in a run stays.
          if (!item || item->OriginCookieType() != ITEM_TYPE::COOKIE_RAMDOM || !item->IsCookie()) continue;
          item->GenerateColor(item->color + k);
          k += 1;
          recoloured = true;
        }
      }
    }
    if (recoloured) continue;
    startRepairBoundHits += 1;
    const std::string reason = pass < kRepairPasses ? "its fixed pieces form a run"
                                                    : "a run is left after " + std::to_string(kRepairPasses) + " passes";
    engine::LogWarning("level " + std::to_string(LevelNumber()) + ": the start position keeps a run (" + reason +
                       "); it is played as it stands");
    return;
  }
}
