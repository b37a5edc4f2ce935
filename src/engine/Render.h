#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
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

// A picture's asset path or a label's text in a draw command. The render pass borrows the
// component's own string, which outlives the frame's drawing, so building a frame copies no
// names; a name given by hand keeps its own copy.
class DrawName {
 public:
  DrawName() = default;
  DrawName(std::string text) : owned_(std::move(text)) {}
  DrawName(const char* text) : owned_(text) {}
  [[nodiscard]] static DrawName Borrow(const std::string& text) {
    DrawName name;
    name.borrowed_ = &text;
    return name;
  }
  [[nodiscard]] const std::string& str() const { return borrowed_ ? *borrowed_ : owned_; }
  operator const std::string&() const { return str(); }
  [[nodiscard]] bool empty() const { return str().empty(); }
  // Takes a copy of `other`'s text into this name's own storage, reusing its room.
  void KeepCopyOf(const DrawName& other) {
    owned_.assign(other.str());
    borrowed_ = nullptr;
  }
  friend bool operator==(const DrawName& a, const DrawName& b) { return a.str() == b.str(); }
  friend bool operator==(const DrawName& a, const std::string& b) { return a.str() == b; }
  friend bool operator==(const DrawName& a, const char* b) { return a.str() == b; }
  friend std::ostream& operator<<(std::ostream& out, const DrawName& name) { return out << name.str(); }

 private:
  const std::string* borrowed_ = nullptr;
  std::string owned_;
};

// One thing to draw, already in screen pixels. Backends draw the list in order.
struct DrawCommand {
  enum class Kind { SPRITE, RECT, TEXT };
  Kind kind = Kind::SPRITE;
  DrawName sprite;     // asset path of the picture (SPRITE)
  DrawName text;       // TEXT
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

// Same picture: every field, names by their text.
[[nodiscard]] bool SameDrawing(const DrawCommand& a, const DrawCommand& b);

// Which commands of a frame differ from those of the frame shown before it, by index, so that a
// backend that keeps its last picture redraws only where they were and are. Every command in
// neither list stands in both frames, drawn the same and in the same order among the others.
struct DrawChanges {
  bool known = false;           // false: take the whole picture as changed
  std::size_t shownCount = 0;   // commands of the frame compared with
  std::vector<std::uint32_t> gone;  // of the shown frame: changed or no longer drawn
  std::vector<std::uint32_t> come;  // of this frame: changed or newly drawn
};

struct DrawList {
  Color clearColor{0.12f, 0.08f, 0.1f, 1};
  std::vector<DrawCommand> commands;
  DrawChanges changes;
};

// Sorting layers by name, back to front. Unknown names sort with "Default".
class SortingLayers {
 public:
  SortingLayers();
  void Set(std::vector<std::string> namesBackToFront);
  [[nodiscard]] int IndexOf(const std::string& name) const;
  // Changes whenever the names do, and differs between tables, so a looked-up index can be kept.
  [[nodiscard]] std::uint64_t version() const { return version_; }

 private:
  std::vector<std::string> names_;
  std::uint64_t version_;
};

// A sorting layer chosen by name. The index behind the name is looked up once, not every frame.
class SortingLayer {
 public:
  SortingLayer(std::string name) : name_(std::move(name)) {}
  SortingLayer(const char* name) : name_(name) {}
  SortingLayer& operator=(std::string name) {
    name_ = std::move(name);
    version_ = 0;
    return *this;
  }
  SortingLayer& operator=(const char* name) { return *this = std::string(name); }
  [[nodiscard]] const std::string& name() const { return name_; }
  operator const std::string&() const { return name_; }
  // The index in the running engine's table.
  [[nodiscard]] int Index() const;

 private:
  std::string name_;
  mutable int index_ = 0;
  mutable std::uint64_t version_ = 0;  // of the table index_ came from; 0: not looked up
};

class Camera;

// What a drawing component hands the render pass. World items sort by layer, order and the order
// they were met in; a block (a canvas) keeps the order of its own commands. Its buffers are kept
// from frame to frame, so a frame of the same size allocates nothing.
class RenderContext {
 public:
  void Begin(Camera* camera, Vec2 screenSize);
  void AddWorld(int layer, int order, const DrawCommand& command);
  void AddBlock(int layer, int order, const std::vector<DrawCommand>& commands);
  [[nodiscard]] Camera* camera() const { return camera_; }
  [[nodiscard]] Vec2 screenSize() const { return screenSize_; }
  [[nodiscard]] Vec2 WorldToScreen(Vec3 world) const;
  [[nodiscard]] float PixelsPerUnit() const;
  void Finish(DrawList& out);

 private:
  struct Entry {
    int layer, order;
    std::uint32_t sequence;
    std::uint32_t first, count;  // in commands_
  };
  Camera* camera_ = nullptr;
  Vec2 screenSize_;
  std::vector<Entry> entries_;
  std::vector<DrawCommand> commands_;
};

// Drawing state that belongs to one engine: the sorting layers, the enabled cameras (the first
// is the main one), and the frame's draw list with a copy of the last one shown.
class RenderState {
 public:
  SortingLayers sortingLayers;
  std::vector<Camera*> cameras;

  // Walks the scenes into the frame's list and works out its changes since the last one shown.
  // True when it differs from that one.
  bool BuildFrame();
  [[nodiscard]] const DrawList& frame() const { return frame_; }
  // The frame's list was shown; later frames are compared with it.
  void KeepShown();
  void Build(DrawList& out);

 private:
  // Fills frame_.changes; false when they are too many to be worth listing.
  bool FindChanges();

  RenderContext context_;
  DrawList frame_;
  Color shownClear_;
  std::vector<DrawCommand> shown_;  // owns its names; only the first shownCount_ are current
  std::size_t shownCount_ = 0;
  bool anyShown_ = false;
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
  SortingLayer sortingLayerName = "Default";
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
