/*
 * Builds the shop, lives, stock and booster popups and the life and coin bars out of engine
 * objects, in code. RegisterEconomyPopups hands the builders to the engine under template names,
 * while the two bars are built by direct calls. A builder creates the popup component first, lays
 * labels and buttons out on its panel, and stores references to the parts that component needs.
 * Button handlers hold a Ref to the popup and test it before forwarding the click, and the buying
 * itself is left to the component.
 */
#include "app/EconomyViews.h"

#include <string>

#include "content/Configure.h"
#include "content/Enums.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/UI.h"
#include "progress/CoinAmountLabel.h"
#include "progress/Life.h"
#include "progress/LifePopup.h"
#include "progress/Package.h"
#include "progress/Purchase.h"
#include "progress/ShopManager.h"
#include "progress/UIBoosterPopup.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"

using namespace engine;

namespace {

constexpr const char* kCoin = "sprites/ui_coin.svg";

// A bare element without picture or text; callers add those components to the object returned.
GameObject* Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  auto* element = object->AddComponent<UIElement>();
  element->SetAnchor(anchor);
  element->size = size;
  object->localPosition = {position.x, position.y, 0};
  return object;
}

// A null `shadow` leaves the Text's own shadow colour as it was.
Text* Label(GameObject* object, float fontSize, const char* color, const char* shadow) {
  auto* text = object->AddComponent<Text>();
  text->fontSize = fontSize;
  text->color = Color::Hex(color);
  if (shadow) text->shadowColor = Color::Hex(shadow);
  return text;
}

// Nothing under a button's face takes the press from it.
void FaceOnly(GameObject* button) {
  // Reaches only the children that exist at the time of the call, so it has to run after the face
  // is complete. The button's own element is skipped, as it must go on receiving the press.
  std::vector<UIElement*> elements;
  button->GetComponentsInChildren(elements, true);
  for (UIElement* element : elements)
    if (element->gameObject() != button) element->raycastTarget = false;
}

// An opener of the shop of the screen the popup is on, kept with the popup.
Ref<PopupOpener> ShopOpener(GameObject* popup, const char* shop) {
  auto* opener = GameObject::Create("Shop Opener", popup)->AddComponent<PopupOpener>();
  // A template name, not a file: one of the two shop names registered at the end of this code.
  opener->popupPrefab = shop;
  return Ref<PopupOpener>(opener);
}

// A coin and a price side by side, centred in `parent`; the label is returned.
Text* Price(GameObject* parent, const std::string& name, Vec2 min, Vec2 max, float fontSize, const char* color) {
  // `min` and `max` are the corners of the group as fractions of the parent.
  GameObject* group = PopupArea(name, parent, min, max);
  // The coin grows with the text: a font size of 40 gives a coin of 48.
  PopupPicture("Coin", group, kCoin, {0.3f, 0.5f}, {fontSize * 1.2f, fontSize * 1.2f});
  Text* label = PopupLabel("Cost", group, "0", fontSize, {0.4f, 0}, {1, 1}, color);
  label->alignment = TextAlign::LEFT;
  return label;
}

struct BoosterLook {
  BOOSTER_TYPE type;
  const char* title;
  const char* sprite;
  const char* text;
  // Decides two things: which shop the popup leads to, and which folder its template name is
  // registered under.
  bool onMap;
};

// The order matters: BuildPackagePopup matches these rows with its list of labels by index. The
// registered builders also keep references to the rows, so the table has to live as long as the
// program.
const BoosterLook kBoosters[] = {
    {BOOSTER_TYPE::SINGLE_BREAKER, "Single Booster", "sprites/ui_booster_single.svg", "Breaks any one piece", false},
    {BOOSTER_TYPE::COLUMN_BREAKER, "Column Booster", "sprites/ui_booster_column.svg", "Clears a whole column", false},
    {BOOSTER_TYPE::ROW_BREAKER, "Row Booster", "sprites/ui_booster_row.svg", "Clears a whole row", false},
    {BOOSTER_TYPE::RAINBOW_BREAKER, "Rainbow Booster", "sprites/ui_booster_rainbow.svg", "Clears every cookie of a colour",
     false},
    {BOOSTER_TYPE::OVEN_BREAKER, "Oven Booster", "sprites/ui_booster_oven.svg", "Swaps any two pieces", false},
    {BOOSTER_TYPE::BEGIN_FIVE_MOVES, "Five More Moves", "sprites/ui_booster_five_moves.svg", "Start with five extra moves",
     true},
    {BOOSTER_TYPE::BEGIN_RAINBOW_BREAKER, "Rainbow Start", "sprites/ui_booster_begin_rainbow.svg",
     "Start with a rainbow on the board", true},
    {BOOSTER_TYPE::BEGIN_BOMB_BREAKER, "Bomb Start", "sprites/ui_booster_begin_bomb.svg",
     "Start with a bomb on the board", true},
};

// Serves every booster; only the table row differs. The type is stored in the component, so that
// its purchase code knows what is being bought.
GameObject* BuildBoosterPopup(GameObject* parent, const BoosterLook& look) {
  auto* popup = CreatePopup<UIBoosterPopup>(parent, {620, 640});
  popup->booster = look.type;
  popup->shopPopup = ShopOpener(popup->gameObject(), look.onMap ? kShopPopupMap : kShopPopupPlay);
  GameObject* panel = popup->panel.Get();
  PopupTitle(panel, look.title, 54);
  PopupPicture("Booster", panel, look.sprite, {0.5f, 0.63f}, {170, 170});
  PopupLabel("Description", panel, look.text, 32, {0.06f, 0.39f}, {0.94f, 0.48f});
  // Handlers stay with the buttons and may run later, so they carry this reference and do nothing
  // once it no longer holds.
  const Ref<UIBoosterPopup> self(popup);
  // Package numbers start at 1 and are passed on as such: 1 is the green button on the left, 2 the
  // blue one on the right.
  for (int package = 1; package <= 2; ++package) {
    const std::string name = "Buy Package " + std::to_string(package);
    AnimatedButton* button =
        PopupButton(name, panel, "", {package == 1 ? 0.28f : 0.72f, 0.19f}, {250, 160}, package == 1 ? "green" : "blue");
    GameObject* face = button->gameObject();
    // Read once, while the popup is being built. Without a Configure instance the label shows "x0"
    // instead of dereferencing null.
    const int amount = Configure::instance ? (package == 1 ? Configure::instance->package1Amount
                                                           : Configure::instance->package2Amount)
                                           : 0;
    Text* count = PopupLabel("Amount", face, "x" + std::to_string(amount), 52, {0.05f, 0.48f}, {0.95f, 0.95f}, "#ffffff");
    count->shadowColor = Color::Hex("#4a230c");
    Text* cost = Price(face, "Price", {0.1f, 0.08f}, {0.9f, 0.5f}, 40, "#ffffff");
    cost->shadowColor = Color::Hex("#4a230c");
    (package == 1 ? popup->cost1 : popup->cost2) = Ref<Text>(cost);
    // Comes after both labels and the coin are in place, or those added later would still take
    // presses from the button.
    FaceOnly(face);
    // `package` is captured by value, so each button keeps its own number after the loop has moved
    // on.
    button->onClick.push_back([self, package] {
      if (!self) return;
      self->ButtonClickAudio();
      self->BuyButtonClick(package);
    });
  }
  // Unlike the other popups here, closing this one also runs a callback that resumes the board.
  PopupCloseButton(panel, *popup, [self] {
    if (self) self->ResumeBoard();
  });
  return popup->gameObject();
}

// One builder for both shop templates, the one used during play and the one on the map.
GameObject* BuildShopPopup(GameObject* parent) {
  auto* shop = CreatePopup<ShopManager>(parent, {640, 680});
  GameObject* panel = shop->panel.Get();
  PopupTitle(panel, "Shop");
  GameObject* balance = PopupArea("Balance", panel, {0.3f, 0.7f}, {0.7f, 0.8f});
  PopupPicture("Coin", balance, kCoin, {0.18f, 0.5f}, {54, 54});
  Text* coins = PopupLabel("Coin Amount", balance, "0", 44, {0.34f, 0}, {1, 1});
  coins->alignment = TextAlign::LEFT;
  // The component sits on the label's own object and is given that label as its text; the "0"
  // above is only a starting value.
  coins->gameObject()->AddComponent<CoinAmountLabel>()->text = Ref<Text>(coins);

  const Ref<ShopManager> self(shop);
  const std::vector<CoinPackage>& packages = Purchase::Packages();
  for (std::size_t k = 0; k < packages.size(); ++k) {
    // Rows are 0.1 of the panel tall and 0.115 apart, centred at 0.6, 0.485, 0.37 and 0.255. A
    // fifth would land at 0.14, on top of the video button at 0.13, so a longer package list needs
    // a new layout.
    const float y = 0.6f - 0.115f * static_cast<float>(k);
    GameObject* row = PopupArea("Package " + std::to_string(k + 1), panel, {0.07f, y - 0.05f}, {0.93f, y + 0.05f});
    PopupPicture("Coin", row, kCoin, {0.07f, 0.5f}, {56, 56});
    Text* amount = PopupLabel("Coins", row, std::to_string(packages[k].coins) + " coins", 38, {0.15f, 0}, {0.62f, 1});
    amount->alignment = TextAlign::LEFT;
    AnimatedButton* buy = PopupButton("Buy Coins " + std::to_string(k + 1), row, packages[k].price, {0.82f, 0.5f},
                                      {190, 74}, "green");
    // Zero-based, as an index into the packages, while the object names count from 1: "Buy Coins
    // 1" passes 0.
    const int index = static_cast<int>(k);
    buy->onClick.push_back([self, index] {
      if (!self) return;
      ButtonClickSound();
      self->BuyPackageButtonClick(index);
    });
  }
  // The +100 is fixed text and is not read from Configure.
  AnimatedButton* watch = PopupButton("Watch Video Button", panel, "Watch a video  +100", {0.5f, 0.13f}, {500, 84}, "blue");
  shop->watch = Ref<AnimatedButton>(watch);
  watch->onClick.push_back([self] {
    if (!self) return;
    ButtonClickSound();
    self->WatchVideoForCoinButtonClick();
  });
  PopupCloseButton(panel, *shop);
  return shop->gameObject();
}

// The texts start empty or as "0" and are handed to LifePopup through its fields; no life count is
// read while building.
GameObject* BuildLifePopup(GameObject* parent) {
  auto* popup = CreatePopup<LifePopup>(parent, {600, 620});
  popup->shopPopup = ShopOpener(popup->gameObject(), kShopPopupMap);
  GameObject* panel = popup->panel.Get();
  PopupTitle(panel, "Lives");
  Image* heart = PopupPicture("Heart", panel, "sprites/ui_life.svg", {0.5f, 0.64f}, {170, 153});
  // A child of the heart filling its whole area, so the number stays centred on the picture if the
  // heart is moved.
  Text* count = PopupLabel("Life Count", heart->gameObject(), "", 60, {0, 0}, {1, 1}, "#ffffff");
  count->shadowColor = Color::Hex("#6e0f24");
  popup->lifeCount = Ref<Text>(count);
  popup->lifeRemain = Ref<Text>(PopupLabel("Life Remain", panel, "", 40, {0.1f, 0.4f}, {0.9f, 0.49f}));
  popup->nextLife = Ref<Text>(PopupLabel("Next Life", panel, "", 30, {0.1f, 0.33f}, {0.9f, 0.4f}, "#9a5a2e"));
  Text* cost = Price(panel, "Refill Price", {0.3f, 0.23f}, {0.7f, 0.32f}, 40, "#7a3f1d");
  popup->recoveryCost = Ref<Text>(cost);
  AnimatedButton* refill = PopupButton("Refill Button", panel, "Refill all", {0.5f, 0.12f}, {330, 100}, "green");
  popup->recoveryButton = Ref<GameObject>(refill->gameObject());
  const Ref<LifePopup> self(popup);
  refill->onClick.push_back([self] {
    if (!self) return;
    self->ButtonClickAudio();
    self->RecoveryButtonClick();
  });
  PopupCloseButton(panel, *popup);
  return popup->gameObject();
}

GameObject* BuildPackagePopup(GameObject* parent) {
  auto* popup = CreatePopup<Package>(parent, {640, 660});
  GameObject* panel = popup->panel.Get();
  PopupTitle(panel, "Your Boosters", 56);
  // Pointers to the popup's fields, in the same order as the rows of kBoosters. Adding or moving a
  // booster means changing both lists and the 8 in the loop, or a stock would appear under the
  // wrong picture.
  Ref<Text>* labels[] = {&popup->singleBreaker, &popup->colBreaker,     &popup->rowBreaker,   &popup->rainbowBreaker,
                         &popup->ovenBreaker,   &popup->beginFiveMoves, &popup->beginRainbow, &popup->beginBombBreaker};
  for (int k = 0; k < 8; ++k) {
    const float x = k % 2 == 0 ? 0.27f : 0.73f;
    // The integer division gives two cells to a row: k = 5 is in the right column of the third
    // row, at y = 0.68 - 0.32 = 0.36.
    const float y = 0.68f - 0.16f * static_cast<float>(k / 2);
    GameObject* cell = PopupArea(std::string(kBoosters[k].title) + " Stock", panel, {x - 0.2f, y - 0.07f}, {x + 0.2f, y + 0.07f});
    PopupPicture("Booster", cell, kBoosters[k].sprite, {0.25f, 0.5f}, {86, 86});
    Text* stock = PopupLabel("Stock", cell, "x0", 44, {0.5f, 0}, {1, 1});
    stock->alignment = TextAlign::LEFT;
    *labels[k] = Ref<Text>(stock);
  }
  PopupCloseButton(panel, *popup);
  return popup->gameObject();
}

// A pill of the top bar with its icon over the left end, as the map's other counters.
GameObject* Pill(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, const char* icon,
                 GameObject** iconOut) {
  // The frame is the parent and the icon its child, so the whole pill moves as one.
  GameObject* pill = Element(name, parent, anchor, position, {200, 64});
  pill->AddComponent<Image>()->sprite = "sprites/ui_progress_frame.svg";
  GameObject* picture = Element(name + " Icon", pill, {0, 0.5f}, {10, 2}, {78, 78});
  auto* image = picture->AddComponent<Image>();
  image->sprite = icon;
  image->preserveAspect = true;
  // Lets a caller hang more on the icon, as the life bar does with its count; null when that is
  // not needed.
  if (iconOut) *iconOut = picture;
  return pill;
}

// With the lives full the pill says so ("5/5"): the heart's own count would only say it twice.
// While a life is on its way the heart holds the count and the pill the time to the next.
class HeartCount : public Component {
 public:
  Ref<GameObject> count;

  void LateUpdate() override {
    const Configure* tuning = Configure::instance;
    // Without a count or a Configure instance the heart is left as it is.
    if (!count || !tuning) return;
    // With a maximum of 5, a life count of 4 shows the number; 5 or more hides it.
    const bool shown = tuning->life < tuning->maxLife;
    // Switches only when the state really changes, not on each call.
    if (count->activeSelf() != shown) count->SetActive(shown);
  }
};

}  // namespace

GameObject* BuildLifeBar(GameObject* parent, Vec2 anchor, Vec2 position) {
  // Filled in by Pill, and used as the parent of the count so that the number lies over the heart.
  GameObject* heart = nullptr;
  GameObject* bar = Pill("LifeBar", parent, anchor, position, "sprites/ui_life.svg", &heart);
  // No click handler is attached here; the bar is returned, so the caller can add one.
  bar->AddComponent<AnimatedButton>();
  Text* lifeText = Label(Element("Life Text", heart, {0.5f, 0.5f}, {0, 3}, {70, 60}), 34, "#ffffff", "#6e0f24");
  Text* timerText = Label(Element("Timer Text", bar, {0.5f, 0.5f}, {24, 0}, {140, 60}), 34, "#ffffff", "#4a230c");
  // Runs once the icon and both texts exist, leaving the bar itself as the only part that takes
  // the press.
  FaceOnly(bar);

  auto* life = bar->AddComponent<Life>();
  life->lifeText = Ref<Text>(lifeText);
  life->timerText = Ref<Text>(timerText);
  // Placed on the bar and not on the count, which is the object it switches off.
  bar->AddComponent<HeartCount>()->count = lifeText->gameObject();
  return bar;
}

// The same pill without a button component. Icon and text are still taken out of press handling,
// so only the pill's own element can be hit.
GameObject* BuildCoinBar(GameObject* parent, Vec2 anchor, Vec2 position) {
  GameObject* bar = Pill("Coins", parent, anchor, position, kCoin, nullptr);
  Text* amount = Label(Element("Coins Text", bar, {0.5f, 0.5f}, {24, 0}, {140, 60}), 36, "#ffffff", "#4a230c");
  amount->gameObject()->AddComponent<CoinAmountLabel>()->text = Ref<Text>(amount);
  FaceOnly(bar);
  return bar;
}

// Has to run before anything opens one of these popups by name.
void RegisterEconomyPopups() {
  Engine& engine = Engine::Get();
  engine.RegisterTemplate(kShopPopupPlay, BuildShopPopup);
  engine.RegisterTemplate(kShopPopupMap, BuildShopPopup);
  engine.RegisterTemplate(kLifePopupTemplate, BuildLifePopup);
  engine.RegisterTemplate(kPackagePopupTemplate, BuildPackagePopup);
  for (const BoosterLook& look : kBoosters) {
    // The folder follows the screen the booster belongs to, and the last part comes from
    // UIBoosterPopup, so that the code opening the popup can build the same name from the type.
    const std::string path = std::string(look.onMap ? "Prefabs/MapScene/" : "Prefabs/PlayScene/Popups/") +
                             UIBoosterPopup::TemplateName(look.type);
    // Captures a reference to the table row itself, not to a copy made for the loop, so it stays
    // valid after this function returns.
    engine.RegisterTemplate(path, [&look](GameObject* parent) { return BuildBoosterPopup(parent, look); });
  }
}
