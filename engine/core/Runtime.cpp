/*
 * Owns the scene objects and drives them through each frame. Step advances the clock, takes in the
 * input, runs starts, updates and routines, then the frame hooks, and leaves destruction and scene
 * changes to EndOfFrame. Components sit in one registry in the order they were attached; a
 * destroyed one leaves a null slot, and its object's memory waits in released_, so that loops and
 * hooks still running stay valid until the frame ends. The free functions at the bottom forward to
 * the current runtime.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Returned by reference, so that the constructor and destructor can replace the pointer.
Runtime*& CurrentRuntime() {
  static Runtime* current = nullptr;
  return current;
}

template <class Entry>
auto FindNamed(std::vector<Entry>& entries, std::string_view name) {
  return std::find_if(entries.begin(), entries.end(), [name](const Entry& e) { return e.first == name; });
}

template <class Fn>
void ForEachInTree(SceneObject& object, Fn&& fn) {
  fn(object);
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    ForEachInTree(object.Child(i), fn);
  }
}

}  // namespace

// Runtimes stack: the newest is current and its destructor restores the one before, so they must
// be destroyed in reverse order of creation.
Runtime::Runtime() : previous_(CurrentRuntime()) { CurrentRuntime() = this; }

// This runtime stays current until the last line, so hooks that run during the teardown can still
// reach it. Objects go first, while routines and services still exist; the services then go from
// the back of their list.
Runtime::~Runtime() {
  while (!roots_.empty()) {
    DestroyNow(*roots_.back());
  }
  routines_.clear();
  released_.clear();
  while (!services_.empty()) {
    services_.pop_back();
  }
  CurrentRuntime() = previous_;
}

Runtime& Runtime::Current() {
  assert(CurrentRuntime() != nullptr && "no engine runtime exists");
  return *CurrentRuntime();
}

Runtime* Runtime::TryCurrent() { return CurrentRuntime(); }

void Runtime::Step(float rawDeltaSeconds, float idleSeconds) {
  clock_.Advance(rawDeltaSeconds, idleSeconds);
  input_.BeginFrame();
  RunStarts();
  RunUpdates();
  ResumeRoutines();
  for (const FrameSlot slot : FRAME_SLOTS) {
    // Hooks of one slot run in the order they were added. The size is read anew each round, so a
    // hook added for this slot or a later one still runs this frame; one for an earlier slot waits
    // for the next.
    for (std::size_t i = 0; i < hooks_.size(); ++i) {
      if (hooks_[i].first == slot) {
        // A copy: a hook may add another (a subsystem made on first use), which can move
        // the list while this one runs.
        const std::function<void()> hook = hooks_[i].second;
        hook();
      }
    }
  }
  EndOfFrame();
}

void Runtime::AddActivitySource(std::function<Activity()> source) { activitySources_.push_back(std::move(source)); }

// Folds the wishes of components, routines and activity sources into one Activity. Anything that
// needs the very next frame returns Moving at once, without asking the rest.
Activity Runtime::NextActivity() const {
  if (!input_.Quiet() || pendingScene_ || !pendingDestroy_.empty() || !pendingAwake_.empty()) {
    return Activity::Moving();
  }
  Activity activity = Activity::Resting();
  for (const Component* component : components_) {
    if (component == nullptr || !component->live_) {
      continue;
    }
    // Start is still owed, and only a further frame can call it.
    if (!component->started_) {
      return Activity::Moving();
    }
    if (!component->emptyUpdate_) {
      activity = activity.With(component->UpdateActivity());
    }
  }
  for (const auto& entry : routines_) {
    const RoutineState& state = entry->state;
    if (state.done) {
      continue;
    }
    switch (state.wait) {
      case RoutineState::Wait::GameTime:
        // A stopped clock (a time scale of 0) never gets there; input may start it again.
        if (clock_.TimeScale() > 0.0f) {
          // Converts the game time left into real time: until = 10 at game time 9 with a time
          // scale of 0.5 is 2 real seconds from now.
          activity = activity.With(Activity::Until(
              clock_.UnscaledTime() + (state.until - clock_.GameTime()) / static_cast<double>(clock_.TimeScale())));
        }
        break;
      case RoutineState::Wait::UnscaledTime: activity = activity.With(Activity::Until(state.until)); break;
      case RoutineState::Wait::None:
      case RoutineState::Wait::Frame:
      case RoutineState::Wait::Until: return Activity::Moving();
    }
  }
  for (const auto& source : activitySources_) {
    activity = activity.With(source());
  }
  return activity;
}

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent) {
  std::unique_ptr<SceneObject> created(new SceneObject(std::move(name)));
  SceneObject& object = *created;
  object.parent_ = parent;
  if (parent != nullptr) {
    // Without this, components added under an inactive parent would wake at once.
    object.activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(created));
  } else {
    roots_.push_back(std::move(created));
  }
  return object;
}

// Kept as a weak reference: an object queued twice, or destroyed before the frame ends, reads as
// empty by then and is skipped.
void Runtime::DestroyAtEndOfFrame(SceneObject& object) { pendingDestroy_.emplace_back(&object); }

void Runtime::DestroyNow(SceneObject& object) {
  if (object.destroyed_) {
    return;
  }
  // Torn down before it is detached, so the object's hooks still find it in its place in the tree.
  TearDown(object);
  // The memory outlives this call until the end of the frame: the caller may be a hook of
  // the object itself (a duplicate service destroying itself in Awake), and the engine
  // still walks it after the hook returns.
  released_.push_back(Detach(object));
}

// Marks the root, because BuildScene looks at roots alone when it decides what leaves; the whole
// tree above and around the object is kept with it.
void Runtime::KeepAcrossScenes(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent_ != nullptr) {
    root = root->parent_;
  }
  root->persistent_ = true;
}

std::vector<Component*> Runtime::LiveComponents(bool includeInactive) const {
  std::vector<Component*> live;
  for (Component* component : components_) {
    if (component != nullptr && !component->destroyed_ &&
        (includeInactive || component->object_->activeInHierarchy_)) {
      live.push_back(component);
    }
  }
  return live;
}

void Runtime::RegisterScene(std::string name, SceneBuilder builder) {
  if (auto it = FindNamed(scenes_, name); it != scenes_.end()) {
    it->second = std::move(builder);
    return;
  }
  scenes_.emplace_back(std::move(name), std::move(builder));
}

bool Runtime::HasScene(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [name](const auto& e) { return e.first == name; });
}

// Only notes the name; EndOfFrame builds the scene. True means the scene is known, not that it is
// loaded, and of several calls in one frame the last one wins.
bool Runtime::LoadScene(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene \"" + std::string(name) + "\" is not registered.");
    return false;
  }
  pendingScene_ = std::string(name);
  return true;
}

// Builds before it returns, so the objects of the old scene are torn down under the caller.
bool Runtime::LoadSceneNow(std::string_view name) {
  if (!HasScene(name)) {
    Log::Error("Scene \"" + std::string(name) + "\" is not registered.");
    return false;
  }
  BuildScene(std::string(name));
  return true;
}

void Runtime::BuildScene(const std::string& name) {
  // Gathered first, because DestroyNow erases from roots_ and would upset a loop over it. The
  // pointers stay valid even if a hook destroys one of these roots early: the memory is held in
  // released_, and DestroyNow ignores a second call.
  std::vector<SceneObject*> leaving;
  for (const auto& root : roots_) {
    if (!root->persistent_) {
      leaving.push_back(root.get());
    }
  }
  for (SceneObject* root : leaving) {
    DestroyNow(*root);
  }
  activeScene_ = name;
  // Copy the builder: building may register scenes and move the table.
  const SceneBuilder builder = FindNamed(scenes_, name)->second;
  // Components attached from here on wait for EndConstruction, so the first Awake finds the scene
  // complete.
  BeginConstruction();
  builder();
  EndConstruction();
}

void Runtime::RegisterTemplate(std::string name, TemplateBuilder builder) {
  if (auto it = FindNamed(templates_, name); it != templates_.end()) {
    it->second = std::move(builder);
    return;
  }
  templates_.emplace_back(std::move(name), std::move(builder));
}

bool Runtime::HasTemplate(std::string_view name) const {
  return std::any_of(templates_.begin(), templates_.end(), [name](const auto& e) { return e.first == name; });
}

SceneObject* Runtime::Instantiate(std::string_view name, SceneObject* parent, Vec3 worldPosition) {
  auto it = FindNamed(templates_, name);
  if (it == templates_.end()) {
    return nullptr;
  }
  // Copied for the same reason as a scene's builder: it may register templates and move the table.
  const TemplateBuilder builder = it->second;
  BeginConstruction();
  SceneObject& root = CreateObject(std::string(name), parent);
  root.SetWorldPosition(worldPosition);
  builder(root);
  EndConstruction();
  // The builder or an Awake may have destroyed the object. Reading the flag is still valid, as the
  // memory lasts until the end of the frame.
  return root.destroyed_ ? nullptr : &root;
}

void Runtime::BeginConstruction() { ++constructionDepth_; }

// Constructions nest, as when a scene's builder instantiates a template; only the outermost end
// wakes the components. The depth is already 0 when the hooks run, so a component that an Awake
// attaches wakes at once.
void Runtime::EndConstruction() {
  assert(constructionDepth_ > 0);
  if (--constructionDepth_ > 0) {
    return;
  }
  // Taken out of the member first: an Awake that instantiates a template fills and empties
  // pendingAwake_ itself, which would break a loop over it.
  std::vector<Component*> waiting = std::exchange(pendingAwake_, {});
  for (Component* component : waiting) {
    // A component on an inactive object is dropped here; ActivateTree wakes it when the object is
    // first activated.
    if (component->destroyed_ || component->awoken_ || !component->object_->activeInHierarchy_) {
      continue;
    }
    component->awoken_ = true;
    component->Awake();
    RefreshLiveness(*component);
  }
}

void Runtime::AddFrameHook(FrameSlot slot, std::function<void()> hook) {
  hooks_.emplace_back(slot, std::move(hook));
}

// Returns 0 when the routine is refused.
RoutineId Runtime::StartRoutine(Component& owner, Routine routine) {
  if (owner.destroyed_ || !owner.object_->activeInHierarchy_) {
    Log::Warning("A routine cannot start on \"" + owner.object_->name_ + "\": the object is inactive.");
    return 0;
  }
  auto entry = std::make_unique<RoutineEntry>(RoutineEntry{nextRoutineId_++, &owner, std::move(routine), {}});
  RoutineEntry& started = *entry;
  // Listed before it begins, so that stopping the owner's routines during the first stretch
  // reaches this one too. Entries live on the heap, so the reference holds when the routine starts
  // others and the list grows.
  routines_.push_back(std::move(entry));
  started.routine.Begin(started.state);
  return started.id;
}

// Only marks the entry. A routine may stop itself, and erasing it here would destroy the coroutine
// while it runs; ResumeRoutines and EndOfFrame sweep the marked ones out.
void Runtime::StopRoutine(RoutineId id) {
  for (auto& entry : routines_) {
    if (entry->id == id) {
      entry->state.done = true;
    }
  }
}

void Runtime::StopRoutinesOf(const Component& owner) {
  for (auto& entry : routines_) {
    if (entry->owner == &owner) {
      entry->state.done = true;
    }
  }
}

std::size_t Runtime::RunningRoutineCount() const {
  return static_cast<std::size_t>(
      std::count_if(routines_.begin(), routines_.end(), [](const auto& e) { return !e->state.done; }));
}

void Runtime::OnComponentAttached(Component& component) {
  // Lets TearDown clear the slot without a search; EndOfFrame renumbers it when the list closes
  // up.
  component.registryIndex_ = components_.size();
  components_.push_back(&component);
  if (constructionDepth_ > 0) {
    pendingAwake_.push_back(&component);
    return;
  }
  if (component.object_->activeInHierarchy_) {
    component.awoken_ = true;
    component.Awake();
    RefreshLiveness(component);
  }
}

// Calls OnEnable or OnDisable only when the outcome differs from live_. The flag changes before
// the hook runs, so a hook that leads back here does not trigger itself again.
void Runtime::RefreshLiveness(Component& component) {
  const bool shouldBeLive = component.awoken_ && !component.destroyed_ && component.enabled_ &&
                            component.object_->activeInHierarchy_;
  if (shouldBeLive && !component.live_) {
    component.live_ = true;
    component.OnEnable();
  } else if (!shouldBeLive && component.live_) {
    component.live_ = false;
    component.OnDisable();
  }
}

void Runtime::OnEnabledChanged(Component& component) { RefreshLiveness(component); }

void Runtime::OnActiveChanged(SceneObject& object) {
  const bool parentActive = object.parent_ == nullptr || object.parent_->activeInHierarchy_;
  object.activeInHierarchy_ = parentActive && object.activeSelf_;
  ActivateTree(object);
}

// Expects the object's own activeInHierarchy_ to be set already. Handles its components before its
// children, and descends only into children whose state changes: under a child that is switched
// off itself, nothing is different.
void Runtime::ActivateTree(SceneObject& object) {
  const bool active = object.activeInHierarchy_;
  // Index loops: a hook may add components or children while this runs.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    Component& component = *object.components_[i];
    if (component.destroyed_) {
      continue;
    }
    if (!active) {
      StopRoutinesOf(component);
    } else if (!component.awoken_ && constructionDepth_ == 0) {
      component.awoken_ = true;
      component.Awake();
    }
    RefreshLiveness(component);
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    SceneObject& child = *object.children_[i];
    const bool childActive = active && child.activeSelf_;
    if (childActive != child.activeInHierarchy_) {
      child.activeInHierarchy_ = childActive;
      ActivateTree(child);
    }
  }
}

void Runtime::OnObjectMoved(SceneObject& object, SceneObject* newParent) {
  // Must come before parent_ changes, as Detach searches the list of the old parent.
  std::unique_ptr<SceneObject> owned = Detach(object);
  object.parent_ = newParent;
  if (newParent != nullptr) {
    newParent->children_.push_back(std::move(owned));
  } else {
    // An object moved to the top leaves with the scene unless KeepAcrossScenes is called for it
    // again.
    object.persistent_ = false;
    roots_.push_back(std::move(owned));
  }
  const bool parentActive = newParent == nullptr || newParent->activeInHierarchy_;
  if ((parentActive && object.activeSelf_) != object.activeInHierarchy_) {
    OnActiveChanged(object);
  }
}

void Runtime::TearDown(SceneObject& object) {
  object.destroyed_ = true;
  // Dropped before any hook runs, so references to the object already read as empty in OnDisable
  // and OnDestroy.
  object.life_.reset();
  for (auto& owned : object.components_) {
    Component& component = *owned;
    StopRoutinesOf(component);
    if (component.live_) {
      component.live_ = false;
      component.OnDisable();
    }
    // A component that never had its Awake gets no OnDestroy either.
    if (component.awoken_) {
      component.OnDestroy();
    }
    component.destroyed_ = true;
    // Nulled rather than erased: RunStarts and RunUpdates may be walking the list by index, and
    // the other components' indices must hold.
    components_[component.registryIndex_] = nullptr;
  }
  for (std::size_t i = 0; i < object.children_.size(); ++i) {
    if (!object.children_[i]->destroyed_) {
      TearDown(*object.children_[i]);
    }
  }
}

// Hands ownership to the caller, who must store the result or the object is freed. parent_ is left
// as it was.
std::unique_ptr<SceneObject> Runtime::Detach(SceneObject& object) {
  auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
  auto it = std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &object; });
  assert(it != siblings.end());
  std::unique_ptr<SceneObject> owned = std::move(*it);
  siblings.erase(it);
  return owned;
}

void Runtime::RunStarts() {
  // The count is fixed up front, so a component attached by a Start waits for the next frame.
  // Indexing survives the list growing under the loop.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    if (component != nullptr && component->live_ && !component->started_) {
      component->started_ = true;
      component->Start();
    }
  }
}

void Runtime::RunUpdates() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = components_[i];
    // A component attached or enabled since RunStarts is not started yet, so its first Update
    // never comes before its Start.
    if (component != nullptr && component->live_ && component->started_) {
      component->Update();
    }
  }
}

bool Runtime::ReadyToResume(const RoutineState& state) const {
  // Holds a routine back until a later frame than the one in its state: with frame 7 stored it
  // resumes in frame 8 at the earliest, even after a wait of 0 seconds.
  if (state.done || clock_.FrameCount() <= state.frame) {
    return false;
  }
  switch (state.wait) {
    case RoutineState::Wait::Frame: return true;
    case RoutineState::Wait::GameTime: return clock_.GameTime() >= state.until;
    case RoutineState::Wait::UnscaledTime: return clock_.UnscaledTime() >= state.until;
    case RoutineState::Wait::Until: return state.predicate && state.predicate();
    case RoutineState::Wait::None: return false;
  }
  return false;
}

void Runtime::ResumeRoutines() {
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineEntry* entry = routines_[i].get();
    if (ReadyToResume(entry->state)) {
      // Cleared before resuming, because the routine sets its next wait while it runs; clearing
      // afterwards would wipe that out.
      entry->state.wait = RoutineState::Wait::None;
      entry->state.leaf.resume();
    }
  }
  std::erase_if(routines_, [](const auto& e) { return e->state.done; });
}

void Runtime::EndOfFrame() {
  // The list is swapped out first, so an object queued by a hook during this loop is destroyed at
  // the end of the next frame.
  for (Ref<SceneObject>& doomed : std::exchange(pendingDestroy_, {})) {
    if (SceneObject* object = doomed.Get()) {
      DestroyNow(*object);
    }
  }
  if (pendingScene_) {
    const std::string name = std::move(*pendingScene_);
    // Reset before building, so a scene requested while this one is built or the old one torn down
    // is kept for the next frame.
    pendingScene_.reset();
    BuildScene(name);
  }
  // Finished routines go before the released objects, so no coroutine outlives the owner its
  // locals may point to.
  std::erase_if(routines_, [](const auto& e) { return e->state.done; });
  released_.clear();
  std::erase(components_, nullptr);
  // Closing the gaps shifts the entries: A, null, C becomes A, C, and C's index drops from 2 to 1.
  // TearDown would clear the wrong slot with the old number.
  for (std::size_t i = 0; i < components_.size(); ++i) {
    components_[i]->registryIndex_ = i;
  }
}

namespace Scenes {
// Like the other free functions here, needs a living runtime, since Current asserts that there is
// one.
void Register(std::string name, SceneBuilder builder) {
  Runtime::Current().RegisterScene(std::move(name), std::move(builder));
}
bool Load(std::string_view name) { return Runtime::Current().LoadScene(name); }
const std::string& ActiveName() { return Runtime::Current().ActiveSceneName(); }
}  // namespace Scenes

namespace Templates {
void Register(std::string name, TemplateBuilder builder) {
  Runtime::Current().RegisterTemplate(std::move(name), std::move(builder));
}
bool Exists(std::string_view name) { return Runtime::Current().HasTemplate(name); }
// Null if the name is unknown or the new object was destroyed while being built, so callers must
// check.
SceneObject* Instantiate(std::string_view name, SceneObject* parent, Vec3 worldPosition) {
  return Runtime::Current().Instantiate(name, parent, worldPosition);
}
}  // namespace Templates

namespace Screen {
int Width() { return Runtime::Current().GetScreenSize().width; }
int Height() { return Runtime::Current().GetScreenSize().height; }
}  // namespace Screen

namespace Application {
void Quit() { Runtime::Current().RequestQuit(); }
bool QuitRequested() { return Runtime::Current().QuitRequested(); }
bool CanSwitchFullscreen() { return Runtime::Current().CanSwitchFullscreen(); }
bool Fullscreen() { return Runtime::Current().Fullscreen(); }
void SetFullscreen(bool fullscreen) { Runtime::Current().SetFullscreen(fullscreen); }
}  // namespace Application

}  // namespace Engine
