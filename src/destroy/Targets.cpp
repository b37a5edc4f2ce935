/*
 * Turns pieces, waffles and cages that are hit or leave into progress on the level's four target
 * slots. The collecting functions work out a target type, look for a matching slot that still
 * needs something, lower its counter and launch a flying copy of the picture. The counter drops at
 * once, while the port hears of it only when the copy's routine ends, so the display trails the
 * game state. Collectibles take their own path, as they count by reaching an exit rather than by
 * being hit. Pictures are read from templates and cached per path.
 */
#include <array>
#include <unordered_map>

#include "board/Board.h"
#include "board/Cage.h"
#include "board/Node.h"
#include "board/Waffle.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/ItemTypes.h"
#include "content/LevelLoader.h"
#include "destroy/TargetArt.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/Tween.h"
#include "engine/UIElement.h"

namespace {

constexpr float kFlightEnd = 0.4f;  // the curves' parameter runs from 0 to here

struct Slots {
  std::array<TARGET_TYPE, 4> types;
  std::array<int, 4> colors;
  // Points into the board's own counters, so a write through it changes the board; a Slots must
  // not outlive that board.
  std::array<int*, 4> left;
};

Slots SlotsOf(Board& board) {
  const LevelLoader& level = *LevelLoader::instance;
  return {{level.target1Type, level.target2Type, level.target3Type, level.target4Type},
          {level.target1Color, level.target2Color, level.target3Color, level.target4Color},
          {&board.target1Left, &board.target2Left, &board.target3Left, &board.target4Left}};
}

// The first open slot counting `type` (of `color` for cookies and collectibles), 1..4; 0 for none.
int OpenSlot(Board& board, TARGET_TYPE type, int color) {
  const Slots slots = SlotsOf(board);
  const bool colored = type == TARGET_TYPE::COOKIE || type == TARGET_TYPE::COLLECTIBLE;
  // A slot already at zero is skipped, so a later one with the same target takes over: if slots 1
  // and 2 both want cookies of colour 2, with 0 and 3 left, the result is 2.
  for (int k = 0; k < 4; ++k)
    if (slots.types[k] == type && (!colored || slots.colors[k] == color) && *slots.left[k] >= 1) return k + 1;
  return 0;
}

// Through (0, a), (0.5, b), (1, c) over u in [0, 1].
float ThroughThree(float a, float b, float c, float u) {
  // The quadratic through the three points; each term vanishes at the other two. With a = 0, b =
  // 3, c = 4, u = 0.25 gives 0 + 2.25 - 0.5 = 1.75.
  return a * 2 * (u - 0.5f) * (u - 1) - b * 4 * u * (u - 1) + c * 2 * u * (u - 0.5f);
}

}  // namespace

std::string TargetTemplate(TARGET_TYPE type, int color) {
  switch (type) {
    case TARGET_TYPE::COOKIE:
      // The range is tested before the lookup, so a bad colour yields an empty path. Targets other
      // than cookies and collectibles ignore `color`.
      return color >= 1 && color <= 6 ? TemplatePathOf(Item::CookieOfColor(color)) : std::string();
    case TARGET_TYPE::COLLECTIBLE:
      return color >= 1 && color <= 20 ? TemplatePathOf(Board::ColorToCollectible(color)) : std::string();
    case TARGET_TYPE::MARSHMALLOW: return Configure::Marshmallow();
    case TARGET_TYPE::WAFFLE: return Configure::Waffle1();
    case TARGET_TYPE::COLUMN_ROW_BREAKER: return Configure::ColumnRowBreaker();
    case TARGET_TYPE::BOMB_BREAKER: return Configure::GenericBombBreaker();
    case TARGET_TYPE::X_BREAKER: return Configure::GenericXBreaker();
    case TARGET_TYPE::CAGE: return Configure::Cage1();
    case TARGET_TYPE::RAINBOW: return Configure::CookieRainbow();
    case TARGET_TYPE::GINGERBREAD: return Configure::GingerbreadGeneric();
    case TARGET_TYPE::CHOCOLATE: return Configure::Chocolate1();
    case TARGET_TYPE::ROCK_CANDY: return Configure::RockCandyGeneric();
    default: return {};
  }
}

namespace {
// The looks this engine's templates have shown so far: they are fixed while it runs, and an
// engine started later, on other art, finds its own.
struct TargetLooks : engine::Component {
  std::unordered_map<std::string, TargetLook> looks;
};
}  // namespace

TargetLook TemplateLook(const std::string& path) {
  if (path.empty()) return {};
  std::unordered_map<std::string, TargetLook>& looks = engine::Service<TargetLooks>().looks;
  if (auto found = looks.find(path); found != looks.end()) return found->second;
  TargetLook look;
  // Returned without being cached, so a path with no template is asked for again next time.
  if (!engine::Engine::Get().HasTemplate(path)) return look;
  // The sprite is read from a short-lived instance, removed at once so that it does not linger on
  // the board.
  if (engine::GameObject* probe = engine::Instantiate(path)) {
    if (const auto* sprite = probe->GetComponent<engine::SpriteRenderer>()) {
      look.sprite = sprite->sprite;
      look.size = sprite->size;
    }
    engine::DestroyImmediate(probe);
  }
  // Also stored when the template has no sprite renderer; the default look is then what later
  // calls get.
  looks.emplace(path, look);
  return look;
}

// Lowers the slot at once and sends a copy of the piece's picture on its way there.
static void CountTowards(Board& board, int slot, const char* name, const std::string& templatePath,
                         engine::Vec3 from, bool small) {
  *SlotsOf(board).left[static_cast<std::size_t>(slot - 1)] -= 1;
  // The copy is an object of its own, so it can keep flying after the piece has shrunk and been
  // deleted.
  engine::GameObject* copy = engine::GameObject::Create(name);
  copy->SetPosition(from);
  const TargetLook look = TemplateLook(templatePath);
  auto* sprite = copy->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = look.sprite;
  sprite->size = look.size;
  sprite->sortingLayerName = "On Top UI";
  if (small) copy->localScale = {0.75f, 0.75f, 0};
  // Run by the board, not by the piece, whose deletion therefore does not concern the flight.
  board.StartRoutine(board.CollectItemAnim(engine::Ref<engine::GameObject>(copy), slot));
}

// Classifies by `type`, which OnStartDestroy may have swapped for the call. Collectibles match no
// branch and return uncounted; CollectCollectible pays for them.
void Board::CollectItem(Item* item) {
  if (!item) return;
  const ITEM_TYPE type = item->type;
  TARGET_TYPE target = TARGET_TYPE::NONE;
  const char* name = "";
  if (Item::IsCookie(type)) {
    target = TARGET_TYPE::COOKIE, name = "Flying Cookie";
  } else if (Item::IsGingerbread(type)) {
    target = TARGET_TYPE::GINGERBREAD, name = "Flying Gingerbread";
  } else if (Item::IsMarshmallow(type)) {
    target = TARGET_TYPE::MARSHMALLOW, name = "Flying Marshmallow";
  } else if (Item::IsChocolate(type)) {
    target = TARGET_TYPE::CHOCOLATE, name = "Flying Chocolate";
  } else if (Item::IsColumnBreaker(type) || Item::IsRowBreaker(type)) {
    target = TARGET_TYPE::COLUMN_ROW_BREAKER, name = "Flying Column Row Breaker";
  } else if (Item::IsBombBreaker(type)) {
    target = TARGET_TYPE::BOMB_BREAKER, name = "Flying Bomb Breaker";
  } else if (Item::IsXBreaker(type)) {
    target = TARGET_TYPE::X_BREAKER, name = "Flying X Breaker";
  } else if (type == ITEM_TYPE::COOKIE_RAINBOW) {
    target = TARGET_TYPE::RAINBOW, name = "Flying Rainbow";
  } else if (Item::IsRockCandy(type)) {
    target = TARGET_TYPE::ROCK_CANDY, name = "Flying Rock Candy";
  } else {
    return;
  }
  // Only cookies are matched by colour, and by the `color` field rather than by the type.
  const int slot = OpenSlot(*this, target, target == TARGET_TYPE::COOKIE ? item->color : 0);
  if (slot == 0) return;
  // Spelled only for a piece that counts: most pieces that go are no target.
  std::string templatePath = target == TARGET_TYPE::COOKIE ? TargetTemplate(target, item->color) : std::string();
  // Kinds other than cookies use their generic picture. A cookie with a colour out of range stays
  // empty here too and flies without a sprite, yet still counts.
  if (templatePath.empty()) templatePath = TargetTemplate(target, 0);
  CountTowards(*this, slot, name, templatePath, item->gameObject()->position(), false);
}

// WaffleExplode calls this on each hit, before it lowers the layer, so a three-layer waffle can
// count three times.
void Board::CollectWaffle(Waffle* waffle) {
  if (!waffle) return;
  const int slot = OpenSlot(*this, TARGET_TYPE::WAFFLE, 0);
  if (slot == 0) return;
  CountTowards(*this, slot, "Flying Waffle", Configure::Waffle1(), waffle->gameObject()->position(), true);
}

// Reads the cage's position, so it has to run before the cage is destroyed, as CageExplode does.
void Board::CollectCage(Cage* cage) {
  if (!cage) return;
  const int slot = OpenSlot(*this, TARGET_TYPE::CAGE, 0);
  if (slot == 0) return;
  CountTowards(*this, slot, "Flying Cage", Configure::Cage1(), cage->gameObject()->position(), true);
}

// Collects at most one piece per call and returns true if it did; false means that no piece could
// be collected.
bool Board::CollectCollectible() {
  if (!LevelLoader::instance->HasTarget(TARGET_TYPE::COLLECTIBLE)) return false;
  const LevelLoader& level = *LevelLoader::instance;
  const auto listed = [](const std::vector<int>& markers, int value) {
    for (int marker : markers)
      if (marker == value) return true;
    return false;
  };
  for (const Node* node : nodes) {
    Item* piece = node ? node->item : nullptr;
    if (!piece || !piece->IsCollectible()) continue;
    // There are two kinds of exit: the bottom row of a listed column, or a single listed cell
    // anywhere, identified by its NodeOrder.
    const bool atColumnExit = node->i == rows_ - 1 && listed(level.collectibleCollectColumnMarkers, node->j);
    if (!atColumnExit && !listed(level.collectibleCollectNodeMarkers, NodeOrder(node->i, node->j))) continue;
    // A caged piece would only break its cage, and one already leaving is on its way: counting
    // either would pay the slot again next wave.
    if (node->cage || piece->destroying) continue;
    const int slot = OpenSlot(*this, TARGET_TYPE::COLLECTIBLE, piece->color);
    // With no open slot for its colour, the piece stays on the exit.
    if (slot == 0) continue;
    const engine::Vec3 from = piece->gameObject()->position();
    const std::string templatePath = TargetTemplate(TARGET_TYPE::COLLECTIBLE, piece->color);
    // Forced, because Destroy otherwise refuses collectibles. Position and picture are taken
    // beforehand, and the slot is paid only if the destruction really began.
    piece->Destroy(true);
    if (!piece->destroying) continue;
    CountTowards(*this, slot, "Flying Collectible", templatePath, from, false);
    return true;
  }
  return false;
}

engine::Routine Board::CollectItemAnim(engine::Ref<engine::GameObject> item, int order) {
  // One physics step's wait, timed so that a clock jumping from event to event keeps it exact.
  co_await engine::Seconds(engine::Engine::kFixedStep);
  flyingItems += 1;
  // If the copy is already gone, the routine still runs to its end, because the slot was lowered
  // at launch and the port must still be told.
  const engine::Vec3 start = item ? item->position() : engine::Vec3();
  const engine::Vec3 end = port().TargetPosition(order >= 1 && order <= 4 ? order : 1).value_or(start);
  // The bend is only looks, so it draws from the cosmetic stream and leaves the game's alone.
  engine::Random& looks = engine::Engine::Get().cosmeticRandom();
  const float bendX = start.x + looks.Range(-2.0f, 2.0f);
  const float bendY = start.y + looks.Range(-1.0f, 0.0f);
  // A larger `speed` means a longer flight: the first copy gets 2.25 and takes 0.9 seconds, while
  // a fourth in the air gets 3 and takes 1.2, which spreads out the arrivals.
  const float speed = 2 + 0.25f * static_cast<float>(flyingItems);
  const float flight = kFlightEnd * speed;
  if (item) {
    engine::GameObject* copy = item.Get();
    // Captures by value, so the tween does not depend on this routine's locals. Halfway through,
    // the copy passes the bend point, up to 2 units to either side of the start and up to 1 below
    // it.
    auto place = [copy, start, end, bendX, bendY](float u) {
      copy->SetPosition({ThroughThree(start.x, bendX, end.x, u), ThroughThree(start.y, bendY, end.y, u), 0});
    };
    engine::Tweens::ValueTo(copy, 0, 1, {.time = flight, .ease = engine::Ease::LINEAR}, place);
  }
  co_await engine::Seconds(flight);
  port().Sound("collectTarget");
  port().TargetCounted(order);
  if (item) engine::Destroy(item.Get());
  flyingItems -= 1;
}

// Colour 0 counts collectibles of every colour. Caged ones are included, as are those still
// shrinking in their cell.
int Board::CollectibleOnBoard(int color) const {
  int count = 0;
  for (const Node* node : nodes)
    if (node->item && node->item->IsCollectible() && (color == 0 || node->item->color == color)) ++count;
  return count;
}

ITEM_TYPE Board::ColorToCollectible(int color) {
  return ItemOfKind(ItemKind::COLLECTIBLE, color);
}
