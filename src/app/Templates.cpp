/*
 * Turns the sprite catalogue's JSON into factories that build the play screen's objects. An
 * entry's name picks a kind, and the kind decides which components, layer and order its object
 * gets; an entry with an effect becomes particle systems instead. The JSON is read only while the
 * table is being filled: each factory carries its own copy of the settings and uses them whenever
 * the engine asks for an object. The finished table is kept per thread and handed to each engine,
 * and it is built again only when the catalogue's text changes.
 */
#include "app/Templates.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SpriteCatalogue.h"
#include "board/Cage.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "board/Waffle.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "content/ItemTypes.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/JsonDepth.h"
#include "engine/Log.h"
#include "engine/Particles.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"

namespace {

using nlohmann::json;

// The defaults stand wherever a catalogue entry leaves them out; the size is 0.95 rather than 1 on
// each side unless the entry gives a usable one.
struct Look {
  std::string sprite;  // asset path; empty draws nothing
  engine::Vec2 size{0.95f, 0.95f};
  engine::Color color;
};

enum class Kind { PIECE, TILE, WAFFLE, CAGE, BOX, BORDER, MASK, STAR, STRIPE, ICON, HIGHLIGHT };

// A text shorter than the prefix simply compares unequal, so no length check is needed first.
[[nodiscard]] bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The tests run from special to general and the first match wins. A name that none of them knows
// becomes an ICON, so a new catalogue entry still draws as a plain sprite.
[[nodiscard]] Kind KindOf(const std::string& path) {
  if (IsItemTemplate(path)) return Kind::PIECE;
  if (StartsWith(path, "Prefabs/PlayScene/TileLayer/Top/") || StartsWith(path, "Prefabs/PlayScene/TileLayer/Bottom/") ||
      StartsWith(path, "Prefabs/PlayScene/TileLayer/Left/") || StartsWith(path, "Prefabs/PlayScene/TileLayer/Right/"))
    return Kind::BORDER;
  // Must stay below the border test: the border folders lie under this same prefix, so testing it
  // first would turn every border into a tile.
  if (StartsWith(path, "Prefabs/PlayScene/TileLayer/")) return Kind::TILE;
  if (path == Configure::Mask()) return Kind::MASK;
  if (path == Configure::StarGold()) return Kind::STAR;
  if (StartsWith(path, "StripeAnim/")) return Kind::STRIPE;
  if (StartsWith(path, "Prefabs/Items/waffle_")) return Kind::WAFFLE;
  if (path == Configure::Cage1()) return Kind::CAGE;
  if (path == Configure::CollectibleBox()) return Kind::BOX;
  if (path == Configure::BoosterActive()) return Kind::HIGHLIGHT;
  return Kind::ICON;
}

// The renderer is returned because a piece has to hand it on to its Item; the other kinds ignore
// it.
engine::SpriteRenderer* AddSprite(engine::GameObject& object, const Look& look, const char* layer, int order) {
  auto* sprite = object.AddComponent<engine::SpriteRenderer>();
  sprite->sprite = look.sprite;
  sprite->size = look.size;
  sprite->color = look.color;
  sprite->sortingLayerName = layer;
  sprite->sortingOrder = order;
  return sprite;
}

engine::Engine::Factory MakeFactory(Kind kind, Look look) {
  // Captures by value, since the factory is called long after the catalogue entry it came from is
  // gone.
  return [kind, look](engine::GameObject* parent) -> engine::GameObject* {
    engine::GameObject* object = engine::GameObject::Create("", parent);
    switch (kind) {
      case Kind::PIECE: {
        engine::SpriteRenderer* sprite = AddSprite(*object, look, "Item", 3);
        // The collider's size is fixed and does not follow the look, so a larger or smaller
        // picture in the catalogue leaves the touch area of a piece unchanged.
        object->AddComponent<engine::BoxCollider2D>()->size = {0.95f, 0.95f};
        object->AddComponent<Item>()->spriteRenderer = sprite;
        break;
      }
      case Kind::TILE:
        AddSprite(*object, look, "Background", 0);
        object->AddComponent<Tile>();
        break;
      case Kind::BORDER: AddSprite(*object, look, "Background", 1); break;
      case Kind::WAFFLE:
        AddSprite(*object, look, "Default", 0);
        object->AddComponent<Waffle>();
        break;
      case Kind::CAGE:
        // Shares the pieces' layer but has order 10 against their 3, so the bars are drawn over
        // the piece they hold.
        AddSprite(*object, look, "Item", 10);
        object->AddComponent<Cage>();
        break;
      case Kind::BOX: AddSprite(*object, look, "Default", 1); break;
      case Kind::MASK: break;  // pieces are clipped to the grid instead
      case Kind::STAR: AddSprite(*object, look, "On Top UI", 0); break;
      case Kind::STRIPE: break;  // made from its effect entry
      case Kind::ICON: AddSprite(*object, look, "Default", 0); break;
      case Kind::HIGHLIGHT: AddSprite(*object, look, "Effect", 0); break;
    }
    return object;
  };
}

// All or nothing: a size that is not an array of exactly two numbers gives the fallback whole,
// never one side of it.
[[nodiscard]] engine::Vec2 SizeOf(const json& entry, engine::Vec2 fallback) {
  const auto size = entry.find("size");
  if (size == entry.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() ||
      !(*size)[1].is_number())
    return fallback;
  return {(*size)[0].get<float>(), (*size)[1].get<float>()};
}

// A single number fills both ends, so 0.4 gives {0.4, 0.4} while [1, 3] gives {1, 3}. The two are
// not sorted, which lets a flash's size run from large to small.
[[nodiscard]] engine::FloatRange RangeOf(const json& effect, const char* key, engine::FloatRange fallback) {
  const auto value = effect.find(key);
  if (value == effect.end()) return fallback;
  if (value->is_number()) return {value->get<float>(), value->get<float>()};
  if (value->is_array() && value->size() == 2 && (*value)[0].is_number() && (*value)[1].is_number())
    return {(*value)[0].get<float>(), (*value)[1].get<float>()};
  return fallback;
}

// How an effect's particles are thrown, as the catalogue describes them.
struct Burst {
  std::string sprite;
  std::vector<engine::Color> colors;
  int count = 12;
  engine::FloatRange lifetime{0.35f, 0.5f};
  engine::FloatRange speed{1, 3};
  engine::FloatRange size{0.1f, 0.2f};
  float gravity = 0;
  float direction = 90;
  float spread = 360;
  float opposite = -1;  // direction of a second system thrown the other way; none when negative
  bool pooled = true;
  // A single particle where the piece was, growing or shrinking from one size to the other as it
  // fades; no sprite, no flash.
  std::string flashSprite;
  engine::Color flashColor;
  engine::FloatRange flashSize{0, 0};
  float flashLifetime = 0;

  // The direction is a parameter so that one Burst can set up both systems of a stripe, which
  // differ in nothing else.
  void Apply(engine::ParticleSystem& system, float towards) const {
    system.sprite = sprite;
    system.colors = colors;
    system.burstCount = count;
    system.lifetime = lifetime;
    system.speed = speed;
    system.direction = towards;
    system.spread = spread;
    system.gravity = gravity;
    system.startSize = size;
    // Particles shrink to two fifths of their starting size: the default 0.1 to 0.2 ends at 0.04
    // to 0.08.
    system.endSize = {size.min * 0.4f, size.max * 0.4f};
    // Relative to the object, so the explosion's rotation turns a column stripe into a row.
    system.worldSpace = false;
  }

  void ApplyFlash(engine::ParticleSystem& system) const {
    system.sprite = flashSprite;
    system.colors = {flashColor};
    system.burstCount = 1;
    system.lifetime = {flashLifetime, flashLifetime};
    system.speed = {0, 0};
    system.spread = 0;
    system.gravity = 0;
    // Here the range means from and to, not a random spread: [0.5, 1.5] starts at exactly 0.5 and
    // ends at exactly 1.5.
    system.startSize = {flashSize.min, flashSize.min};
    system.endSize = {flashSize.max, flashSize.max};
    system.worldSpace = false;
    system.sortingOrder = -1;  // under the pieces it throws
  }
};

// Call it only once burst.lifetime is final, because the flash's own lifetime is capped by it.
// Without a sprite name flashSprite stays empty, which the factory takes as no flash.
void ReadFlash(const json& effect, Burst& burst) {
  const auto flash = effect.find("flash");
  if (flash == effect.end() || !flash->is_object()) return;
  const auto sprite = flash->find("sprite");
  const auto colors = flash->find("colors");
  if (sprite == flash->end() || !sprite->is_string()) return;
  burst.flashSprite = "sprites/" + sprite->get<std::string>();
  if (colors != flash->end() && colors->is_array() && !colors->empty() && (*colors)[0].is_string())
    burst.flashColor = engine::Color::Hex((*colors)[0].get<std::string>().c_str());
  burst.flashSize = RangeOf(*flash, "size", {1, 1});
  // Never outlive the burst's shortest particle: the effect hides, and frees itself, with those.
  burst.flashLifetime = std::min(RangeOf(*flash, "lifetime", {0.3f, 0.3f}).max, burst.lifetime.min);
}

// Stripes throw along both ways of their axis, so they get a second system turned half a circle.
engine::Engine::Factory ParticleFactory(const json& effect, bool pooled) {
  Burst burst;
  burst.pooled = pooled;
  if (const auto sprite = effect.find("sprite"); sprite != effect.end() && sprite->is_string())
    burst.sprite = "sprites/" + sprite->get<std::string>();
  if (const auto colors = effect.find("colors"); colors != effect.end() && colors->is_array())
    for (const json& color : *colors)
      if (color.is_string()) burst.colors.push_back(engine::Color::Hex(color.get<std::string>().c_str()));
  if (const auto count = effect.find("count"); count != effect.end() && count->is_number_integer())
    burst.count = count->get<int>();
  // Only the upper end counts; the lower is always 70% of it. Both 0.5 and [0.1, 0.5] give 0.35 to
  // 0.5, and a flash asking for 0.6 is then cut to 0.35.
  const engine::FloatRange life = RangeOf(effect, "lifetime", {0.5f, 0.5f});
  burst.lifetime = {life.max * 0.7f, life.max};
  burst.speed = RangeOf(effect, "speed", burst.speed);
  burst.size = RangeOf(effect, "size", burst.size);
  burst.gravity = RangeOf(effect, "gravity", {0, 0}).min;
  ReadFlash(effect, burst);
  // An unknown shape keeps the defaults and throws all round, as "burst" does. A column goes to 90
  // and 270 degrees, a row to 0 and 180; both opposites are positive, so they never collide with
  // the -1 that means none.
  std::string shape = "burst";
  if (const auto value = effect.find("shape"); value != effect.end() && value->is_string()) shape = value->get<std::string>();
  if (shape == "rise") {
    burst.spread = 50;
  } else if (shape == "stripe_column" || shape == "stripe_row") {
    burst.direction = shape == "stripe_column" ? 90 : 0;
    burst.spread = 6;
    burst.opposite = burst.direction + 180;
  }
  return [burst](engine::GameObject* parent) -> engine::GameObject* {
    engine::GameObject* object = engine::GameObject::Create("", parent);
    auto* system = object->AddComponent<engine::ParticleSystem>();
    burst.Apply(*system, burst.direction);
    // Set on the root's system only; the opposite stripe and the flash are children of the root,
    // so they are hidden along with it.
    system->deactivateWhenDone = burst.pooled;
    if (burst.opposite >= 0) burst.Apply(*engine::GameObject::Create("", object)->AddComponent<engine::ParticleSystem>(), burst.opposite);
    if (!burst.flashSprite.empty())
      burst.ApplyFlash(*engine::GameObject::Create("Flash", object)->AddComponent<engine::ParticleSystem>());
    return object;
  };
}

}  // namespace

void RegisterTemplates() {
  engine::Engine& engine = engine::Engine::Get();
  // Registered directly and before the catalogue is read, as it needs no picture; a catalogue that
  // fails does not take the cells with it.
  engine.RegisterTemplate(Configure::NodePrefab(), [](engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create("", parent);
    object->AddComponent<Node>();
    return object;
  });

  const std::string path = engine.AssetPath("sprites/catalogue.json");
  const std::shared_ptr<const std::string> text = engine::ReadFileKept(path);
  // A bot starts an engine per game: the same catalogue is read into one table of factories per
  // thread, not once a game, and every engine of the thread uses that table.
  struct Made {
    // Tells a thread's first call from a remembered failure. Without it, a missing file would
    // match the initial null text and its reason would never be recorded.
    bool valid = false;
    // Holding the text keeps its address from being reused, so equal pointers really do mean the
    // same text.
    std::shared_ptr<const std::string> text;
    std::shared_ptr<engine::Engine::TemplateTable> table;  // none when the catalogue cannot be read
    std::string fault;                                     // why not
  };
  thread_local Made made;
  // The pointers are compared first, as that is cheap; the contents matter only when the file was
  // read into a new string. Two null texts also count as the same, so a missing file is not tried
  // as a catalogue again.
  const bool same = made.valid && (made.text == text || (made.text && text && *made.text == *text));
  if (!same) {
    made = Made{true, text, nullptr, text ? "" : "it cannot be read"};
    // The same checks as every other reader of the catalogue: a size or a count out of bounds
    // refuses the file rather than reaching the renderer.
    const bool valid = text && ParseSpriteCatalogue(*text, made.fault);
    // With exceptions off, a failed parse yields a discarded value, and a refused text yields
    // null. Neither is an object, so both leave the table unset.
    const json catalogue = valid ? json::parse(*text, nullptr, false) : json();
    if (catalogue.is_object()) {
      made.table = std::make_shared<engine::Engine::TemplateTable>();
      for (const auto& [name, entry] : catalogue.items()) {
        if (!entry.is_object()) continue;
        const Kind kind = KindOf(name);
        // An effect takes precedence: an entry with both an effect and a sprite of its own gets
        // only the particles.
        if (const auto effect = entry.find("effect"); effect != entry.end() && effect->is_object()) {
          // Effects come from the pool and hide themselves when done; stripes are removed by their caller.
          made.table->Add(name, ParticleFactory(*effect, kind != Kind::STRIPE));
          continue;
        }
        const auto sprite = entry.find("sprite");
        // Entries outside Prefabs/ may be pictures for other screens, so they get no template
        // here, the booster highlight excepted.
        if (sprite == entry.end() || !sprite->is_string() || (!StartsWith(name, "Prefabs/") && kind != Kind::HIGHLIGHT))
          continue;
        Look look;
        look.sprite = "sprites/" + sprite->get<std::string>();
        look.size = SizeOf(entry, look.size);
        made.table->Add(name, MakeFactory(kind, look));
      }
    }
  }
  // Checked outside the rebuild, so a remembered failure is logged again for each engine that
  // asks.
  if (!made.table) {
    engine::LogError(path + ": cannot be read as a sprite catalogue" +
                     (made.fault.empty() ? "" : " (" + made.fault + ")") + "; the board draws nothing");
    return;
  }
  engine.UseTemplates(made.table);
}
