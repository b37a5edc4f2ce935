/*
 * Builds the level map screen and the level popup from code, and registers their builders with the
 * engine. BuildMapScreen makes the scrolled path of level buttons, the top bar and the corner
 * buttons, then hands their objects to one MapScene component, which the buttons call into. Popups
 * are reached through PopupOpener components that hold a template path, so a template has to be
 * registered under the same path. Element, Filling, Label and Clickable are the small parts the
 * builders are put together from.
 */
#include "app/MapScreen.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/EconomyViews.h"
#include "app/PlayPopups.h"
#include "screens/LoadingOverlays.h"
#include "app/PlayScreen.h"
#include "app/ProgressNoticeView.h"
#include "app/SoundAssets.h"
#include "app/SpriteCatalogue.h"
#include "app/TitleScreen.h"
#include "app/TutorialOverlays.h"
#include "audio/BackgroundMusic.h"
#include "content/Configure.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Services.h"
#include "engine/UI.h"
#include "progress/CoinAmountLabel.h"
#include "progress/InitialPlayerPrefs.h"
#include "screens/Help.h"
#include "screens/MapScene.h"
#include "screens/Popup.h"
#include "screens/PopupLayout.h"
#include "screens/PopupOpener.h"
#include "screens/UILevel.h"
#include "screens/UILevelPopup.h"
#include "screens/UIScrollContent.h"
#include "screens/UIScrollCulling.h"

using namespace engine;

namespace {

constexpr const char* kLevelPopup = "Prefabs/MapScene/LevelPopup";
constexpr const char* kLifePopup = "Prefabs/MapScene/LifePopup";
constexpr const char* kPackagePopup = "Prefabs/MapScene/PackagePopup";

// The background strips, in reference units; each holds this many level buttons on its path.
constexpr float kStripWidth = 720;
constexpr float kStripHeight = 1280;
// Strips beyond the fourth begin again with the first picture.
constexpr int kStripKinds = 4;
constexpr float kButtonSide = 118;

// The top bar: a band across the window's top, its counters and the settings gear in a row that
// narrows to fit a narrow window. Reference units.
constexpr float kBarHeight = 110;
constexpr float kCounterWidth = 190;
constexpr float kIconOverhang = 29;  // a counter's icon reaches this far left of its pill
constexpr float kBarGap = 16;
constexpr float kBarMargin = 12;
constexpr float kGearSide = 76;
constexpr const char* kSettingsPopup = "Prefabs/MapScene/SettingsPopupMap";

// Lays the bar's row out for the window's width whenever that changes, so no counter is ever cut
// at an edge.
class TopBarLayout : public Component {
 public:
  // The parent of the items; it alone is scaled, so the bar's background keeps its full width.
  Ref<GameObject> row;
  std::vector<Ref<GameObject>> items;  // left to right

  // Lays the row out at once, without waiting for the first late update.
  void Start() override { LateUpdate(); }
  void LateUpdate() override {
    const auto* element = gameObject()->GetComponent<UIElement>();
    if (!element || !row) return;
    const float width = element->RectSize().x;
    // The work below runs only when the width differs from the last one; an item resized later
    // does not move its neighbours until the window changes.
    if (width == laidOutFor_) return;
    laidOutFor_ = width;
    std::vector<float> widths;
    // Starts one gap below zero because n items have n - 1 gaps between them: widths of 219, 219
    // and 76 add up to 546 with two gaps of 16.
    float natural = -kBarGap;
    for (const Ref<GameObject>& item : items) {
      const auto* box = item ? item->GetComponent<UIElement>() : nullptr;
      // Whatever is wider than the gear is taken for a counter and given room for its icon. A new
      // plain item wider than 76 would get the overhang as well.
      const bool counter = box && box->size.x > kGearSide;
      widths.push_back(box ? box->size.x + (counter ? kIconOverhang : 0) : 0);
      natural += widths.back() + kBarGap;
    }
    // The row only ever shrinks. A natural width of 800 in a bar 624 wide leaves 600 between the
    // margins, so the scale is 0.75; a wide bar stops at 1.
    const float scale = std::min(1.0f, (width - 2 * kBarMargin) / natural);
    row->localScale = {scale, scale, 1};
    // Positions are in the row's own units, before its scale, and run from the left edge of a row
    // centred on 0.
    float x = -natural / 2;
    for (std::size_t k = 0; k < items.size(); ++k) {
      if (!items[k]) continue;
      const auto* box = items[k]->GetComponent<UIElement>();
      // The pill's centre, right of its icon's overhang.
      items[k]->localPosition = {x + widths[k] - box->size.x / 2, 0, 0};
      x += widths[k] + kBarGap;
    }
  }

 private:
  // No real width is negative, so the first pass always lays the row out.
  float laidOutFor_ = -1;
};

// The art's data does not change while the game runs: read once by each engine, which may run on
// other art than the one before it.
struct MapCatalogue : engine::Component {
  bool read = false;
  std::optional<SpriteCatalogue> catalogue;
};

// Gives the sprite catalogue, or null when it could not be read. The pointer leads into the
// engine's own MapCatalogue, so it should not be kept beyond that engine.
const SpriteCatalogue* Catalogue() {
  MapCatalogue& held = engine::Service<MapCatalogue>();
  if (!held.read) {
    // Set before the load, so a failed read is logged once and not tried again at each lookup.
    held.read = true;
    std::string fault;
    held.catalogue = LoadSpriteCatalogue(Engine::Get().AssetPath(kSpriteCatalogueFile), fault);
    if (!held.catalogue) LogError(fault);
  }
  return held.catalogue ? &*held.catalogue : nullptr;
}

// Turns a catalogue path into a sprite file path. The result is empty when there is no catalogue,
// no such entry or no sprite in the entry, so callers need no separate check for the catalogue.
std::string SpriteForPath(const std::string& path) {
  const SpriteCatalogue* catalogue = Catalogue();
  const CatalogueEntry* entry = catalogue ? catalogue->Find(path) : nullptr;
  return entry && !entry->sprite.empty() ? "sprites/" + entry->sprite : std::string();
}

// Where the buttons sit on a strip, bottom first, in reference units from the strip's bottom
// centre. Without the art's spots, a plain zigzag.
std::vector<Vec2> StripSpots() {
  // Never returned empty: BuildContent divides by the number of spots and reads the first one.
  std::vector<Vec2> spots;
  const SpriteCatalogue* catalogue = Catalogue();
  // The art measures from the top left corner with y downwards, the map from the bottom centre
  // with y upwards. A spot at (490, 320) becomes (130, 960).
  if (const CatalogueEntry* entry = catalogue ? catalogue->Find("UI/Map/Background1") : nullptr)
    for (Vec2 spot : entry->spots) spots.push_back({spot.x - kStripWidth / 2, kStripHeight - spot.y});
  if (spots.empty())
    for (int k = 0; k < 8; ++k)
      spots.push_back({k % 2 ? 130.0f : -130.0f, kStripHeight * (static_cast<float>(k) + 0.5f) / 8});
  return spots;
}

// Makes a child held at one point of its parent; `position` is the offset from that anchor, with y
// upwards, so things hung from a top edge take a negative y.
GameObject* Element(const std::string& name, GameObject* parent, Vec2 anchor, Vec3 position, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  auto* element = object->AddComponent<UIElement>();
  element->SetAnchor(anchor);
  element->size = size;
  object->localPosition = position;
  return object;
}

// Makes a child that stretches over its whole parent. The size of such an element is added to the
// parent's, which is how the scroll view gets shorter below.
GameObject* Filling(const std::string& name, GameObject* parent) {
  GameObject* object = GameObject::Create(name, parent);
  object->AddComponent<UIElement>()->Stretch();
  return object;
}

// Adds a text to the object. A null `outline` leaves outline and shadow as they are by default;
// otherwise both take that one colour.
Text* Label(GameObject* object, const std::string& value, float fontSize, const char* color, const char* outline) {
  auto* text = object->AddComponent<Text>();
  text->text = value;
  text->fontSize = fontSize;
  text->color = Color::Hex(color);
  if (outline) {
    text->outlineColor = Color::Hex(outline);
    text->shadowColor = Color::Hex(outline);
  }
  return text;
}

AnimatedButton* Clickable(GameObject* object, std::function<void()> onClick) {
  auto* button = object->AddComponent<AnimatedButton>();
  // onClick is a list, so a later caller can add another action to the same button without losing
  // this one.
  button->onClick.push_back(std::move(onClick));
  return button;
}

// Builds one button and gives its UILevel the sprites and child objects it works with. The builder
// makes no choice between opened, playing or locked; it only sets a starting look, with the lock
// and the "Soon" sign hidden.
GameObject* BuildLevelButton(GameObject* levels, int level, Vec2 at, const Ref<PopupOpener>& popup) {
  GameObject* object = Element("Level " + std::to_string(level), levels, {0.5f, 0}, {at.x, at.y, 0},
                               {kButtonSide, kButtonSide});
  AddPicture(object, "sprites/ui_level_locked.svg");
  auto* button = object->AddComponent<UILevel>();
  // The same object serves as the picture and as the thing that is tapped.
  button->background = object;
  button->button = object;
  button->levelPopup = popup;
  button->openedBackgroundSprite = "sprites/ui_level_opened.svg";
  button->currentBackgroundSprite = "sprites/ui_level_locked.svg";
  button->playingBackgroundSprite = "sprites/ui_level_current.svg";
  button->comingSoonBackgroundSprite = "sprites/ui_level_locked.svg";
  button->starGoldSprite = "sprites/ui_star_gold.svg";
  button->starGreySprite = "sprites/ui_star_grey.svg";
  // The bare pointer is to a component of the object that also owns this callback.
  Clickable(object, [button] { button->LevelClick(); });

  GameObject* number = Element("Number", object, {0.5f, 0.5f}, {0, 4, 0}, {100, 70});
  Label(number, std::to_string(level), 46, "#ffffff", "#7a3f1d");
  button->number = number;

  // Three stars on an arc under the button, the middle one lower.
  GameObject* stars[3];
  for (int k = 0; k < 3; ++k) {
    const float x = static_cast<float>(k - 1) * 38;
    stars[k] = Element("Star " + std::to_string(k + 1), object, {0.5f, 0}, {x, k == 1 ? -6.0f : 2.0f, 0}, {40, 40});
    AddPicture(stars[k], button->starGreySprite);
  }
  button->star1 = stars[0];
  button->star2 = stars[1];
  button->star3 = stars[2];

  GameObject* lock = Element("Lock", object, {0.5f, 0.5f}, {0, 0, 0}, {60, 60});
  AddPicture(lock, "sprites/ui_lock.svg");
  lock->SetActive(false);
  button->lockedBackgroundSprite = lock;

  GameObject* soon = Element("Coming Soon", object, {0.5f, 0.5f}, {0, 0, 0}, {kButtonSide, 60});
  Label(soon, "Soon", 30, "#ffffff", "#6b6f7a");
  soon->SetActive(false);
  button->comingSoonSign = soon;
  return object;
}

// The map's scrolled content: strips from the bottom up, the level buttons on their path and the
// marker that finds the current one.
GameObject* BuildContent(GameObject* viewport, const Ref<PopupOpener>& popup) {
  // At least one level is built even if the configuration gives none.
  const int maxLevel = std::max(1, Configure::instance->maxLevel);
  const std::vector<Vec2> spots = StripSpots();
  const int perStrip = static_cast<int>(spots.size());
  // Spot 0 of the first strip is the start of the path, where no level is.
  const int strips = (maxLevel + perStrip) / perStrip;

  GameObject* content = GameObject::Create("Content", viewport);
  auto* element = content->AddComponent<UIElement>();
  element->SetAnchor({0.5f, 0});
  // With anchor and pivot both at the bottom, the content grows upwards as strips are added, and
  // the first level stays at the foot.
  element->pivot = {0.5f, 0};
  element->size = {kStripWidth, kStripHeight * static_cast<float>(strips)};
  auto* sizing = content->AddComponent<UIScrollContent>();
  // A long path draws only the stretch in view: a frame costs the same for 10 levels or 1000.
  auto* culling = content->AddComponent<UIScrollCulling>();
  for (int s = 0; s < strips; ++s) {
    GameObject* strip = Element("Background " + std::to_string(s + 1), content, {0.5f, 0},
                                {0, kStripHeight * (static_cast<float>(s) + 0.5f), 0}, {kStripWidth, kStripHeight});
    AddPicture(strip, "sprites/ui_map_" + std::to_string(s % kStripKinds + 1) + ".svg", false);
    sizing->images.emplace_back(strip);
    culling->Track(strip, kStripHeight / 2);
  }

  GameObject* levels = Filling("Levels", content);
  // The first child stands for no level, so that a button's place among them is its level.
  Element("Start", levels, {0.5f, 0}, {spots[0].x, spots[0].y, 0}, {0, 0});
  for (int level = 1; level <= maxLevel; ++level) {
    // The remainder picks the spot and the quotient the strip: with 8 spots, level 9 sits on spot
    // 1 of the second strip, 1280 units above level 1.
    const Vec2 spot = spots[level % perStrip];
    culling->Track(
        BuildLevelButton(levels, level, {spot.x, spot.y + kStripHeight * static_cast<float>(level / perStrip)}, popup),
        kButtonSide / 2);
  }

  GameObject* person = Element("Person", content, {0.5f, 0}, {0, 0, 0}, {84, 109});
  AddPicture(person, "sprites/ui_map_marker.svg");
  return content;
}

// A pill of the top bar: an icon at its left end and a label.
GameObject* Counter(const std::string& name, GameObject* bar, float x, const std::string& icon) {
  // Returns the label and not the pill, because callers write the text; whoever needs the pill
  // takes the label's parent.
  GameObject* pill = Element(name, bar, {0.5f, 0.5f}, {x, 0, 0}, {kCounterWidth, 64});
  AddPicture(pill, "sprites/ui_progress_frame.svg", false);
  AddPicture(Element(name + " Icon", pill, {0, 0.5f}, {10, 2, 0}, {78, 78}), icon);
  GameObject* label = Element(name + " Text", pill, {0.5f, 0.5f}, {22, 0, 0}, {130, 60});
  Label(label, "0", 36, "#ffffff", "#4a230c");
  return label;
}

Ref<PopupOpener> Opener(const std::string& name, GameObject* canvas, const char* popup) {
  // The popup opens under `canvas`, by the template path given here. The returned Ref is what the
  // buttons and MapScene hold.
  GameObject* object = GameObject::Create(name, canvas);
  auto* opener = object->AddComponent<PopupOpener>();
  opener->popupPrefab = popup;
  opener->parent = Ref<GameObject>(canvas);
  return Ref<PopupOpener>(opener);
}

void BuildMapScreen() {
  // Comes before the rest of the screen; BuildContent further down reads Configure::instance
  // without a check, so it must exist by then.
  EnsureAppObjects();
  GameObject::Create("InitialPlayerPrefs")->AddComponent<InitialPlayerPrefs>();
  BackgroundMusic::Create(kMapMusic);

  auto* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
  camera->background = Color::Hex("#f6d7a7");

  GameObject* canvas = GameObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  const Ref<PopupOpener> levelPopup = Opener("Level Popup Opener", canvas, kLevelPopup);
  AddProgressNotice();

  AddPicture(Filling("Backdrop", canvas), "sprites/ui_title_background.svg", false)->cover = true;

  // The map scrolls below the top bar, so no level shows through or hides behind it.
  GameObject* scrollObject = Filling("Scroll View", canvas);
  // The scroll view is 110 units shorter than the canvas and moved down by 55, so its bottom edge
  // stays put and its top edge meets the bar.
  scrollObject->GetComponent<UIElement>()->size = {0, -kBarHeight};
  scrollObject->localPosition = {0, -kBarHeight / 2, 0};
  auto* scroll = scrollObject->AddComponent<ScrollView>();
  GameObject* viewport = Filling("Viewport", scrollObject);
  AddPicture(viewport, "")->color = Color{1, 1, 1, 0};
  // The content is usually taller than the viewport, and without the clipping its strips would be
  // drawn over the bar.
  viewport->GetComponent<UIElement>()->clipsChildren = true;
  GameObject* content = BuildContent(viewport, levelPopup);
  scroll->viewport = viewport;
  scroll->content = content;

  GameObject* bar = GameObject::Create("Top Bar", canvas);
  auto* barElement = bar->AddComponent<UIElement>();
  barElement->anchorMin = {0, 1};
  barElement->anchorMax = {1, 1};
  barElement->pivot = {0.5f, 1};
  barElement->size = {0, kBarHeight};
  AddPicture(bar, "sprites/ui_map_bar.svg", false);
  // The row has no size of its own; it is the centre point that TopBarLayout places the items
  // around and scales.
  GameObject* row = Element("Top Bar Row", bar, {0.5f, 0.5f}, {0, 4, 0}, {0, 0});
  GameObject* lives = BuildLifeBar(row, {0.5f, 0.5f}, {0, 0});
  GameObject* stars = Counter("Stars", row, 0, "sprites/ui_star_gold.svg");
  GameObject* coins = Counter("Coins", row, 0, "sprites/ui_coin.svg");
  // The coin label follows the balance through this component, while the star label gets its text
  // set through MapScene's starText below.
  coins->AddComponent<CoinAmountLabel>()->text = Ref<Text>(coins->GetComponent<Text>());
  GameObject* gear = Element("Settings Button", row, {0.5f, 0.5f}, {0, 0, 0}, {kGearSide, kGearSide});
  AddPicture(gear, "sprites/ui_settings.svg");
  const Ref<PopupOpener> settings = Opener("Settings Popup Opener", canvas, kSettingsPopup);
  Clickable(gear, [settings] {
    ButtonClickSound();
    // A second tap while the settings are open does nothing. The name looked for is the last part
    // of the template path with "(Clone)" added, so the two have to change together.
    if (settings && !Popup::FindOpen("SettingsPopupMap(Clone)")) settings->OpenPopup();
  });
  auto* layout = bar->AddComponent<TopBarLayout>();
  layout->row = row;
  // The order is the order on screen. BuildLifeBar returns its whole display, while Counter
  // returned labels, hence the parents for stars and coins.
  layout->items = {Ref<GameObject>(lives), Ref<GameObject>(stars->parent()), Ref<GameObject>(coins->parent()),
                   Ref<GameObject>(gear)};

  // Its own canvas over the popups: its step points into the level popup.
  CreateHelp(true);

  auto* map = GameObject::Create("MapScene")->AddComponent<MapScene>();
  // MapScene gets two ways out: the loading overlay leads to the play screen, the transition on
  // its own object to the title.
  map->loading = BuildLoading2("Loading", kPlayScreen);
  auto* toTitle = map->gameObject()->AddComponent<SceneTransition>();
  toTitle->scene = kTitleScreen;
  toTitle->duration = 0.6f;
  toTitle->color = Color::Hex("#3a1a08");
  map->toTitle = toTitle;
  map->levelPopup = levelPopup;
  map->lifePopup = Opener("Life Popup Opener", canvas, kLifePopup);
  // Relies on BuildLifeBar putting its button on the very object it returns.
  lives->GetComponent<AnimatedButton>()->onClick.push_back([map] {
    map->ButtonClickAudio();
    map->LifeButtonClick();
  });
  map->coinText = coins;
  map->starText = stars;
  // Found by name, so it must match the name BuildContent gives; each child's place in it is its
  // level number.
  map->levels = content->FindChild("Levels");
  map->scrollContent = content;
  map->scrollView = scroll;

  GameObject* found = Element("Found Target", canvas, {1, 0}, {-90, 110, 0}, {120, 120});
  AddPicture(found, "sprites/ui_booster_button.svg");
  AddPicture(Element("Found Target Icon", found, {0.5f, 0.5f}, {0, 6, 0}, {64, 83}), "sprites/ui_map_marker.svg");
  Clickable(found, [map] { map->FoundTargetButtonClick(); });
  // Hidden at first; MapScene holds the object as foundTarget and can turn it on.
  found->SetActive(false);
  map->foundTarget = found;

  // The booster stock list has a button only once there is such a popup to open.
  if (Engine::Get().HasTemplate(kPackagePopup)) {
    // The template is asked for while the screen is being built, so it has to be registered before
    // the map is first loaded. Otherwise packagePopup stays unset and no button leads to it.
    map->packagePopup = Opener("Package Popup Opener", canvas, kPackagePopup);
    GameObject* package = Element("Package Button", canvas, {0, 0}, {90, 110, 0}, {120, 120});
    AddPicture(package, "sprites/ui_booster_button.svg");
    AddPicture(Element("Package Icon", package, {0.5f, 0.5f}, {0, 0, 0}, {76, 76}), "sprites/ui_booster_oven.svg");
    Clickable(package, [map] {
      map->ButtonClickAudio();
      map->PackageButtonClick();
    });
  }
}

// One begin-booster slot of the level popup, at `x` along the slots' row.
void BuildSlot(UILevelPopup& popup, GameObject* row, int booster, float x, const char* sprite) {
  // `booster` has to be 1, 2 or 3: it names the slot, goes to BeginBoosterClick and, less one,
  // picks the row of the field table below.
  GameObject* slot = Element("Booster Slot " + std::to_string(booster), row, {0.5f, 0.5f}, {x, 0, 0}, {140, 140});
  AddPicture(slot, "sprites/ui_booster_button.svg");
  UILevelPopup* self = &popup;
  Clickable(slot, [self, booster] { self->BeginBoosterClick(booster); });
  GameObject* picture = Element("Booster", slot, {0.5f, 0.5f}, {0, 4, 0}, {92, 92});
  AddPicture(picture, sprite);
  GameObject* badge = Element("Count", slot, {1, 0}, {-22, 22, 0}, {56, 56});
  AddPicture(badge, "sprites/ui_badge.svg");
  GameObject* number = Filling("Number", badge);
  Label(number, "0", 30, "#ffffff", "#8c2d55");
  // The count badge, the plus and the tick share one corner of the slot, so the popup is expected
  // to show one at a time. Only the tick starts hidden.
  GameObject* add = Element("Add", slot, {1, 0}, {-22, 22, 0}, {56, 56});
  AddPicture(add, "sprites/ui_add.svg");
  GameObject* tick = Element("Tick", slot, {1, 0}, {-22, 22, 0}, {60, 60});
  AddPicture(tick, "sprites/ui_tick.svg");
  tick->SetActive(false);
  GameObject* locked = Filling("Locked", slot);
  locked->SetActive(false);
  AddPicture(Element("Lock", locked, {0.5f, 0.5f}, {0, 14, 0}, {64, 64}), "sprites/ui_lock.svg");
  GameObject* lockedText = Element("Locked Text", locked, {0.5f, 0}, {0, 24, 0}, {140, 36});
  Label(lockedText, "", 24, "#ffffff", "#4a230c");

  // One row for each booster, with columns in the same order as `parts`: booster 2 with k = 3
  // fills popup.tick2. A new part needs its place in both tables.
  Ref<GameObject>* fields[3][6] = {
      {&popup.booster1, &popup.number1, &popup.add1, &popup.tick1, &popup.locked1, &popup.lockedText1},
      {&popup.booster2, &popup.number2, &popup.add2, &popup.tick2, &popup.locked2, &popup.lockedText2},
      {&popup.booster3, &popup.number3, &popup.add3, &popup.tick3, &popup.locked3, &popup.lockedText3}};
  GameObject* parts[6] = {picture, number, add, tick, locked, lockedText};
  for (int k = 0; k < 6; ++k) *fields[booster - 1][k] = Ref<GameObject>(parts[k]);
}

// Builds the popup the level buttons open: title, earned stars, target, three begin-booster slots
// and the play button. The parts start with placeholder texts and are stored in UILevelPopup's
// fields, through which it can fill them in.
GameObject* BuildLevelPopup(GameObject* parent) {
  auto* popup = CreatePopup<UILevelPopup>(parent, {640, 860});
  GameObject* popupObject = popup->gameObject();
  // Passed as a function, so the popup can look up art without knowing the catalogue.
  popup->spriteForPath = SpriteForPath;
  GameObject* panel = popup->panel.Get();
  GameObject* title = Element("Level Text", panel, {0.5f, 1}, {0, -74, 0}, {520, 72});
  Label(title, "LEVEL", 62, "#ffffff", "#b8437a");
  popup->levelText = title;
  PopupCloseButton(panel, *popup);

  // Grey places for three stars; the gold ones over them show what was earned.
  GameObject* golds[3];
  for (int k = 0; k < 3; ++k) {
    const float x = static_cast<float>(k - 1) * 110;
    const float side = k == 1 ? 104.0f : 86.0f;
    GameObject* place = Element("Star Place " + std::to_string(k + 1), panel, {0.5f, 1},
                                {x, k == 1 ? -175.0f : -160.0f, 0}, {side, side});
    AddPicture(place, "sprites/ui_star_grey.svg");
    // Each gold star is a child that fills its grey place, so it takes the place's size, 104 in
    // the middle and 86 at the sides, and hiding it uncovers the grey one.
    golds[k] = Filling("Star " + std::to_string(k + 1), place);
    AddPicture(golds[k], "sprites/ui_star_gold.svg");
  }
  popup->star1 = golds[0];
  popup->star2 = golds[1];
  popup->star3 = golds[2];

  GameObject* cake = Element("Cake", panel, {0.5f, 0.5f}, {0, 120, 0}, {190, 190});
  // No picture yet, so the cake also stays hidden until the popup gives it one.
  AddPicture(cake, "");
  cake->SetActive(false);
  popup->cake = cake;
  GameObject* target = Element("Target Text", panel, {0.5f, 0.5f}, {0, -10, 0}, {560, 70});
  Label(target, "", 32, "#7a3f1d", nullptr);
  popup->targetText = target;

  GameObject* row = Element("Begin Boosters", panel, {0.5f, 0.5f}, {0, -150, 0}, {560, 150});
  BuildSlot(*popup, row, 1, -175, "sprites/ui_booster_five_moves.svg");
  BuildSlot(*popup, row, 2, 0, "sprites/ui_booster_begin_rainbow.svg");
  BuildSlot(*popup, row, 3, 175, "sprites/ui_booster_begin_bomb.svg");
  const char* purchases[3] = {"Prefabs/MapScene/BeginBooster1Popup", "Prefabs/MapScene/BeginBooster2Popup",
                              "Prefabs/MapScene/BeginBooster3Popup"};
  Ref<PopupOpener>* openers[3] = {&popup->beginBooster1Popup, &popup->beginBooster2Popup, &popup->beginBooster3Popup};
  for (int k = 0; k < 3; ++k) {
    // Three components of one type share the popup's object, so looking one up by type could not
    // tell them apart; each is kept in its own field instead.
    auto* opener = popupObject->AddComponent<PopupOpener>();
    opener->popupPrefab = purchases[k];
    // A purchase popup opens beside the level popup, under the same parent, and not inside it.
    opener->parent = Ref<GameObject>(parent);
    *openers[k] = Ref<PopupOpener>(opener);
  }

  AnimatedButton* play = PopupButton("Play Button", panel, "Play", {0.5f, 0}, {340, 118});
  play->gameObject()->localPosition = {0, 100, 0};
  play->onClick.push_back([popup] { popup->PlayButtonClick(); });
  return popupObject;
}

}  // namespace

// Only stores the builders; nothing is built until the engine is asked for the screen or a popup.
// The economy popups belong here because the map's openers name their templates.
void RegisterMapScreen() {
  RegisterEconomyPopups();
  Engine::Get().RegisterTemplate(kSettingsPopup, BuildMapSettingsPopup);
  Engine::Get().RegisterTemplate(kLevelPopup, BuildLevelPopup);
  Engine::Get().RegisterScreen(kMapScreen, BuildMapScreen);
}

void RegisterScreens() {
  RegisterProgressNotice();
  RegisterTitleScreen();
  RegisterPlayScreen();
  RegisterMapScreen();
}
