#include "engine/Engine.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <limits>

#include "engine/Backend.h"
#include "engine/FolderLock.h"
#include "engine/FrameTap.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/Scene.h"

namespace engine {
namespace {

std::string LastPathPart(const std::string& path) {
  auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

Engine::Engine(Backend& backend, EngineOptions options)
    : backend_(backend),
      options_(std::move(options)),
      random_(options_.seed),
      cosmeticRandom_(options_.seed ^ 0x5EEDC0FFEEull),
      render_(std::make_unique<RenderState>()),
      activeScene_(std::make_unique<Scene>("")),
      survivors_(std::make_unique<Scene>("DontDestroyOnLoad")) {
  assert(!current_ && "one engine per thread at a time");
  current_ = this;
  ObjectTable::SetCurrent(&objects_);
  if (!options_.dataFolder.empty()) {
    folderLock_ = std::make_unique<FolderLock>(options_.dataFolder);
    dataFolderInUse_ = folderLock_->inUse();
    if (dataFolderInUse_)
      LogError(options_.dataFolder + ": " + folderLock_->whyNot() + "; this game's progress is not kept");
    else if (!folderLock_->held())
      LogWarning(options_.dataFolder + ": " + folderLock_->whyNot() + "; a second game on it would not be stopped");
  }
  prefs_ = std::make_unique<Prefs>(options_.dataFolder.empty() ? std::string() : DataPath("prefs.json"),
                                   dataFolderInUse_, [this](const std::string& failure) {
                                     NoteLastingWrite(DataPath("prefs.json"), failure);
                                   });
}

bool Engine::NoteLastingWrite(const std::string& file, const std::string& failure) {
  const auto found = std::find(failingWrites_.begin(), failingWrites_.end(), file);
  const bool wasFailing = found != failingWrites_.end();
  if (failure.empty()) {
    if (!wasFailing) return false;
    failingWrites_.erase(found);
    if (failingWrites_.empty()) LogInfo("saving works again");
    return false;
  }
  if (wasFailing) return false;
  if (failingWrites_.empty()) LogError(failure + "; progress is not being kept until a save works again");
  failingWrites_.push_back(file);
  return true;
}

Engine::~Engine() {
  // All of it while Get() still answers: hooks, frame locals and destructors call back in.
  // Every object still standing runs OnDisable and OnDestroy once, the screen's objects first, so
  // the records among the survivors still answer while the screen goes. Objects a hook makes go
  // the same way. Objects already destroyed wait in the graveyard, their hooks already run.
  for (;;) {
    Scene* scene = !activeScene_->roots_.empty() ? activeScene_.get()
                   : !survivors_->roots_.empty() ? survivors_.get()
                                                 : nullptr;
    if (!scene) break;
    GameObject* root = scene->roots_.back().get();
    if (root->destroyed_)
      graveyard_.push_back(root->Detach());
    else
      DestroyImmediate(root);
  }
  pendingDestroys_.clear();
  // Then every routine frame: a local's destructor may read its owner, which is still in memory.
  scheduler_.DestroyAll();
  tweens_.Clear();
  // Then the objects themselves.
  graveyard_.clear();
  componentGraveyard_.clear();
  ObjectTable::SetCurrent(nullptr);
  current_ = nullptr;
}


Ref<Object>& Engine::SeekInstanceSlot(const void* key, std::size_t& hint) {
  for (std::size_t i = 0; i < instanceSlots_.size(); ++i) {
    if (instanceSlots_[i].first == key) {
      hint = i;
      return instanceSlots_[i].second;
    }
  }
  hint = instanceSlots_.size();
  return instanceSlots_.emplace_back(key, Ref<Object>()).second;
}

std::string Engine::AssetPath(const std::string& relative) const { return options_.assetFolder + "/" + relative; }
std::string Engine::DataPath(const std::string& fileName) const {
  return options_.dataFolder.empty() ? std::string() : options_.dataFolder + "/" + fileName;
}

std::vector<Engine::Listed>::iterator Engine::FindSerial(std::vector<Listed>& list, std::uint64_t serial) {
  return std::lower_bound(list.begin(), list.end(), serial,
                          [](const Listed& entry, std::uint64_t s) { return entry.serial < s; });
}

void Engine::Register(Component* component) {
  component->registryIndex_ = static_cast<int>(components_.size());
  component->serial_ = nextSerial_++;
  components_.push_back(component);
}

void Engine::Unregister(Component* component) {
  int index = component->registryIndex_;
  if (index >= 0 && index < static_cast<int>(components_.size()) && components_[index] == component) {
    components_[index] = nullptr;
    ++registryGaps_;
  }
  auto drop = [this, component](std::vector<Listed>& list, bool& listed) {
    if (!listed) return;
    auto it = FindSerial(list, component->serial_);
    if (it != list.end() && it->component == component) it->component = nullptr;
    listed = false;
    listsDirty_ = true;
  };
  drop(pendingStarts_, component->inStarts_);
  drop(updaters_, component->inUpdaters_);
  drop(lateUpdaters_, component->inLateUpdaters_);
  component->registryIndex_ = -1;
}

void Engine::Enlist(Component* component) {
  auto add = [this, component](std::vector<Listed>& list, bool& listed, bool wanted) {
    if (listed || !wanted) return;
    listed = true;
    // Serials only grow, so a new component almost always goes last.
    auto it = list.empty() || list.back().serial < component->serial_ ? list.end() : FindSerial(list, component->serial_);
    const std::size_t at = static_cast<std::size_t>(it - list.begin());
    list.insert(it, Listed{component, component->serial_});
    // One that stood before the entry being visited has already had its turn this pass.
    if (walking_ == &list && at <= cursor_) ++cursor_;
  };
  add(pendingStarts_, component->inStarts_, !component->started_);
  add(updaters_, component->inUpdaters_, component->wantsUpdate_);
  add(lateUpdaters_, component->inLateUpdaters_, component->wantsLateUpdate_);
}

inline bool Engine::Runs(const Component* c) {
  return c->enabled_ && !c->destroyed_ && c->gameObject_ && c->gameObject_->activeInHierarchy();
}

void Engine::Frame(double dt) {
  if (dt < 0) dt = 0;
  ++frame_;
  // Events
  input_.BeginFrame();
  events_.clear();
  backKeyTaken_ = false;
  backend_.PollEvents(events_);
  if (frameTap_) frameTap_->BeforeFrame(frame_, dt, events_);
  for (const InputEvent& event : events_) {
    if (event.type == InputEvent::Type::BACK && backKeyHeld_) {
      backKeyTaken_ = true;
      continue;
    }
    switch (event.type) {
      case InputEvent::Type::QUIT: quitRequested_ = true; break;
      case InputEvent::Type::PAUSE: SendApplicationPause(true); break;
      case InputEvent::Type::RESUME: SendApplicationPause(false); break;
      default: input_.Apply(event); break;
    }
  }

  unscaledTime_ += dt;
  deltaTime_ = dt * timeScale_;
  time_ += deltaTime_;
  scheduler_.SetClock(time_, frame_);
  tweens_.SetCreationClock(time_, frame_);

  // Fixed steps, each followed by the routines waiting on one.
  while (fixedTime_ + kFixedStep <= time_ + 1e-9) {
    fixedTime_ += kFixedStep;
    scheduler_.RunPhase(WaitKind::FIXED_STEP);
  }

  ProcessStarts();
  // Components registered during a pass wait for the next frame's.
  std::uint64_t limit = nextSerial_;
  walking_ = &updaters_;
  for (cursor_ = 0; cursor_ < updaters_.size() && updaters_[cursor_].serial < limit; ++cursor_) {
    Component* c = updaters_[cursor_].component;
    if (c && c->wantsUpdate_ && c->started_ && Runs(c)) {
      c->Update();
      listsDirty_ |= !c->wantsUpdate_;
    }
  }
  walking_ = nullptr;

  tweens_.Step(time_, deltaTime_, frame_);
  scheduler_.RunPhase(WaitKind::SECONDS);

  limit = nextSerial_;
  walking_ = &lateUpdaters_;
  for (cursor_ = 0; cursor_ < lateUpdaters_.size() && lateUpdaters_[cursor_].serial < limit; ++cursor_) {
    Component* c = lateUpdaters_[cursor_].component;
    if (c && c->wantsLateUpdate_ && c->started_ && Runs(c)) {
      c->LateUpdate();
      listsDirty_ |= !c->wantsLateUpdate_;
    }
  }
  walking_ = nullptr;

  // An unchanged picture is not drawn again, unless the backend lost it (a resize, an expose).
  if (backend_.WantsDrawing() && (render_->BuildFrame() || backend_.NeedsRepaint())) {
    backend_.Present(render_->frame());
    render_->KeepShown();
  }

  scheduler_.RunPhase(WaitKind::END_OF_FRAME);

  RunDeferredDestroys();
  ApplyScreenLoads();
  // Frames of routines that finished or were cancelled this frame go here, while their owners are
  // still in memory; then the objects destroyed this frame are freed.
  scheduler_.Prune();
  graveyard_.clear();
  componentGraveyard_.clear();
  Compact();
  if (frameTap_) frameTap_->AfterFrame(frame_);
}

void Engine::ProcessStarts() {
  // Components added by a Start run start in the same pass.
  walking_ = &pendingStarts_;
  for (cursor_ = 0; cursor_ < pendingStarts_.size(); ++cursor_) {
    Component* c = pendingStarts_[cursor_].component;
    if (c && !c->started_ && c->awoken_ && Runs(c)) {
      c->started_ = true;
      listsDirty_ = true;
      c->Start();
    }
  }
  walking_ = nullptr;
}

void Engine::Compact() {
  CompactRegistry();
  if (!listsDirty_) return;
  listsDirty_ = false;
  // A component that is off leaves the lists; turning it on lists it again.
  auto prune = [](std::vector<Listed>& list, bool Component::*listed, auto done) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Listed& entry) {
                                Component* c = entry.component;
                                if (!c) return true;
                                if (c->enabledCalled_ && !done(c)) return false;
                                c->*listed = false;
                                return true;
                              }),
               list.end());
  };
  prune(pendingStarts_, &Component::inStarts_, [](Component* c) { return c->started_; });
  prune(updaters_, &Component::inUpdaters_, [](Component* c) { return !c->wantsUpdate_; });
  prune(lateUpdaters_, &Component::inLateUpdaters_, [](Component* c) { return !c->wantsLateUpdate_; });
}

void Engine::CompactRegistry() {
  // Only once half of it is gaps: pieces come and go every frame, and a walk over every component
  // each time would cost more than the gaps do.
  if (registryGaps_ * 2 <= components_.size()) return;
  std::size_t keep = 0;
  for (std::size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i];
    if (!c) continue;
    c->registryIndex_ = static_cast<int>(keep);
    components_[keep++] = c;
  }
  components_.resize(keep);
  registryGaps_ = 0;
}

double Engine::TimeToNextEvent() const {
  double next = std::min(scheduler_.NextWakeTime(), tweens_.NextEventTime());
  for (const PendingDestroy& pending : pendingDestroys_) next = std::min(next, pending.dueTime);
  if (!std::isfinite(next)) return std::numeric_limits<double>::infinity();
  return std::max(0.0, next - time_);
}

void Engine::Destroy(GameObject* object, float delay) {
  if (!object || object->destroyed_) return;
  if (delay <= 0) {
    // What the object owns stops now; the object itself goes at the end of the frame.
    object->pendingDestroy_ = true;
    std::vector<GameObject*> tree = TakeTreeList(object);
    for (std::size_t i = 0; i < tree.size(); ++i) {
      tweens_.StopAll(tree[i]);
      for (auto& c : tree[i]->components_) scheduler_.CancelOwner(c.get());
      for (auto& child : tree[i]->children_) tree.push_back(child.get());
    }
    GiveTreeList(std::move(tree));
  }
  pendingDestroys_.push_back({Ref<Object>(object), object, nullptr, time_ + std::max(0.0f, delay)});
}

void Engine::Destroy(Component* component, float delay) {
  if (!component || component->destroyed_) return;
  pendingDestroys_.push_back({Ref<Object>(component), nullptr, component, time_ + std::max(0.0f, delay)});
}

void Engine::RunDeferredDestroys() {
  // Most frames have nothing due: leave the list as it is rather than sort it into two new ones.
  const bool anyDue = std::any_of(pendingDestroys_.begin(), pendingDestroys_.end(), [this](const PendingDestroy& p) {
    return !p.object || p.dueTime <= time_ + 1e-9;
  });
  if (!anyDue) return;
  // Destroys asked for by OnDestroy hooks of this sweep wait for the next frame. Both lists keep
  // their room from frame to frame: pieces are destroyed by the dozen every move.
  std::vector<PendingDestroy> due = std::move(spareDue_);
  due.clear();
  std::size_t keep = 0;
  for (const PendingDestroy& pending : pendingDestroys_) {
    if (!pending.object) continue;
    if (pending.dueTime <= time_ + 1e-9)
      due.push_back(pending);
    else
      pendingDestroys_[keep++] = pending;
  }
  pendingDestroys_.resize(keep);
  for (PendingDestroy& pending : due) {
    if (!pending.object) continue;
    if (pending.asObject) {
      DestroyImmediate(pending.asObject);
    } else if (Component* c = pending.asComponent) {
      GameObject* owner = c->gameObject_;
      c->destroyed_ = true;
      owner->ForgetLookups();
      scheduler_.CancelOwner(c);
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      c->MarkDead();
      if (c->awoken_) c->OnDestroy();
      auto& list = owner->components_;
      auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
      if (it != list.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        list.erase(it);
        // Again once it has left the list: the hooks above may have asked the object again.
        owner->ForgetLookups();
        Unregister(doomed.get());
        // Freed after the frame: the component may be running right now.
        componentGraveyard_.push_back(std::move(doomed));
      }
    }
  }
  due.clear();
  spareDue_ = std::move(due);
}

void Engine::DestroyTree(GameObject* object) {
  // Everything in the tree reads as dead before any OnDestroy runs, so teardown hooks see
  // consistent handles.
  std::vector<GameObject*> tree = TakeTreeList(object);
  for (std::size_t i = 0; i < tree.size(); ++i)
    for (auto& child : tree[i]->children_) tree.push_back(child.get());
  for (GameObject* o : tree) {
    o->destroyed_ = true;
    o->MarkDead();
    tweens_.StopAll(o);
    o->ForgetLookups();
    for (auto& c : o->components_) {
      c->destroyed_ = true;
      scheduler_.CancelOwner(c.get());
      c->MarkDead();
    }
  }
  for (GameObject* o : tree) {
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->OnDisable();
      }
      if (c->awoken_) c->OnDestroy();
    }
  }
  GiveTreeList(std::move(tree));
}

std::vector<GameObject*> Engine::TakeTreeList(GameObject* root) {
  // A hook run during a walk may start another, which then makes its own list.
  std::vector<GameObject*> tree = std::move(spareTree_);
  tree.clear();
  tree.push_back(root);
  return tree;
}

void Engine::GiveTreeList(std::vector<GameObject*> tree) {
  if (tree.capacity() > spareTree_.capacity()) spareTree_ = std::move(tree);
}

void Engine::DestroyImmediate(GameObject* object) {
  if (!object || object->destroyed_) return;
  DestroyTree(object);
  object->activeInHierarchy_ = false;
  if (!object->scene_) return;
  graveyard_.push_back(object->Detach());
}

void Engine::DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  GameObject* root = object->Root();
  if (root->scene_ == survivors_.get()) return;
  std::unique_ptr<GameObject> owned = root->Detach();
  owned->SetScene(survivors_.get());
  survivors_->roots_.push_back(std::move(owned));
}

GameObject* Engine::Find(const std::string& name) const {
  std::vector<const GameObject*> stack;
  for (const Scene* scene : {activeScene_.get(), survivors_.get()}) {
    for (auto it = scene->roots_.rbegin(); it != scene->roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
      const GameObject* o = stack.back();
      stack.pop_back();
      if (!o->activeInHierarchy_ || o->destroyed_) continue;
      if (o->name == name) return const_cast<GameObject*>(o);
      for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(it->get());
    }
  }
  return nullptr;
}

void Engine::RegisterTemplate(const std::string& path, Factory factory) {
  templates_[path] = Template{std::move(factory), std::string()};
}

void Engine::TemplateTable::Add(const std::string& path, Factory factory) {
  entries_[path] = Entry{std::move(factory), LastPathPart(path) + "(Clone)"};
}

void Engine::UseTemplates(std::shared_ptr<const TemplateTable> table) {
  if (!table || table == sharedTemplates_) return;
  // What the table it replaces held stays registered, unless the new one replaces it.
  if (sharedTemplates_)
    for (const auto& [path, entry] : sharedTemplates_->entries_)
      if (!table->entries_.count(path) && !templates_.count(path)) templates_[path] = Template{entry.factory, entry.cloneName};
  for (auto it = templates_.begin(); it != templates_.end();)
    it = table->entries_.count(it->first) ? templates_.erase(it) : std::next(it);
  sharedTemplates_ = std::move(table);
}

bool Engine::HasTemplate(const std::string& path) const {
  return templates_.count(path) != 0 || (sharedTemplates_ && sharedTemplates_->entries_.count(path) != 0);
}

GameObject* Engine::Instantiate(const std::string& path, GameObject* parent) {
  const Factory* factory = nullptr;
  const std::string* cloneName = nullptr;
  if (auto it = templates_.find(path); it != templates_.end()) {
    Template& made = it->second;
    if (made.cloneName.empty()) made.cloneName = LastPathPart(path) + "(Clone)";
    factory = &made.factory;
    cloneName = &made.cloneName;
  } else if (sharedTemplates_) {
    if (auto shared = sharedTemplates_->entries_.find(path); shared != sharedTemplates_->entries_.end()) {
      factory = &shared->second.factory;
      cloneName = &shared->second.cloneName;
    }
  }
  if (!factory) {
    if (std::find(missingTemplates_.begin(), missingTemplates_.end(), path) == missingTemplates_.end()) {
      missingTemplates_.push_back(path);
      LogError("no template at \"" + path + "\"");
    }
    return nullptr;
  }
  GameObject* object = (*factory)(parent);
  if (object) object->name = *cloneName;
  return object;
}

void Engine::RegisterScreen(const std::string& name, ScreenBuilder builder) {
  for (auto& screen : screens_)
    if (screen.first == name) {
      screen.second = std::move(builder);
      return;
    }
  screens_.emplace_back(name, std::move(builder));
}

void Engine::LoadScreen(const std::string& name) { pendingScreen_ = name; }

std::shared_ptr<ScreenLoad> Engine::LoadScreenAsync(const std::string& name) {
  auto load = std::make_shared<ScreenLoad>();
  load->name = name;
  asyncLoads_.push_back(load);
  return load;
}

void Engine::CancelScreenLoad(const std::shared_ptr<ScreenLoad>& load) {
  asyncLoads_.erase(std::remove(asyncLoads_.begin(), asyncLoads_.end(), load), asyncLoads_.end());
}

const std::string& Engine::activeScreenName() const { return activeScreenName_; }

void Engine::ApplyScreenLoads() {
  if (pendingScreen_.empty() && asyncLoads_.empty()) return;
  std::string next = std::exchange(pendingScreen_, std::string());
  for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
    ScreenLoad& load = **it;
    if (!load.allowActivation) {
      load.progress = 0.9f;  // loaded, held back
      ++it;
      continue;
    }
    next = load.name;
    load.progress = 1;
    load.isDone = true;
    it = asyncLoads_.erase(it);
  }
  if (!next.empty()) ActivateScreen(next);
}

void Engine::ActivateScreen(const std::string& name) {
  auto it = std::find_if(screens_.begin(), screens_.end(), [&](const auto& s) { return s.first == name; });
  if (it == screens_.end()) {
    LogError("no screen named \"" + name + "\"");
    return;
  }
  // Tear the old screen down completely before the new one's objects wake.
  while (!activeScene_->roots_.empty()) DestroyImmediate(activeScene_->roots_.back().get());
  pendingDestroys_.erase(std::remove_if(pendingDestroys_.begin(), pendingDestroys_.end(),
                                        [](const PendingDestroy& p) { return !p.object; }),
                         pendingDestroys_.end());
  activeScene_ = std::make_unique<Scene>(name);
  activeScreenIndex_ = static_cast<int>(it - screens_.begin());
  activeScreenName_ = name;
  ScreenBuilder builder = it->second;
  builder();
}

void Engine::SendApplicationPause(bool paused) {
  std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationPause(paused);
}

void Engine::SendApplicationQuit() {
  std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = components_[i]; c && c->isActiveAndEnabled()) c->OnApplicationQuit();
}

void Engine::OpenURL(const std::string& url) {
  // Links come from data files; only web pages are opened, never local files or other schemes.
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    LogWarning("not opening \"" + url + "\": only http and https links are opened");
    return;
  }
  backend_.OpenURL(url);
}

void Destroy(GameObject* object, float delay) { Engine::Get().Destroy(object, delay); }
void Destroy(Component* component, float delay) { Engine::Get().Destroy(component, delay); }
void DestroyImmediate(GameObject* object) { Engine::Get().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject* object) { Engine::Get().DontDestroyOnLoad(object); }
GameObject* Instantiate(const std::string& path, GameObject* parent) { return Engine::Get().Instantiate(path, parent); }

}  // namespace engine
