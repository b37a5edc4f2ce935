/*
 * Turns the active objects of the scenes into a sorted list of screen-space draw commands and
 * works out how it differs from the list last shown. BuildFrame calls Build, which opens the
 * context with Begin, lets Walk collect commands from the drawables and sorts them in Finish;
 * FindChanges then compares the result with the kept copy. KeepShown has to follow once a frame is
 * shown, while the components it borrowed names from still exist, or later frames are compared
 * with an older picture.
 */
#include "engine/Render.h"

#include <algorithm>
#include <atomic>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Backend.h"

namespace engine {
namespace {
// One counter serves all tables, so no two share a version. The first value is 1, which leaves 0
// free to mean "not looked up" in SortingLayer.
std::uint64_t NextTableVersion() {
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}
}  // namespace

// Clip presence is compared before the rectangles, so b.clip holds one whenever a.clip does. The
// names come last, so strings are compared only when the rest agrees.
bool SameDrawing(const DrawCommand& a, const DrawCommand& b) {
  return a.kind == b.kind && a.center == b.center && a.size == b.size && a.rotation == b.rotation &&
         a.color == b.color && a.fill == b.fill && a.fillAmount == b.fillAmount && a.flipX == b.flipX &&
         a.fontPixels == b.fontPixels && a.align == b.align && a.clip.has_value() == b.clip.has_value() &&
         (!a.clip || (a.clip->x == b.clip->x && a.clip->y == b.clip->y && a.clip->w == b.clip->w && a.clip->h == b.clip->h)) &&
         a.sprite == b.sprite && a.text == b.text;
}

SortingLayers::SortingLayers()
    : names_{"Background", "Default", "Item", "Effect", "UI", "On Top UI"}, version_(NextTableVersion()) {}

void SortingLayers::Set(std::vector<std::string> namesBackToFront) {
  names_ = std::move(namesBackToFront);
  version_ = NextTableVersion();
}

// With the built-in names an unknown layer gives 1, the place of "Default". A table without
// "Default" sends unknown names to 0, the back.
int SortingLayers::IndexOf(const std::string& name) const {
  auto it = std::find(names_.begin(), names_.end(), name);
  if (it != names_.end()) return static_cast<int>(it - names_.begin());
  auto fallback = std::find(names_.begin(), names_.end(), "Default");
  return fallback != names_.end() ? static_cast<int>(fallback - names_.begin()) : 0;
}

int SortingLayer::Index() const {
  const SortingLayers& table = Engine::Get().render().sortingLayers;
  // A renamed table or another engine's table has a different version, so either one forces a new
  // lookup.
  if (version_ != table.version()) {
    index_ = table.IndexOf(name_);
    version_ = table.version();
  }
  return index_;
}

void RenderContext::Begin(Camera* camera, Vec2 screenSize) {
  camera_ = camera;
  screenSize_ = screenSize;
  entries_.clear();
  commands_.clear();
}

void RenderContext::AddWorld(int layer, int order, const DrawCommand& command) {
  entries_.push_back({layer, order, static_cast<std::uint32_t>(entries_.size()), static_cast<std::uint32_t>(commands_.size()), 1});
  commands_.push_back(command);
}

// The whole block is one entry, so sorting moves it as a unit. After three single sprites, a block
// of five gets sequence 3, first 3 and count 5.
void RenderContext::AddBlock(int layer, int order, const std::vector<DrawCommand>& commands) {
  entries_.push_back({layer, order, static_cast<std::uint32_t>(entries_.size()), static_cast<std::uint32_t>(commands_.size()),
                      static_cast<std::uint32_t>(commands.size())});
  commands_.insert(commands_.end(), commands.begin(), commands.end());
}

Vec2 RenderContext::WorldToScreen(Vec3 world) const {
  return camera_ ? camera_->WorldToScreenPoint(world) : Vec2(world.x, world.y);
}

float RenderContext::PixelsPerUnit() const { return camera_ ? camera_->PixelsPerUnit() : 1; }

// Sorts the small entries and copies each one's run of commands once, instead of moving whole
// commands about during the sort. Clearing the vectors keeps their capacity for the next frame.
void RenderContext::Finish(DrawList& out) {
  // The sequence breaks ties, so a plain sort keeps the met order and needs no scratch buffer.
  std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.sequence < b.sequence;
  });
  out.commands.clear();
  for (const Entry& entry : entries_)
    out.commands.insert(out.commands.end(), commands_.begin() + entry.first, commands_.begin() + entry.first + entry.count);
  entries_.clear();
  commands_.clear();
}

// Returns false even after drawing, so Walk goes on to the object's children.
bool SpriteRenderer::Draw(RenderContext& context) {
  if (sprite.empty() || color.a <= 0) return false;
  GameObject* object = gameObject();
  Vec3 scale = object->lossyScale();
  float ppu = context.PixelsPerUnit();
  DrawCommand command;
  command.kind = DrawCommand::Kind::SPRITE;
  // Only a pointer to the component's string is stored, so `sprite` must stay in place until the
  // frame is drawn and KeepShown has copied it.
  command.sprite = DrawName::Borrow(sprite);
  command.center = context.WorldToScreen(object->position());
  command.size = {size.x * scale.x * ppu, size.y * scale.y * ppu};
  if (command.size.x == 0 || command.size.y == 0) return false;
  command.rotation = object->worldRotationZ();
  command.color = color;
  command.flipX = flipX;
  // World y grows upward and screen y downward, so the top left corner comes from y + h. With an
  // 800x600 screen, 100 pixels per unit and the camera at the origin, the clip {-1, 0, 2, 1}
  // becomes {300, 200, 200, 100}.
  if (worldClip) {
    Vec2 topLeft = context.WorldToScreen(Vec3(worldClip->x, worldClip->y + worldClip->h));
    Vec2 bottomRight = context.WorldToScreen(Vec3(worldClip->x + worldClip->w, worldClip->y));
    command.clip = Rect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  }
  context.AddWorld(sortingLayerName.Index(), sortingOrder, command);
  return false;
}

Camera* Camera::main() {
  const auto& cameras = Engine::Get().render().cameras;
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() { Engine::Get().render().cameras.push_back(this); }

void Camera::OnDisable() {
  // A camera may be destroyed after its engine, when there is no list left to leave.
  if (!Engine::Exists()) return;
  auto& cameras = Engine::Get().render().cameras;
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

// Takes out a camera destroyed while still enabled, so that no dangling pointer stays in the list.
// After an earlier OnDisable the erase finds nothing and does no harm.
Camera::~Camera() { OnDisable(); }

float Camera::aspect() const {
  Vec2 screen = Engine::Get().backend().ScreenSize();
  return screen.y > 0 ? screen.x / screen.y : 1;
}

// The visible height is twice orthographicSize: 720 pixels at size 5 give 72 pixels per unit.
float Camera::PixelsPerUnit() const {
  Vec2 screen = Engine::Get().backend().ScreenSize();
  return orthographicSize > 0 ? screen.y / (2 * orthographicSize) : 1;
}

// The inverse of WorldToScreenPoint in x and y; z is always 0. At 1280x720 and 72 pixels per unit,
// with the camera at the origin, the point (712, 288) gives (1, 1, 0).
Vec3 Camera::ScreenToWorldPoint(Vec2 screenPoint) const {
  Vec2 screen = Engine::Get().backend().ScreenSize();
  float ppu = PixelsPerUnit();
  Vec3 centre = gameObject()->position();
  return {centre.x + (screenPoint.x - screen.x / 2) / ppu, centre.y - (screenPoint.y - screen.y / 2) / ppu, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec2 screen = Engine::Get().backend().ScreenSize();
  float ppu = PixelsPerUnit();
  Vec3 centre = gameObject()->position();
  return {screen.x / 2 + (world.x - centre.x) * ppu, screen.y / 2 - (world.y - centre.y) * ppu};
}

namespace {
// An inactive object hides its whole subtree, while a disabled component hides only itself.
// Parents are met before their children, so on equal layer and order the children are drawn on
// top.
void Walk(GameObject* object, RenderContext& context) {
  if (!object->activeInHierarchy()) return;
  bool ownSubtree = false;
  for (const auto& component : object->components()) {
    if (!component->enabled()) continue;
    // Drawable is a mixin unrelated to Component, hence the dynamic_cast. The loop runs on after a
    // component claims the subtree, so its siblings on the same object still draw.
    if (auto* drawable = dynamic_cast<Drawable*>(component.get())) ownSubtree |= drawable->Draw(context);
  }
  if (ownSubtree) return;
  for (int i = 0; i < object->childCount(); ++i) Walk(object->GetChild(i), context);
}
}  // namespace

void RenderState::Build(DrawList& out) {
  Engine& engine = Engine::Get();
  Camera* camera = cameras.empty() ? nullptr : cameras.front();
  if (camera) out.clearColor = camera->background;
  context_.Begin(camera, engine.backend().ScreenSize());
  // Survivors are walked second, so they land above the active scene's items of equal layer and
  // order.
  for (Scene* scene : {&engine.activeScene(), &engine.survivors()})
    for (const auto& root : scene->roots()) Walk(root.get(), context_);
  context_.Finish(out);
}

bool RenderState::BuildFrame() {
  Build(frame_);
  DrawChanges& changes = frame_.changes;
  changes.gone.clear();
  changes.come.clear();
  changes.shownCount = shownCount_;
  // Without an earlier frame, or with a new clear colour, the comparison is skipped. When `known`
  // is false the two lists may be empty or half filled and mean nothing.
  changes.known = anyShown_ && shownClear_ == frame_.clearColor && FindChanges();
  return !changes.known || !changes.gone.empty() || !changes.come.empty();
}

bool RenderState::FindChanges() {
  const std::vector<DrawCommand>& now = frame_.commands;
  std::vector<std::uint32_t>& gone = frame_.changes.gone;
  std::vector<std::uint32_t>& come = frame_.changes.come;
  const std::size_t before = shownCount_, after = now.size();
  // Past this many, most of the picture changes anyway and listing them costs more than it saves.
  const std::size_t most = std::max<std::size_t>(64, std::max(before, after) / 2);
  // Equal counts are compared place by place, and a difference enters the same index in both
  // lists.
  if (before == after) {
    for (std::size_t i = 0; i < after; ++i)
      if (!SameDrawing(shown_[i], now[i])) {
        if (gone.size() >= most) return false;
        gone.push_back(static_cast<std::uint32_t>(i));
        come.push_back(static_cast<std::uint32_t>(i));
      }
    return true;
  }
  // Commands drawn or no longer drawn (a burst of particles, a piece gone) shift the rest without
  // changing it: a short look ahead finds where the two frames agree again.
  constexpr std::size_t kLookAhead = 32;
  std::size_t i = 0, j = 0;
  while (i < before && j < after) {
    if (SameDrawing(shown_[i], now[j])) {
      ++i;
      ++j;
      continue;
    }
    // Take A B C shown and A X B C now: at B against X, step 1 finds B one place further in the
    // new frame, so added = 1, `come` gets index 1, and B and C match again. The nearest agreement
    // wins, and an addition is tried before a removal at the same step.
    std::size_t added = 0, removed = 0;
    for (std::size_t step = 1; step <= kLookAhead && !added && !removed; ++step) {
      if (j + step < after && SameDrawing(shown_[i], now[j + step])) added = step;
      else if (i + step < before && SameDrawing(shown_[i + step], now[j])) removed = step;
    }
    // Nothing agrees within reach, so the pair counts as one command changed in place. This also
    // makes sure the loop advances.
    if (!added && !removed) added = removed = 1;
    for (; added > 0; --added) come.push_back(static_cast<std::uint32_t>(j++));
    for (; removed > 0; --removed) gone.push_back(static_cast<std::uint32_t>(i++));
    // Twice `most`, because both lists are counted together here.
    if (gone.size() + come.size() > 2 * most) return false;
  }
  // At most one of the frames has commands left over, and these have no counterpart in the other.
  for (; i < before; ++i) gone.push_back(static_cast<std::uint32_t>(i));
  for (; j < after; ++j) come.push_back(static_cast<std::uint32_t>(j));
  return gone.size() + come.size() <= 2 * most;
}

void RenderState::KeepShown() {
  // Copied into storage kept from frame to frame: the frame's names are borrowed from components
  // that may be gone by the next one.
  const std::vector<DrawCommand>& commands = frame_.commands;
  // Never shrunk, so the strings past the current count keep their room for a larger frame;
  // shownCount_ marks where the valid part ends.
  if (shown_.size() < commands.size()) shown_.resize(commands.size());
  for (std::size_t i = 0; i < commands.size(); ++i) {
    DrawCommand& kept = shown_[i];
    const DrawCommand& now = commands[i];
    // The kept names are set aside because the plain assignment would overwrite their storage and
    // copy the borrowed pointers. KeepCopyOf then writes the text into that storage and drops the
    // borrowing.
    DrawName sprite = std::move(kept.sprite), text = std::move(kept.text);
    kept = now;
    sprite.KeepCopyOf(now.sprite);
    text.KeepCopyOf(now.text);
    kept.sprite = std::move(sprite);
    kept.text = std::move(text);
  }
  shownCount_ = commands.size();
  shownClear_ = frame_.clearColor;
  anyShown_ = true;
}

void BuildDrawList(DrawList& out) { Engine::Get().render().Build(out); }

}  // namespace engine
