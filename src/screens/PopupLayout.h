#pragma once

#include <functional>
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "screens/Popup.h"

namespace engine {
class AnimatedButton;
class Image;
class Text;
}  // namespace engine

// The pieces popup templates are built from, in the game's one look. Sizes are reference units
// of the canvas (720 × 1280 at the reference resolution); fractions place a child in its parent.

// The panel art is stretched to its panel: its cream field lies these shares of the panel in from
// each edge, inside the crust (and, at the foot, the crust's shadow).
inline constexpr float kPanelFieldSide = 26.0f / 640;
inline constexpr float kPanelFieldTop = 26.0f / 760;
inline constexpr float kPanelFieldBottom = 34.0f / 760;
// A line of the UI font, ascender to descender, in font sizes: a label's box must be this tall.
inline constexpr float kLineHeight = 1.115f;

// Gives `root` (which carries `popup`) the frame every popup has: it fills the canvas, a modal
// popup puts a dimmed backdrop behind a centred panel of `panelSize`; a notice gets the panel
// alone and lets every press through. Returns the panel.
engine::GameObject* BuildPopupFrame(engine::GameObject& root, Popup& popup, engine::Vec2 panelSize,
                                    const std::string& panelSprite = "sprites/ui_panel.svg");

// A popup template's root object under `parent` with its popup component `T` and its frame.
template <class T = Popup>
T* CreatePopup(engine::GameObject* parent, engine::Vec2 panelSize, bool modal = true,
               const std::string& panelSprite = "sprites/ui_panel.svg") {
  engine::GameObject* root = engine::GameObject::Create("", parent);
  T* popup = root->AddComponent<T>();
  popup->modal = modal;
  BuildPopupFrame(*root, *popup, panelSize, panelSprite);
  return popup;
}

// A picture on an object that already has its element, by default keeping the picture's shape.
engine::Image* AddPicture(engine::GameObject* object, const std::string& sprite, bool keepAspect = true);
// A label on an object that already has its element, with a drop shadow when one is given.
engine::Text* AddLabel(engine::GameObject* object, const std::string& value, float fontSize, const char* color,
                       const char* shadow = nullptr);
// An element filling the fractions [min, max] of its parent.
engine::GameObject* PopupArea(const std::string& name, engine::GameObject* parent, engine::Vec2 min, engine::Vec2 max);
// A label in the game's lettering (brown on the panel, unless `color` says otherwise).
engine::Text* PopupLabel(const std::string& name, engine::GameObject* parent, const std::string& text, float fontSize,
                         engine::Vec2 min, engine::Vec2 max, const char* color = "#7a3f1d");
// The popup's heading along the top of its panel, on the panel's field just under the crust.
engine::Text* PopupTitle(engine::GameObject* panel, const std::string& text, float fontSize = 64);
// A picture of `size` centred on the fraction `at` of its parent, keeping the picture's shape.
engine::Image* PopupPicture(const std::string& name, engine::GameObject* parent, const std::string& sprite,
                            engine::Vec2 at, engine::Vec2 size);
// A button with a caption, centred on the fraction `at` of its parent; "blue", "green" or "red".
engine::AnimatedButton* PopupButton(const std::string& name, engine::GameObject* parent, const std::string& caption,
                                    engine::Vec2 at, engine::Vec2 size, const std::string& colour = "green");
// The round close button at the panel's top right corner, named "Close Button": `before` when
// given (which plays the click sound itself, as every handler does), else the click sound; then
// the popup closes.
engine::AnimatedButton* PopupCloseButton(engine::GameObject* panel, Popup& popup, std::function<void()> before = {});

// The click sound every button handler starts with.
void ButtonClickSound();
