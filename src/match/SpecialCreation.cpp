#include <string>

#include "board/Board.h"
#include "content/Configure.h"
#include "content/Item.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Tween.h"

// Runs of four, five and crossings leave no special behind.
void Board::SetColRowBreakerCombine(const Run&) {}
void Board::SetRainbowCombine(const Run&) {}
void Board::SetBombBreakerOrXBreakerCombine(const std::vector<Run>&) {}
void Item::SetSwapNextType(int, int) {}
void Item::SetRandomNextType() {}

namespace {

constexpr const char* kColourNames[6] = {"blue", "green", "orange", "purple", "red", "yellow"};

// The template of colour `color`'s piece whose name ends in `suffix`; empty outside 1..6.
[[nodiscard]] std::string CookieTemplate(int color, const char* suffix) {
  if (color < 1 || color > 6) return {};
  return std::string("Prefabs/Cookies/") + kColourNames[color - 1] + suffix;
}

// The piece becomes `to` where it stands and shows the picture of `templatePath`.
void Reskin(Item& item, ITEM_TYPE to, const std::string& templatePath) {
  item.type = to;
  if (!item.spriteRenderer || templatePath.empty()) return;
  engine::GameObject* model = engine::Instantiate(templatePath);
  if (!model) return;
  if (const auto* look = model->GetComponent<engine::SpriteRenderer>()) item.spriteRenderer->sprite = look->sprite;
  engine::DestroyImmediate(model);
}

}  // namespace

void Item::ChangeSpriteAndType(int itemColor) {
  if (itemColor < 1 || itemColor > 6) return;
  Reskin(*this, CookieOfColor(itemColor), CookieTemplate(itemColor, ""));
}

void Item::ChangeToRainbow() {
  Reskin(*this, ITEM_TYPE::COOKIE_RAINBOW, Configure::CookieRainbow());
  color = 0;
}

void Item::ChangeToBombBreaker() {
  if (IsCookie()) Reskin(*this, GetBombBreaker(type), CookieTemplate(color, "_bomb_breaker"));
}

void Item::ChangeToXBreaker() {
  if (IsCookie()) Reskin(*this, GetXBreaker(type), CookieTemplate(color, "_x_breaker"));
}

void Item::ChangeToColRowBreaker() {
  if (!IsCookie()) return;
  if (engine::Engine::Get().random().Range(0, 2) == 1)
    Reskin(*this, GetRowBreaker(type), CookieTemplate(color, "_row_breaker"));
  else
    Reskin(*this, GetColumnBreaker(type), CookieTemplate(color, "_column_breaker"));
}

void Item::ChangeToBig() {
  if (changing) return;
  changing = true;
  if (spriteRenderer) spriteRenderer->sortingLayerName = "Effect";
  engine::Tweens::ScaleTo(gameObject(), engine::Vec3(2.5f, 2.5f, 0),
                          {.time = Configure::instance->changingTime,
                           .ease = engine::Ease::LINEAR,
                           .onComplete = [this] { CompleteChangeToBig(); }});
}

void Item::CompleteChangeToBig() {
  Destroy(false);
  board->FindMatches();
}
