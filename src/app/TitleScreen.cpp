#include "app/TitleScreen.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "app/PlayScreen.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/UI.h"
#include "progress/InitialPlayerPrefs.h"

using namespace engine;

namespace {

// A soft wooden "pop": a falling sine with a fast decay, made here so no media file is needed.
std::vector<std::int16_t> PopSamples() {
  const int rate = 44100;
  const int length = rate * 9 / 100;
  std::vector<std::int16_t> samples(length);
  double phase = 0;
  for (int i = 0; i < length; ++i) {
    double t = static_cast<double>(i) / rate;
    double frequency = 880 * std::exp(-t * 18) + 220;
    phase += 6.283185307179586 * frequency / rate;
    double envelope = std::exp(-t * 38) * std::min(1.0, t * 800);
    samples[i] = static_cast<std::int16_t>(std::sin(phase) * envelope * 0.55 * 32767);
  }
  return samples;
}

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
  auto* sound = canvasObject->AddComponent<AudioSource>();
  AudioClip pop = AudioClip::FromSamples("pop", PopSamples(), 44100);
  button->onClick.push_back([sound, pop] {
    sound->PlayOneShot(pop);
    // Play opens the debug level directly.
    if (EnsureAppObjects()) {
      RegisterPlayScreen();
      OpenLevel(999);
    }
  });
}

}  // namespace

void RegisterTitleScreen() { Engine::Get().RegisterScreen(kTitleScreen, BuildTitleScreen); }
