#include "screens/LoadingOverlays.h"

#include <algorithm>

#include "engine/Canvas.h"
#include "engine/GameObject.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/UIElement.h"
#include "screens/LoadingOverlay.h"

using namespace engine;

namespace {

// Above the screen's popups, below the fade and the ads.
constexpr int kOverlaySortingOrder = 900;
// The art is drawn for the 720 × 1280 design screen.
constexpr Vec2 kArtSize{720, 1280};

// What the overlay shows (the jar, the caption and the bar) spans this band of the art, so it
// is the band that is kept whole and centred in any window: a wide one shows it larger than
// the whole art would allow.
constexpr float kBandHeight = 860;
constexpr float kBandCentre = -57;  // below the art's centre

class FitArt : public Component {
 public:
  void LateUpdate() override {
    auto* element = gameObject()->GetComponent<UIElement>();
    Canvas* canvas = element ? element->canvas() : nullptr;
    if (!canvas) return;
    const Vec2 size = canvas->Size();
    const float scale = std::min(size.x / kArtSize.x, size.y / kBandHeight);
    gameObject()->localScale = {scale, scale, 1};
    gameObject()->localPosition = {0, -kBandCentre * scale, 0};
  }
};

GameObject* Element(const std::string& name, GameObject* parent, Vec2 position, Vec2 size) {
  GameObject* object = GameObject::Create(name, parent);
  auto* element = object->AddComponent<UIElement>();
  element->SetAnchor({0.5f, 0.5f});
  element->size = size;
  object->localPosition = {position.x, position.y, 0};
  return object;
}

template <class Overlay>
Overlay* Build(const std::string& name) {
  GameObject* root = GameObject::Create(name);
  // Hidden before its loader is added, which starts the moment the overlay shows.
  root->SetActive(false);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingLayerName = "On Top UI";
  canvas->sortingOrder = kOverlaySortingOrder;

  // The rays cover the window whatever its shape, with the jar on them; the backdrop also takes
  // every press meant for the screen below.
  GameObject* backdrop = GameObject::Create("Loading Backdrop", root);
  backdrop->AddComponent<UIElement>()->Stretch(-4);
  auto* rays = backdrop->AddComponent<Image>();
  rays->sprite = "sprites/ui_loading_background.svg";
  rays->cover = true;

  GameObject* art = Element("Loading Art", root, {0, 0}, kArtSize);
  art->AddComponent<Image>()->sprite = "sprites/ui_loading.svg";
  art->AddComponent<FitArt>()->LateUpdate();

  GameObject* caption = Element("Loading Caption", art, {0, -318}, {520, 70});
  auto* text = caption->AddComponent<Text>();
  text->text = "Baking...";
  text->fontSize = 50;
  text->color = Color::Hex("#fff4e0");
  text->outlineColor = Color::Hex("#b8437a");
  text->shadowColor = Color::Hex("#8c2d55");

  GameObject* bar = Element("Loading Bar", art, {0, -400}, {460, 48});
  bar->AddComponent<Image>()->sprite = "sprites/ui_progress_frame.svg";
  GameObject* fill = GameObject::Create("Loading Fill", bar);
  fill->AddComponent<UIElement>()->Stretch();
  auto* fillImage = fill->AddComponent<Image>();
  fillImage->sprite = "sprites/ui_progress_fill.svg";
  fillImage->fillMethod = FillMethod::HORIZONTAL;
  fillImage->fillAmount = 0;

  auto* overlay = root->AddComponent<Overlay>();
  overlay->image = Ref<Image>(fillImage);
  // Long enough to read as a loading screen, short enough not to keep anyone waiting.
  overlay->delayStart = 0;
  overlay->duration = 0.8f;
  overlay->delay = 0.3f;
  overlay->fadeIn = 0.15f;
  return overlay;
}

}  // namespace

GameObject* BuildLoading1(const std::string& name) { return Build<Loading1>(name)->gameObject(); }

GameObject* BuildLoading2(const std::string& name, const std::string& screen) {
  auto* overlay = Build<Loading2>(name);
  overlay->mapname = screen;
  return overlay->gameObject();
}
