#include "app/TitleScreen.h"

#include <algorithm>
#include <string>

#include "screens/LoadingOverlays.h"
#include "app/PlayScreen.h"
#include "app/ProgressNoticeView.h"
#include "screens/SceneFlow.h"
#include "app/SoundAssets.h"
#include "audio/AudioManager.h"
#include "audio/BackgroundMusic.h"
#include "engine/Backend.h"
#include "engine/Canvas.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "progress/InitialPlayerPrefs.h"
#include "screens/Popup.h"
#include "screens/PopupLayout.h"
#include "screens/SplashScene.h"

using namespace engine;

namespace {

GameObject* UIObject(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 position, Vec2 size) {
  auto* object = GameObject::Create(name, parent);
  auto* element = object->AddComponent<UIElement>();
  element->SetAnchor(anchor);
  element->size = size;
  object->localPosition = {position.x, position.y, 0};
  return object;
}

// Lays the title out for the window's shape: in a tall window the art above the play button, in a
// wide one the art on the left and the button on the right. The bobbing cookies keep a row of
// their own between the tagline and the button, so they never cover the button's label.
class TitleLayout : public Component {
 public:
  Ref<Canvas> canvas;
  Ref<GameObject> art;
  Ref<GameObject> tagline;
  Ref<GameObject> button;
  Ref<GameObject> cookies;

  void Start() override { Apply(); }
  void LateUpdate() override {
    if (Engine::Get().backend().ScreenSize() != laidOutFor_) Apply();
  }

  // Cookie row in canvas units: its centre, and how far a cookie and its bob reach around it.
  static constexpr float kCookieHalf = 52;
  static constexpr float kBob = 30;
  // The row's width in world units, the outer cookies' pictures included.
  static constexpr float kRowWidth = 2 * 2.05f + 0.75f;

 private:
  void Apply() {
    Canvas* c = canvas.Get();
    Camera* camera = Camera::main();
    if (!c || !camera || !art || !tagline || !button || !cookies) return;
    laidOutFor_ = Engine::Get().backend().ScreenSize();
    const Vec2 size = c->Size();
    const bool wide = size.x > size.y;
    // The button's centre above the bottom edge; its rectangle is 125 units high.
    float buttonY = 160;
    float artSide = 640;
    Vec2 artCentre{0, 200};
    Vec2 taglineAt{0, -170};
    float column = 0;
    if (wide) {
      artSide = std::min(640.0f, size.y - 40);
      artCentre = {-size.x / 4, 0};
      column = size.x / 4;
      taglineAt = {column, 150};
      buttonY = size.y / 2 - 40;
    }
    art->localPosition = {artCentre.x, artCentre.y, 0};
    art->localScale = {artSide / 640, artSide / 640, 1};
    tagline->localPosition = {taglineAt.x, taglineAt.y, 0};
    button->localPosition = {column, buttonY, 0};
    // Halfway between the tagline's foot and the button's top.
    const float buttonTop = -size.y / 2 + buttonY + 62.5f;
    const float rowY = (taglineAt.y - 25 + buttonTop) / 2 - kBob / 2;
    // Canvas units to world units at this camera (it looks at the origin).
    const float worldPerUnit = 2 * camera->orthographicSize / size.y;
    cookies->localPosition = {column * worldPerUnit, rowY * worldPerUnit, 0};
    // A window narrower than the row (a tall phone, or the wide layout's column) narrows it.
    const float room = (wide ? size.x / 2 : size.x) * 0.92f;
    const float fit = std::min(1.0f, room * worldPerUnit / kRowWidth);
    cookies->localScale = {fit, fit, 1};
  }

  Vec2 laidOutFor_{-1, -1};
};

// The quit prompt the back key brings up: a panel over a dimmed title, hidden until then. Its
// canvas sits over the bobbing cookies.
GameObject* BuildExitMenu(SplashScene& splash) {
  GameObject* canvas = GameObject::Create("Exit Canvas");
  auto* exitCanvas = canvas->AddComponent<Canvas>();
  exitCanvas->sortingLayerName = "On Top UI";
  exitCanvas->sortingOrder = 800;
  auto* prompt = CreatePopup<Popup>(canvas, {560, 420});
  GameObject* root = prompt->gameObject();
  root->name = "Exit Menu";
  GameObject* panel = prompt->panel.Get();
  PopupTitle(panel, "Leaving?");
  PopupLabel("Exit Question", panel, "The cookies will miss you.", 32, {0.04f, 0.5f}, {0.96f, 0.66f});
  SplashScene* owner = &splash;
  PopupButton("Quit Button", panel, "Quit", {0.28f, 0.24f}, {220, 100}, "red")->onClick.push_back([owner] {
    owner->QuitGame();
  });
  PopupButton("Stay Button", panel, "Stay", {0.72f, 0.24f}, {220, 100}, "green")->onClick.push_back([owner] {
    owner->StayInGame();
  });
  root->SetActive(false);
  return root;
}

void BuildTitleScreen() {
  // The first screen brings the app-wide records, so the saved progress is read at start.
  EnsureAppObjects();
  GameObject::Create("InitialPlayerPrefs")->AddComponent<InitialPlayerPrefs>();
  BackgroundMusic::Create(kTitleMusic);

  auto* cameraObject = GameObject::Create("Main Camera");
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->orthographicSize = 4.75f;
  camera->background = Color::Hex("#f6d7a7");

  auto* canvasObject = GameObject::Create("Canvas");
  canvasObject->AddComponent<Canvas>();
  auto* splash = canvasObject->AddComponent<SplashScene>();

  auto* background = GameObject::Create("Background", canvasObject);
  background->AddComponent<UIElement>()->Stretch();
  auto* backgroundImage = background->AddComponent<Image>();
  backgroundImage->sprite = "sprites/ui_title_background.svg";
  backgroundImage->cover = true;  // a wide window would stretch the rays out of shape

  auto* art = UIObject("Title Art", canvasObject, {0.5f, 0.5f}, {0, 200}, {640, 640});
  auto* artImage = art->AddComponent<Image>();
  artImage->sprite = "sprites/ui_title.svg";
  artImage->preserveAspect = true;

  // The name sits on the art's ribbon, so it is a child of the art and breathes with it.
  auto* title = UIObject("Title", art, {0.5f, 0.5f}, {0, 212}, {470, 110});
  auto* titleText = title->AddComponent<Text>();
  titleText->text = "Crumbleway";
  titleText->fontSize = 74;
  titleText->color = Color::Hex("#fff4e0");
  titleText->shadowColor = Color::Hex("#8c2d55");
  titleText->outlineColor = Color::Hex("#b8437a");

  auto* tagline = UIObject("Tagline", canvasObject, {0.5f, 0.5f}, {0, -292}, {680, 50});
  auto* taglineText = tagline->AddComponent<Text>();
  taglineText->text = "A bakery of puzzles";
  taglineText->fontSize = 34;
  taglineText->color = Color::Hex("#7a3f1d");

  // Six cookies bob in a row, one after another, so the screen never sits still. They bob in the
  // row's own space, so they go with it when a turn of the phone moves the row.
  auto* cookieRow = GameObject::Create("Cookies");
  const char* cookies[] = {"blue", "green", "orange", "purple", "red", "yellow"};
  for (int i = 0; i < 6; ++i) {
    auto* cookie = GameObject::Create(std::string("Cookie ") + cookies[i], cookieRow);
    cookie->localPosition = {-2.05f + 0.82f * static_cast<float>(i), 0, 0};
    auto* sprite = cookie->AddComponent<SpriteRenderer>();
    sprite->sprite = std::string("sprites/cookie_") + cookies[i] + ".svg";
    sprite->size = {0.75f, 0.75f};
    sprite->sortingLayerName = "On Top UI";
    Tweens::MoveBy(cookie, {0, 0.22f, 0},
                   {.time = 0.55f, .delay = 0.12f * static_cast<float>(i), .ease = Ease::EASE_IN_OUT_SINE,
                    .loop = LoopType::PING_PONG, .local = true});
  }

  auto* buttonObject = UIObject("Play Button", canvasObject, {0.5f, 0.0f}, {0, 160}, {360, 125});
  buttonObject->AddComponent<Image>()->sprite = "sprites/ui_button_green.svg";
  auto* label = UIObject("Label", buttonObject, {0.5f, 0.5f}, {0, 4}, {340, 110});
  auto* labelText = label->AddComponent<Text>();
  labelText->text = "Play";
  labelText->fontSize = 56;
  labelText->color = Color::Hex("#ffffff");
  labelText->shadowColor = Color::Hex("#2b6e1f");
  auto* button = buttonObject->AddComponent<AnimatedButton>();
  button->onClick.push_back([splash] { splash->TouchStartClick(); });

  auto* layout = canvasObject->AddComponent<TitleLayout>();
  layout->canvas = canvasObject->GetComponent<Canvas>();
  layout->art = art;
  layout->tagline = tagline;
  layout->button = buttonObject;
  layout->cookies = cookieRow;

  AddProgressNotice();
  splash->exitMenu = BuildExitMenu(*splash);
  splash->loading = BuildLoading2("Loading", kMapScreen);
}

}  // namespace

void RegisterTitleScreen() { Engine::Get().RegisterScreen(kTitleScreen, BuildTitleScreen); }
