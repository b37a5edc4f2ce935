/*
 * Builds the play screen's result popups, notices and settings popup, and ties them to the screen
 * and to button presses. Control runs in two stages: builders are first registered under path
 * strings, then the screen is given openers that carry the same strings, so the templates must be
 * registered before an opener is used. A builder creates the objects, stores those that change
 * later in the popup's fields, and leads presses back to the popup's own methods through handles
 * tested at the press. The win popups of one registration share a single lookup from cake path to
 * picture.
 */
#include "app/PlayPopups.h"

#include <memory>
#include <string>
#include <unordered_map>

#include "app/EconomyViews.h"
#include "app/SpriteCatalogue.h"
#include "audio/MusicButton.h"
#include "audio/SoundButton.h"
#include "board/Board.h"
#include "engine/Engine.h"
#include "engine/Files.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/UI.h"
#include "progress/CoinAmountLabel.h"
#include "screens/BottomRoom.h"
#include "screens/PlayScreenPort.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"
#include "screens/UILosePopup.h"
#include "screens/UISettings.h"
#include "screens/UISettingsPopup.h"
#include "screens/UIWinPopup.h"

using namespace engine;

namespace {

// Ends in a slash because PathOf only joins the two strings.
constexpr const char* kFolder = "Prefabs/PlayScene/Popups/";
constexpr const char* kWhite = "#ffffff";

// Registration and openers both take their key from here, so a popup's name has to be spelt the
// same in both places.
std::string PathOf(const char* name) { return std::string(kFolder) + name; }

// The pictures behind asset paths, read from the catalogue the first time a cake is asked for.
class CakeSprites {
 public:
  using Table = std::unordered_map<std::string, std::string>;

  // Gives an empty string both for a path the table lacks and when the catalogue could not be
  // loaded, so the caller needs no separate failure case.
  std::string operator()(const std::string& path) {
    if (!loaded_) Load();
    if (!sprites_) return {};
    const auto found = sprites_->find(path);
    return found == sprites_->end() ? std::string() : found->second;
  }

 private:
  void Load() {
    // Set before the work, so a missing or faulty catalogue is logged once by this object instead
    // of at every cake asked for.
    loaded_ = true;
    const std::string file = Engine::Get().AssetPath(kSpriteCatalogueFile);
    std::string fault;
    const std::shared_ptr<const std::string> text = engine::ReadFileKept(file, &fault);
    if (!text) {
      LogError(file + ": " + fault + "; the win popup shows no cake");
      return;
    }
    // A bot wins thousands of games on a thread: the catalogue it has not changed is read once.
    struct Kept {
      std::shared_ptr<const std::string> text;
      std::shared_ptr<const Table> sprites;
    };
    // One copy for each thread, so it needs no lock, and a later CakeSprites on the same thread
    // can take over the parsed table.
    thread_local Kept kept;
    // Compares pointers, not contents. Holding the old text in kept also keeps its address from
    // being reused, so equal pointers do mean the same text.
    if (kept.text != text) {
      const auto catalogue = ParseSpriteCatalogue(*text, fault);
      if (!catalogue) {
        LogError(file + ": " + fault + "; the win popup shows no cake");
        return;
      }
      auto sprites = std::make_shared<Table>();
      // Only paths that start with Cakes/ and name a sprite are kept: Cakes/A with sprite a.svg is
      // stored as sprites/a.svg. If a path comes twice, the later entry wins.
      for (const CatalogueEntry& entry : catalogue->entries)
        if (entry.path.rfind("Cakes/", 0) == 0 && !entry.sprite.empty()) (*sprites)[entry.path] = "sprites/" + entry.sprite;
      // Reached only after a successful parse, so text and table always belong together; a faulty
      // catalogue leaves the earlier pair as it was.
      kept = {text, std::move(sprites)};
    }
    sprites_ = kept.sprites;
  }

  // Tells that loading was tried, not that it worked; after a failure sprites_ stays null.
  bool loaded_ = false;
  std::shared_ptr<const Table> sprites_;
};

// Returns the number's text object, not the row around it, so callers can store it as the thing to
// rewrite or reach its Text component.
GameObject* CoinAmount(const std::string& name, GameObject* parent, Vec2 min, Vec2 max, float fontSize,
                       const char* color) {
  GameObject* row = PopupArea(name + " Row", parent, min, max);
  // The coin follows the lettering: a font of 42 gives a coin 50.4 units square.
  const Vec2 size{fontSize * 1.2f, fontSize * 1.2f};
  PopupPicture("Coin", row, "sprites/ui_coin.svg", {0.2f, 0.5f}, size);
  Text* amount = PopupLabel(name, row, "0", fontSize, {0.3f, 0}, {1, 1}, color);
  amount->alignment = TextAlign::LEFT;
  return amount->gameObject();
}

// A wide button with its caption on the left and its price (a coin and a number) on the right.
AnimatedButton* PricedButton(const std::string& name, GameObject* panel, const std::string& caption, Vec2 at,
                             const std::string& colour, GameObject** cost) {
  // The button's own caption is left empty because a centred one would run into the price; the
  // label below keeps to the left part instead.
  AnimatedButton* button = PopupButton(name, panel, "", at, {480, 112}, colour);
  Text* label = PopupLabel("Caption", button->gameObject(), caption, 44, {0.06f, 0.1f}, {0.64f, 0.9f}, kWhite);
  label->shadowColor = Color::Hex("#4a230c");
  *cost = CoinAmount("Cost", button->gameObject(), {0.6f, 0.12f}, {0.98f, 0.88f}, 42, kWhite);
  (*cost)->GetComponent<Text>()->shadowColor = Color::Hex("#4a230c");
  return button;
}

// T is deduced from both the popup and the handler, so the handler must be declared in the popup's
// own class: the address of an inherited method names the base class and would not compile here.
template <class T>
void Bind(AnimatedButton* button, T* popup, void (T::*handler)()) {
  const Ref<T> handle(popup);
  // The closure holds a handle, not the bare pointer, and tests it at each press, so a press that
  // finds the handle empty does nothing.
  button->onClick.push_back([handle, handler] {
    if (handle) (handle.Get()->*handler)();
  });
}

GameObject* BuildWinPopup(GameObject* parent, const std::shared_ptr<CakeSprites>& cakes) {
  auto* popup = CreatePopup<UIWinPopup>(parent, {620, 880});
  GameObject* panel = popup->panel.Get();
  popup->levelText = PopupTitle(panel, "Level")->gameObject();
  // The middle star sits higher and is larger. On the 620-wide panel the left star ends at 148.8 +
  // 70 = 218.8 and the middle one starts at 310 - 85 = 225, which leaves about 6 units between
  // them.
  const Vec2 spots[3] = {{0.24f, 0.71f}, {0.5f, 0.74f}, {0.76f, 0.71f}};
  GameObject** stars[3] = {&popup->star1, &popup->star2, &popup->star3};
  for (int k = 0; k < 3; ++k) {
    const float side = k == 1 ? 170.0f : 140.0f;
    // The grey slot shares place and size with the gold star, and only the gold one is handed to
    // the popup, so hiding it leaves the grey showing.
    PopupPicture("Star Slot " + std::to_string(k + 1), panel, "sprites/ui_star_grey.svg", spots[k], {side, side});
    *stars[k] = PopupPicture("Star " + std::to_string(k + 1), panel, "sprites/ui_star_gold.svg", spots[k], {side, side})
                    ->gameObject();
  }
  popup->cake = PopupPicture("Cake", panel, "", {0.5f, 0.47f}, {250, 250});
  popup->scoreText = PopupLabel("Score Text", panel, "Score: 0", 44, {0.08f, 0.27f}, {0.92f, 0.35f})->gameObject();
  popup->bonusText = CoinAmount("Bonus Text", panel, {0.36f, 0.19f}, {0.72f, 0.27f}, 40, "#7a3f1d");
  AnimatedButton* next = PopupButton("Continue Button", panel, "Continue", {0.5f, 0.115f}, {340, 116}, "green");
  popup->buttonText = next->gameObject()->FindChild("Caption");
  Bind(next, popup, &UIWinPopup::MapAutoPopup);
  // Captures the shared pointer by value, so the lookup lives as long as this popup may call it.
  popup->spriteOf = [cakes](const std::string& path) { return (*cakes)(path); };
  return popup->gameObject();
}

GameObject* BuildLosePopup(GameObject* parent) {
  auto* popup = CreatePopup<UILosePopup>(parent, {620, 920});
  GameObject* panel = popup->panel.Get();
  popup->titleText = PopupTitle(panel, "Out of moves")->gameObject();
  // How far the try got: the targets still needed, each in a slot of the row.
  GameObject* row = PopupArea("Targets Left", panel, {0.08f, 0.73f}, {0.92f, 0.83f});
  for (int k = 0; k < 4; ++k) {
    // Four quarters fill the row exactly: k = 2 spans 0.5 to 0.75.
    GameObject* slot = PopupArea("Target Left " + std::to_string(k + 1), row, {0.25f * k, 0}, {0.25f * (k + 1), 1});
    popup->targetsLeft[k].slot = slot;
    popup->targetsLeft[k].icon = PopupPicture("Target Icon", slot, "", {0.32f, 0.5f}, {64, 64})->gameObject();
    Text* amount = PopupLabel("Target Amount", slot, "0", 38, {0.56f, 0.05f}, {1, 0.95f});
    amount->alignment = TextAlign::LEFT;
    popup->targetsLeft[k].amount = amount->gameObject();
    // Centred at 0.72, inside the amount's span of 0.56 to 1, so tick and number take the same
    // place in the slot.
    popup->targetsLeft[k].tick = PopupPicture("Target Tick", slot, "sprites/ui_tick.svg", {0.72f, 0.5f}, {48, 48})->gameObject();
  }
  popup->lifeText = PopupLabel("Life Text", panel, "", 30, {0.06f, 0.665f}, {0.94f, 0.72f}, "#9a5a2e")->gameObject();
  popup->coinText = CoinAmount("Coin Text", panel, {0.34f, 0.595f}, {0.74f, 0.655f}, 40, "#7a3f1d");
  // Follows the balance, so coins bought in the shop over it show at once.
  popup->coinText->AddComponent<CoinAmountLabel>();
  AnimatedButton* keep = PricedButton("Keep Button", panel, "+5 moves", {0.5f, 0.52f}, "green", &popup->keepCost);
  popup->keepButton = keep->gameObject();
  Bind(keep, popup, &UILosePopup::KeepButtonClick);
  // Lies where the keep button is: that button is 112 of 920 units high around 0.52, so it spans
  // about 0.459 to 0.581, within this label's 0.455 to 0.585.
  popup->noMovesText = PopupLabel("No Moves Text", panel, "No move is left to make:\nyour life is given back", 36,
                                  {0.08f, 0.455f}, {0.92f, 0.585f}, "#7a3f1d")
                           ->gameObject();
  // Starts hidden because it would otherwise cover the keep button; the two are meant to be shown
  // in turn.
  popup->noMovesText->SetActive(false);
  Bind(PricedButton("Skip Button", panel, "Skip level", {0.5f, 0.38f}, "blue", &popup->skipCost), popup,
       &UILosePopup::SkipButtonClick);
  Bind(PopupButton("Replay Button", panel, "Replay", {0.5f, 0.245f}, {400, 104}, "blue"), popup,
       &UILosePopup::ReplayButtonClick);
  Bind(PopupButton("Exit Button", panel, "Exit", {0.5f, 0.115f}, {400, 104}, "red"), popup,
       &UILosePopup::ExitButtonClick);
  // The opener is a child of this popup, but what it opens goes under `parent`, so the shop
  // becomes a sibling of the lose popup and not a part of its panel.
  auto* shop = GameObject::Create("Shop Opener", popup->gameObject())->AddComponent<PopupOpener>();
  shop->popupPrefab = kShopPopupPlay;
  shop->parent = parent;
  popup->shopPopup = shop;
  return popup->gameObject();
}

// The object must already carry a UIElement, since the result is used without a test.
void PlaceSwitch(GameObject* object, Vec2 at) {
  auto* element = object->GetComponent<UIElement>();
  element->SetAnchor(at);
  element->size = {128, 128};
}

GameObject* BuildSettingsPopup(GameObject* parent) {
  auto* popup = CreatePopup<UISettingsPopup>(parent, {560, 680});
  GameObject* panel = popup->panel.Get();
  PopupTitle(panel, "Settings");
  PlaceSwitch(SoundButton::Create(panel)->gameObject(), {0.32f, 0.6f});
  PlaceSwitch(MusicButton::Create(panel)->gameObject(), {0.68f, 0.6f});
  Bind(PopupButton("Map Button", panel, "Map", {0.5f, 0.34f}, {360, 104}, "blue"), popup, &UISettingsPopup::GoToMap);
  Bind(PopupButton("Replay Button", panel, "Replay", {0.5f, 0.15f}, {360, 104}, "green"), popup,
       &UISettingsPopup::Replay);
  // The close button takes a callback instead of going through Bind, so the same handle test is
  // written out here.
  const Ref<UISettingsPopup> handle(popup);
  PopupCloseButton(panel, *popup, [handle] {
    if (handle) handle->CloseButtonClick();
  });
  return popup->gameObject();
}

}  // namespace

GameObject* BuildMapSettingsPopup(GameObject* parent) {
  auto* popup = CreatePopup<Popup>(parent, {560, 440});
  GameObject* panel = popup->panel.Get();
  PopupTitle(panel, "Settings");
  // On this lower panel 0.4 puts the switches 264 units below the top, close to the 272 that 0.6
  // gives on the play screen's 680-high one.
  PlaceSwitch(SoundButton::Create(panel)->gameObject(), {0.32f, 0.4f});
  PlaceSwitch(MusicButton::Create(panel)->gameObject(), {0.68f, 0.4f});
  PopupCloseButton(panel, *popup);
  return popup->gameObject();
}

namespace {

// A message on a panel that shows for a moment.
GameObject* BuildNotice(GameObject* parent, const std::string& text, Vec2 size, bool modal) {
  auto* popup = CreatePopup<Popup>(parent, size, modal);
  // Lettering is a quarter of the panel's height: 65 for a height of 260, 50 for 200.
  Text* label = PopupLabel("Message", popup->panel.Get(), text, size.y * 0.25f, {0.06f, 0.1f}, {0.94f, 0.9f}, kWhite);
  label->shadowColor = Color::Hex("#8c2d55");
  label->outlineColor = Color::Hex("#b8437a");
  // The label would otherwise catch presses meant for what lies behind a notice that is not modal.
  if (!modal) label->gameObject()->GetComponent<UIElement>()->raycastTarget = false;
  return popup->gameObject();
}

// Praise over the board that never stops play: no backdrop, and every press goes through.
GameObject* BuildPraise(GameObject* parent, const std::string& text, const char* color, const char* outline) {
  auto* popup = CreatePopup<Popup>(parent, {480, 170}, false);
  Text* label = PopupLabel("Message", popup->panel.Get(), text, 80, {0.04f, 0.08f}, {0.96f, 0.92f}, color);
  label->shadowColor = Color::Hex("#4a230c");
  label->outlineColor = Color::Hex(outline);
  label->gameObject()->GetComponent<UIElement>()->raycastTarget = false;
  return popup->gameObject();
}

// Only stores the path and the parent; no popup is built here. The canvas's child object owns the
// returned component.
PopupOpener* Opener(const char* name, GameObject* canvas) {
  auto* opener = GameObject::Create(std::string(name) + " Opener", canvas)->AddComponent<PopupOpener>();
  opener->popupPrefab = PathOf(name);
  opener->parent = canvas;
  return opener;
}

}  // namespace

void RegisterResultPopups() {
  Engine& engine = Engine::Get();
  // One lookup for all win popups built from this registration, so the catalogue is loaded at the
  // first cake and not again for each popup.
  auto cakes = std::make_shared<CakeSprites>();
  engine.RegisterTemplate(PathOf("WinPopup"), [cakes](GameObject* parent) { return BuildWinPopup(parent, cakes); });
  engine.RegisterTemplate(PathOf("LosePopup"), BuildLosePopup);
  engine.RegisterTemplate(PathOf("SettingsPopup"), BuildSettingsPopup);
  engine.RegisterTemplate(PathOf("CompletedPopup"),
                          [](GameObject* parent) { return BuildNotice(parent, "Targets done!", {600, 260}, true); });
  engine.RegisterTemplate(PathOf("NoMatchesdPopup"),
                          [](GameObject* parent) { return BuildNotice(parent, "No moves: shuffle!", {620, 260}, true); });
  engine.RegisterTemplate(PathOf("Plus5MovesPopup"),
                          [](GameObject* parent) { return BuildNotice(parent, "+5 moves", {420, 200}, false); });
  engine.RegisterTemplate(PathOf("AmazingPopup"),
                          [](GameObject* parent) { return BuildPraise(parent, "Amazing!", "#ffd23f", "#c2185b"); });
  engine.RegisterTemplate(PathOf("ExcellentPopup"),
                          [](GameObject* parent) { return BuildPraise(parent, "Excellent!", "#8ee04e", "#2e6b12"); });
  engine.RegisterTemplate(PathOf("GreatPopup"),
                          [](GameObject* parent) { return BuildPraise(parent, "Great!", "#6fd3ff", "#1d4f9c"); });
}

void BuildPlayPopups(Board& board, PlayScreenPort& screen, GameObject* canvas) {
  // Without a canvas the screen's openers stay as they were and no settings button is made.
  if (!canvas) return;
  screen.completedPopup = Opener("CompletedPopup", canvas);
  screen.winPopup = Opener("WinPopup", canvas);
  screen.losePopup = Opener("LosePopup", canvas);
  screen.noMatchesPopup = Opener("NoMatchesdPopup", canvas);
  screen.plus5MovesPopup = Opener("Plus5MovesPopup", canvas);
  screen.amazingPopup = Opener("AmazingPopup", canvas);
  screen.excellentPopup = Opener("ExcellentPopup", canvas);
  screen.greatPopup = Opener("GreatPopup", canvas);

  // In the bottom corner, clear of the header's numbers and of the booster bar in either orientation.
  GameObject* button = GameObject::Create("Settings Button", canvas);
  auto* element = button->AddComponent<UIElement>();
  element->SetAnchor({1, 0});
  element->pivot = {1, 0};
  element->size = {64, 64};
  // Anchor and pivot are both the bottom right corner, so -6 moves the button in from the right
  // edge and a room of 50 would lift it by 54. The room is read once, here, so the canvas needs
  // its BottomRoom beforehand, as BuildPlayScreen arranges.
  button->localPosition = {-6, 4 + BottomRoom::Under(*canvas), 0};
  auto* image = button->AddComponent<Image>();
  image->sprite = "sprites/ui_settings.svg";
  image->preserveAspect = true;
  auto* settings = button->AddComponent<UISettings>();
  settings->board = &board;
  // This opener belongs to the button's component and not to the screen, because the press on the
  // button is what uses it.
  settings->settingsPopup = Opener("SettingsPopup", canvas);
  const Ref<UISettings> handle(settings);
  button->AddComponent<AnimatedButton>()->onClick.push_back([handle] {
    if (handle) handle->SettingsClick();
  });
}
