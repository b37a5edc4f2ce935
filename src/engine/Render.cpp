#include "engine/Render.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Backend.h"

namespace engine {
namespace {
std::vector<std::string>& LayerNames() {
  static std::vector<std::string> names{"Background", "Default", "Item", "Effect", "UI", "On Top UI"};
  return names;
}
std::vector<Camera*>& Cameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> namesBackToFront) { LayerNames() = std::move(namesBackToFront); }

int SortingLayers::IndexOf(const std::string& name) {
  const auto& names = LayerNames();
  auto it = std::find(names.begin(), names.end(), name);
  if (it != names.end()) return static_cast<int>(it - names.begin());
  auto fallback = std::find(names.begin(), names.end(), "Default");
  return fallback != names.end() ? static_cast<int>(fallback - names.begin()) : 0;
}

RenderContext::RenderContext(Camera* camera, Vec2 screenSize) : camera_(camera), screenSize_(screenSize) {}

void RenderContext::AddWorld(int layer, int order, DrawCommand command) {
  std::vector<DrawCommand> one;
  one.push_back(std::move(command));
  entries_.push_back({layer, order, sequence_++, std::move(one)});
}

void RenderContext::AddBlock(int layer, int order, std::vector<DrawCommand> commands) {
  entries_.push_back({layer, order, sequence_++, std::move(commands)});
}

Vec2 RenderContext::WorldToScreen(Vec3 world) const {
  return camera_ ? camera_->WorldToScreenPoint(world) : Vec2(world.x, world.y);
}

float RenderContext::PixelsPerUnit() const { return camera_ ? camera_->PixelsPerUnit() : 1; }

void RenderContext::Finish(DrawList& out) {
  std::stable_sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  for (Entry& entry : entries_)
    for (DrawCommand& command : entry.commands) out.commands.push_back(std::move(command));
  entries_.clear();
}

bool SpriteRenderer::Draw(RenderContext& context) {
  if (sprite.empty() || color.a <= 0) return false;
  GameObject* object = gameObject();
  Vec3 scale = object->lossyScale();
  float ppu = context.PixelsPerUnit();
  DrawCommand command;
  command.kind = DrawCommand::Kind::SPRITE;
  command.sprite = sprite;
  command.center = context.WorldToScreen(object->position());
  command.size = {size.x * scale.x * ppu, size.y * scale.y * ppu};
  if (command.size.x == 0 || command.size.y == 0) return false;
  command.rotation = object->worldRotationZ();
  command.color = color;
  command.flipX = flipX;
  if (worldClip) {
    Vec2 topLeft = context.WorldToScreen(Vec3(worldClip->x, worldClip->y + worldClip->h));
    Vec2 bottomRight = context.WorldToScreen(Vec3(worldClip->x + worldClip->w, worldClip->y));
    command.clip = Rect{topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y};
  }
  context.AddWorld(SortingLayers::IndexOf(sortingLayerName), sortingOrder, std::move(command));
  return false;
}

Camera* Camera::main() {
  auto& cameras = Cameras();
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() { Cameras().push_back(this); }

void Camera::OnDisable() {
  auto& cameras = Cameras();
  cameras.erase(std::remove(cameras.begin(), cameras.end(), this), cameras.end());
}

Camera::~Camera() { OnDisable(); }

float Camera::aspect() const {
  Vec2 screen = Engine::Get().backend().ScreenSize();
  return screen.y > 0 ? screen.x / screen.y : 1;
}

float Camera::PixelsPerUnit() const {
  Vec2 screen = Engine::Get().backend().ScreenSize();
  return orthographicSize > 0 ? screen.y / (2 * orthographicSize) : 1;
}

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
void Walk(GameObject* object, RenderContext& context) {
  if (!object->activeInHierarchy()) return;
  bool ownSubtree = false;
  for (const auto& component : object->components()) {
    if (!component->enabled()) continue;
    if (auto* drawable = dynamic_cast<Drawable*>(component.get())) ownSubtree |= drawable->Draw(context);
  }
  if (ownSubtree) return;
  for (int i = 0; i < object->childCount(); ++i) Walk(object->GetChild(i), context);
}
}  // namespace

void BuildDrawList(DrawList& out) {
  Engine& engine = Engine::Get();
  Camera* camera = Camera::main();
  if (camera) out.clearColor = camera->background;
  RenderContext context(camera, engine.backend().ScreenSize());
  for (Scene* scene : {&engine.activeScene(), &engine.survivors()})
    for (const auto& root : scene->roots()) Walk(root.get(), context);
  context.Finish(out);
}

}  // namespace engine
