#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: top left in screen pixels
  [[nodiscard]] bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

enum class FillMethod { NONE, HORIZONTAL, VERTICAL, RADIAL_360 };

// One thing to draw, already in screen pixels. Backends draw the list in order.
struct DrawCommand {
  enum class Kind { SPRITE, RECT, TEXT };
  Kind kind = Kind::SPRITE;
  std::string sprite;  // asset path of the picture (SPRITE)
  std::string text;    // TEXT
  Vec2 center;         // pixels
  Vec2 size;           // pixels
  float rotation = 0;  // degrees, counter-clockwise as in the world
  Color color;
  FillMethod fill = FillMethod::NONE;
  float fillAmount = 1;
  bool flipX = false;
  float fontPixels = 0;  // TEXT
  int align = 0;         // TEXT: -1 left, 0 centre, 1 right
  std::optional<Rect> clip;
};

struct DrawList {
  Color clearColor{0.12f, 0.08f, 0.1f, 1};
  std::vector<DrawCommand> commands;
};

// Sorting layers by name, back to front. Unknown names sort with "Default".
class SortingLayers {
 public:
  static void Set(std::vector<std::string> namesBackToFront);
  [[nodiscard]] static int IndexOf(const std::string& name);
};

class Camera;

// What a drawing component hands the render pass. World items sort by layer, order and the order
// they were met in; a block (a canvas) keeps the order of its own commands.
class RenderContext {
 public:
  RenderContext(Camera* camera, Vec2 screenSize);
  void AddWorld(int layer, int order, DrawCommand command);
  void AddBlock(int layer, int order, std::vector<DrawCommand> commands);
  [[nodiscard]] Camera* camera() const { return camera_; }
  [[nodiscard]] Vec2 screenSize() const { return screenSize_; }
  [[nodiscard]] Vec2 WorldToScreen(Vec3 world) const;
  [[nodiscard]] float PixelsPerUnit() const;
  void Finish(DrawList& out);

 private:
  struct Entry {
    int layer, order;
    std::uint64_t sequence;
    std::vector<DrawCommand> commands;
  };
  Camera* camera_;
  Vec2 screenSize_;
  std::vector<Entry> entries_;
  std::uint64_t sequence_ = 0;
};

// Mixin for components that draw. Return true when the component drew its whole subtree, so
// the render pass does not walk into it (a canvas lays out its own children).
class Drawable {
 public:
  virtual ~Drawable() = default;
  virtual bool Draw(RenderContext& context) = 0;
};

class SpriteRenderer : public Component, public Drawable {
 public:
  std::string sprite;  // asset path, for example "sprites/cookie_blue.svg"; empty draws nothing
  Color color;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  Vec2 size{1, 1};  // world units before the object's scale
  bool flipX = false;
  // Only the part inside this world rectangle (x, y bottom left; w, h) shows.
  std::optional<Rect> worldClip;

  bool Draw(RenderContext& context) override;
};

// Orthographic camera: `orthographicSize` is half the visible height in world units.
class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color background{0.12f, 0.08f, 0.1f, 1};

  [[nodiscard]] static Camera* main();
  [[nodiscard]] float aspect() const;
  [[nodiscard]] Vec3 ScreenToWorldPoint(Vec2 screen) const;
  [[nodiscard]] Vec2 WorldToScreenPoint(Vec3 world) const;
  [[nodiscard]] float PixelsPerUnit() const;

  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;
};

// Walks the scenes and fills `out` for the backend.
void BuildDrawList(DrawList& out);

}  // namespace engine
