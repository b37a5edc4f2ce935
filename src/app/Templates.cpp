#include "app/Templates.h"

#include <string>

#include <nlohmann/json.hpp>

#include "board/Cage.h"
#include "board/Node.h"
#include "board/Tile.h"
#include "board/Waffle.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"

namespace {

using nlohmann::json;

struct Look {
  std::string sprite;  // asset path; empty draws nothing
  engine::Vec2 size{0.95f, 0.95f};
  engine::Color color;
};

enum class Kind { PIECE, TILE, WAFFLE, CAGE, BOX, BORDER, MASK, STAR, STRIPE, ICON };

[[nodiscard]] bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

[[nodiscard]] Kind KindOf(const std::string& path) {
  if (StartsWith(path, "Prefabs/Cookies/")) return Kind::PIECE;
  if (StartsWith(path, "Prefabs/PlayScene/TileLayer/Top/") || StartsWith(path, "Prefabs/PlayScene/TileLayer/Bottom/") ||
      StartsWith(path, "Prefabs/PlayScene/TileLayer/Left/") || StartsWith(path, "Prefabs/PlayScene/TileLayer/Right/"))
    return Kind::BORDER;
  if (StartsWith(path, "Prefabs/PlayScene/TileLayer/")) return Kind::TILE;
  if (path == Configure::Mask()) return Kind::MASK;
  if (path == Configure::StarGold()) return Kind::STAR;
  if (StartsWith(path, "StripeAnim/")) return Kind::STRIPE;
  if (StartsWith(path, "Prefabs/Items/waffle_")) return Kind::WAFFLE;
  if (path == Configure::Cage1()) return Kind::CAGE;
  if (path == Configure::CollectibleBox()) return Kind::BOX;
  for (const char* piece : {"Prefabs/Items/marshmallow", "Prefabs/Items/gingerbread_", "Prefabs/Items/chocolate_",
                            "Prefabs/Items/rock_candy_", "Prefabs/Items/collectible_"})
    if (StartsWith(path, piece) && path.find("generic") == std::string::npos) return Kind::PIECE;
  return Kind::ICON;
}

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
  return [kind, look](engine::GameObject* parent) -> engine::GameObject* {
    engine::GameObject* object = engine::GameObject::Create("", parent);
    switch (kind) {
      case Kind::PIECE: {
        engine::SpriteRenderer* sprite = AddSprite(*object, look, "Item", 3);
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
        AddSprite(*object, look, "Item", 10);
        object->AddComponent<Cage>();
        break;
      case Kind::BOX: AddSprite(*object, look, "Default", 1); break;
      case Kind::MASK: break;  // pieces are clipped to the grid instead
      case Kind::STAR: AddSprite(*object, look, "On Top UI", 0); break;
      case Kind::STRIPE: AddSprite(*object, look, "Effect", 0); break;
      case Kind::ICON: AddSprite(*object, look, "Default", 0); break;
    }
    return object;
  };
}

[[nodiscard]] engine::Vec2 SizeOf(const json& entry, engine::Vec2 fallback) {
  const auto size = entry.find("size");
  if (size == entry.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() ||
      !(*size)[1].is_number())
    return fallback;
  return {(*size)[0].get<float>(), (*size)[1].get<float>()};
}

// A stripe is one long beam of the effect's particle picture, tinted with its middle colour.
[[nodiscard]] Look StripeLook(const json& effect) {
  Look look;
  const auto sprite = effect.find("sprite");
  if (sprite != effect.end() && sprite->is_string()) look.sprite = "sprites/" + sprite->get<std::string>();
  float width = 0.4f;
  const auto size = effect.find("size");
  if (size != effect.end() && size->is_array() && size->size() == 2 && (*size)[1].is_number())
    width = (*size)[1].get<float>();
  look.size = {width, 24};
  const auto colors = effect.find("colors");
  if (colors != effect.end() && colors->is_array() && colors->size() >= 2 && (*colors)[1].is_string())
    look.color = engine::Color::Hex((*colors)[1].get<std::string>().c_str());
  look.color.a = 0.85f;
  return look;
}

}  // namespace

void RegisterTemplates() {
  engine::Engine& engine = engine::Engine::Get();
  engine.RegisterTemplate(Configure::NodePrefab(), [](engine::GameObject* parent) {
    engine::GameObject* object = engine::GameObject::Create("", parent);
    object->AddComponent<Node>();
    return object;
  });

  const std::string path = engine.AssetPath("sprites/catalogue.json");
  const std::optional<std::string> text = engine::ReadFile(path);
  const json catalogue = text ? json::parse(*text, nullptr, false) : json();
  if (!catalogue.is_object()) {
    engine::LogError(path + ": cannot be read as a sprite catalogue; the board draws nothing");
    return;
  }
  for (const auto& [name, entry] : catalogue.items()) {
    if (!entry.is_object()) continue;
    const Kind kind = KindOf(name);
    if (kind == Kind::STRIPE) {
      const auto effect = entry.find("effect");
      if (effect != entry.end() && effect->is_object()) engine.RegisterTemplate(name, MakeFactory(kind, StripeLook(*effect)));
      continue;
    }
    const auto sprite = entry.find("sprite");
    if (sprite == entry.end() || !sprite->is_string() || !StartsWith(name, "Prefabs/")) continue;
    Look look;
    look.sprite = "sprites/" + sprite->get<std::string>();
    look.size = SizeOf(entry, look.size);
    engine.RegisterTemplate(name, MakeFactory(kind, look));
  }
}
