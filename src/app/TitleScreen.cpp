#include "app/TitleScreen.h"

#include <string>

#include "app/PlayScreen.h"
#include "screens/SceneFlow.h"
#include "app/SoundAssets.h"
#include "audio/AudioManager.h"
#include "audio/BackgroundMusic.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "progress/InitialPlayerPrefs.h"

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

// Waits for the back key: on the title screen it leaves the game.
class TitleInput : public Component {
 public:
  void Update() override {
    if (Input::BackPressed()) Engine::Get().Quit();
  }
};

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
  canvasObject->AddComponent<TitleInput>();

  auto* background = GameObject::Create("Background", canvasObject);
  background->AddComponent<UIElement>()->Stretch();
  background->AddComponent<Image>()->sprite = "sprites/ui_title_background.svg";

  auto* art = UIObject("Title Art", canvasObject, {0.5f, 0.5f}, {0, 200}, {640, 640});
  auto* artImage = art->AddComponent<Image>();
  artImage->sprite = "sprites/ui_title.svg";
  artImage->preserveAspect = true;
  Tweens::ScaleTo(art, {1.04f, 1.04f, 1}, {.time = 1.6f, .ease = Ease::EASE_IN_OUT_SINE, .loop = LoopType::PING_PONG});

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

  // Six cookies bob along the bottom, one after another, so the screen never sits still.
  const char* cookies[] = {"blue", "green", "orange", "purple", "red", "yellow"};
  for (int i = 0; i < 6; ++i) {
    auto* cookie = GameObject::Create(std::string("Cookie ") + cookies[i]);
    cookie->localPosition = {-2.05f + 0.82f * static_cast<float>(i), -2.9f, 0};
    auto* sprite = cookie->AddComponent<SpriteRenderer>();
    sprite->sprite = std::string("sprites/cookie_") + cookies[i] + ".svg";
    sprite->size = {0.75f, 0.75f};
    sprite->sortingLayerName = "On Top UI";
    Tweens::MoveBy(cookie, {0, 0.22f, 0},
                   {.time = 0.55f, .delay = 0.12f * static_cast<float>(i), .ease = Ease::EASE_IN_OUT_SINE,
                    .loop = LoopType::PING_PONG});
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
  button->onClick.push_back([] {
    if (AudioManager::instance) AudioManager::instance->ButtonClickAudio();
    GoToMap();
  });
}

}  // namespace

void RegisterTitleScreen() { Engine::Get().RegisterScreen(kTitleScreen, BuildTitleScreen); }
