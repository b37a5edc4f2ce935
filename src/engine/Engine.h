#pragma once

#include <cassert>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/Input.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Scheduler.h"
#include "engine/Tween.h"
#include "engine/Component.h"

namespace engine {

class Backend;
class Canvas;
class Collider2D;
class Component;
class FolderLock;
class FrameTap;
class GameObject;
class Prefs;
class RenderState;
class Scene;

struct EngineOptions {
  std::uint64_t seed = 1;
  // Lasting files and preferences; empty keeps preferences in memory. The engine holds the
  // folder's lock while it runs (see dataFolderInUse).
  std::string dataFolder;
  std::string assetFolder = CRUMBLEWAY_ASSET_DIR;
};

// A screen loaded in the background: progress stops at 0.9 until activation is allowed.
struct ScreenLoad {
  std::string name;
  float progress = 0;
  bool isDone = false;
  bool allowActivation = true;
};

// The running game: frame loop, scenes and screens, time, routines, tweens, input, random.
// One runs per thread at a time, and game code reaches it through Engine::Get(). Everything the
// game changes while it runs lives in its engine, so engines on different threads of one process
// share nothing.
//
// Frame order: events → fixed steps (and routines waiting on one) → Start/Update → tweens →
// routines waiting on time, the next frame or a condition → LateUpdate → render →
// end-of-frame routines → deferred destroys and screen loads → frames of finished and cancelled
// routines destroyed → destroyed objects freed.
//
// Teardown runs OnDisable and OnDestroy of every object still standing, once (the screen's
// objects first, then the survivors), then destroys every routine frame, then frees the objects:
// a hook or a frame local may still touch its owner and the engine.
class Engine {
 public:
  Engine(Backend& backend, EngineOptions options);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine& Get() {
    assert(current_ && "no engine running on this thread");
    return *current_;
  }
  [[nodiscard]] static bool Exists() { return current_ != nullptr; }

  // One frame of `dt` real seconds (scaled by timeScale for the game).
  void Frame(double dt);
  // Scaled seconds until the next routine wake-up or tween start or end; +inf when nothing waits.
  [[nodiscard]] double TimeToNextEvent() const;
  // Replays watch or feed every frame through this; nullptr for none. Not owned.
  void SetFrameTap(FrameTap* tap) { frameTap_ = tap; }

  // Time
  [[nodiscard]] double time() const { return time_; }
  [[nodiscard]] float deltaTime() const { return static_cast<float>(deltaTime_); }
  [[nodiscard]] double unscaledTime() const { return unscaledTime_; }
  [[nodiscard]] float timeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
  [[nodiscard]] std::uint64_t frameCount() const { return frame_; }
  static constexpr double kFixedStep = 0.02;

  // Objects
  void Destroy(GameObject* object, float delay = 0);
  void Destroy(Component* component, float delay = 0);
  void DestroyImmediate(GameObject* object);
  void DontDestroyOnLoad(GameObject* object);
  // First active object with this name, survivors included.
  [[nodiscard]] GameObject* Find(const std::string& name) const;

  // Templates: named factories that build an object; instances are named "<last path part>(Clone)".
  using Factory = std::function<GameObject*(GameObject* parent)>;
  void RegisterTemplate(const std::string& path, Factory factory);
  // Templates many engines can share, built once: a bot's thread starts an engine every game.
  class TemplateTable {
   public:
    void Add(const std::string& path, Factory factory);

   private:
    friend class Engine;
    struct Entry {
      Factory factory;
      std::string cloneName;
    };
    std::unordered_map<std::string, Entry> entries_;
  };
  // Registers every template of `table` at once, as if one by one: they replace those registered
  // before, and those registered after replace them.
  void UseTemplates(std::shared_ptr<const TemplateTable> table);
  [[nodiscard]] bool HasTemplate(const std::string& path) const;
  // nullptr (and one log line per path) when no template has that path.
  GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);

  // Screens, registered by name in build order.
  using ScreenBuilder = std::function<void()>;
  void RegisterScreen(const std::string& name, ScreenBuilder builder);
  // Replaces the active screen at the end of this frame.
  void LoadScreen(const std::string& name);
  std::shared_ptr<ScreenLoad> LoadScreenAsync(const std::string& name);
  // Drops a background load that has not activated yet (its overlay went before letting it in).
  void CancelScreenLoad(const std::shared_ptr<ScreenLoad>& load);
  [[nodiscard]] int activeScreenIndex() const { return activeScreenIndex_; }
  [[nodiscard]] const std::string& activeScreenName() const;
  [[nodiscard]] Scene& activeScene() { return *activeScene_; }
  [[nodiscard]] Scene& survivors() { return *survivors_; }

  // App events
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  void Quit() { quitRequested_ = true; }
  [[nodiscard]] bool quitRequested() const { return quitRequested_; }
  void OpenURL(const std::string& url);
  void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }
  [[nodiscard]] bool networkReachable() const { return networkReachable_; }
  // While held, a back press goes only to the holder (a full-screen ad): the game sees none, and
  // backKeyTaken() tells the holder it came this frame.
  void HoldBackKey(bool held) { backKeyHeld_ = held; }
  [[nodiscard]] bool backKeyTaken() const { return backKeyTaken_; }

  // Services
  [[nodiscard]] Scheduler& scheduler() { return scheduler_; }
  [[nodiscard]] TweenManager& tweens() { return tweens_; }
  [[nodiscard]] const ObjectTable& objects() const { return objects_; }
  // Enabled colliders on active objects, for point queries.
  [[nodiscard]] std::vector<Collider2D*>& colliders() { return colliders_; }
  // Every canvas alive, active or not, in no particular order: a press looks only at these
  // instead of walking the whole scene.
  [[nodiscard]] std::vector<Canvas*>& canvases() { return canvases_; }
  // The slot of a single instance, one per `key` (any address unique to its kind); empty until
  // something claims it, and empty again once that object is destroyed.
  [[nodiscard]] Ref<Object>& InstanceSlot(const void* key) {
    std::size_t unused = 0;
    return SeekInstanceSlot(key, unused);
  }
  // The same, looking first where `hint` says the slot stood the last time (a guess, checked) and
  // leaving it there: some kinds are asked for every frame and with every piece.
  [[nodiscard]] Ref<Object>& InstanceSlot(const void* key, std::size_t& hint) {
    if (hint < instanceSlots_.size() && instanceSlots_[hint].first == key) return instanceSlots_[hint].second;
    return SeekInstanceSlot(key, hint);
  }
  [[nodiscard]] Random& random() { return random_; }
  [[nodiscard]] Random& cosmeticRandom() { return cosmeticRandom_; }
  [[nodiscard]] const InputState& input() const { return input_; }
  [[nodiscard]] Backend& backend() { return backend_; }
  [[nodiscard]] Prefs& prefs() { return *prefs_; }
  [[nodiscard]] RenderState& render() { return *render_; }
  [[nodiscard]] const EngineOptions& options() const { return options_; }
  [[nodiscard]] std::string AssetPath(const std::string& relative) const;
  // Empty when there is no data folder: nothing lasting is kept.
  [[nodiscard]] std::string DataPath(const std::string& fileName) const;
  // Another game holds the data folder: what is there is read, and nothing is written (said
  // once, when the engine starts).
  [[nodiscard]] bool dataFolderInUse() const { return dataFolderInUse_; }
  // Writes of lasting files (progress, preferences) report here, with why one failed or empty
  // when it worked. While any of them fails only the first failure is said on stderr, so a full
  // disk is one line rather than one a save; once they all work again that is said too. True
  // when the file named has just begun to fail.
  bool NoteLastingWrite(const std::string& file, const std::string& failure);

  // Component bookkeeping (called by GameObject and Component).
  void Register(Component* component);
  void Unregister(Component* component);
  // A component became enabled on an active object, or stopped being so.
  void Enlist(Component* component);
  void Delist(Component* component) { listsDirty_ = true; }

 private:
  // Component::isActiveAndEnabled, inline for the frame loop, which asks it of every listed component.
  static bool Runs(const Component* c);
  void ProcessStarts();
  void RunDeferredDestroys();
  void ApplyScreenLoads();
  void ActivateScreen(const std::string& name);
  void DestroyTree(GameObject* object);
  // A list holding `root`, with the room the last walk of a tree left; and that room given back.
  std::vector<GameObject*> TakeTreeList(GameObject* root);
  void GiveTreeList(std::vector<GameObject*> tree);
  void Compact();
  void CompactRegistry();
  // InstanceSlot's search when the hint missed; it leaves the hint on the slot.
  Ref<Object>& SeekInstanceSlot(const void* key, std::size_t& hint);

  static inline thread_local Engine* current_ = nullptr;

  // First member, so it outlives everything that holds an id into it.
  ObjectTable objects_;
  Backend& backend_;
  EngineOptions options_;
  Scheduler scheduler_;
  TweenManager tweens_;
  Random random_;
  Random cosmeticRandom_;
  InputState input_;
  std::unique_ptr<FolderLock> folderLock_;
  bool dataFolderInUse_ = false;
  std::vector<std::string> failingWrites_;  // lasting files whose last write failed
  std::unique_ptr<Prefs> prefs_;
  // Before the scenes: cameras leave its list as they go.
  std::unique_ptr<RenderState> render_;
  std::vector<Collider2D*> colliders_;
  std::vector<Canvas*> canvases_;
  std::vector<std::pair<const void*, Ref<Object>>> instanceSlots_;

  double time_ = 0;
  double unscaledTime_ = 0;
  double deltaTime_ = 0;
  double fixedTime_ = 0;
  float timeScale_ = 1;
  std::uint64_t frame_ = 0;

  std::unique_ptr<Scene> activeScene_;
  std::unique_ptr<Scene> survivors_;
  std::vector<std::unique_ptr<GameObject>> graveyard_;
  std::vector<std::unique_ptr<Component>> componentGraveyard_;
  std::vector<Component*> components_;
  // The components that may still need Start, Update or LateUpdate, in registration order; the
  // frame loop walks only these, so components without per-frame work cost nothing.
  // Each list is in registration order and holds only components that were enabled on an active
  // object since it was last pruned; an entry whose component is gone keeps its serial, so the
  // list stays searchable.
  struct Listed {
    Component* component;
    std::uint64_t serial;
  };
  std::vector<Listed> pendingStarts_;
  std::vector<Listed> updaters_;
  std::vector<Listed> lateUpdaters_;
  // The list a frame pass walks and where it stands, so that a component listed during the pass
  // is met exactly where it would have stood had it never left.
  static std::vector<Listed>::iterator FindSerial(std::vector<Listed>& list, std::uint64_t serial);
  std::vector<Listed>* walking_ = nullptr;
  std::size_t cursor_ = 0;
  std::uint64_t nextSerial_ = 1;
  bool listsDirty_ = false;  // pruned when components come, go or stop; a skipped entry costs little meanwhile
  std::size_t registryGaps_ = 0;  // entries of components_ left empty by components that went

  struct PendingDestroy {
    Ref<Object> object;
    GameObject* asObject = nullptr;
    Component* asComponent = nullptr;
    double dueTime = 0;
  };
  std::vector<PendingDestroy> pendingDestroys_;
  std::vector<PendingDestroy> spareDue_;  // the sweep's list of those due, kept for its room
  std::vector<GameObject*> spareTree_;

  struct Template {
    Factory factory;
    std::string cloneName;  // made at the first instance: pieces are instantiated by the thousand
  };
  std::unordered_map<std::string, Template> templates_;
  std::shared_ptr<const TemplateTable> sharedTemplates_;  // looked in after templates_
  std::vector<std::string> missingTemplates_;
  std::vector<std::pair<std::string, ScreenBuilder>> screens_;
  int activeScreenIndex_ = -1;
  std::string activeScreenName_;
  std::string pendingScreen_;
  std::vector<std::shared_ptr<ScreenLoad>> asyncLoads_;

  FrameTap* frameTap_ = nullptr;
  bool quitRequested_ = false;
  bool networkReachable_ = true;
  bool backKeyHeld_ = false;
  bool backKeyTaken_ = false;
  std::vector<InputEvent> events_;
};

// Unity-style shorthands for game code.
class Time {
 public:
  [[nodiscard]] static float deltaTime() { return Engine::Get().deltaTime(); }
  [[nodiscard]] static double time() { return Engine::Get().time(); }
  [[nodiscard]] static float timeScale() { return Engine::Get().timeScale(); }
  static void SetTimeScale(float scale) { Engine::Get().SetTimeScale(scale); }
};

void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
void DestroyImmediate(GameObject* object);
void DontDestroyOnLoad(GameObject* object);
GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr);

}  // namespace engine
