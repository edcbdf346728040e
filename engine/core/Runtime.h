// The running engine: every object, the clock, input, scenes, templates and routines.
// Exactly one Runtime exists at a time (the game's or a test's headless host) and the
// static helpers (Time::, Input::, Scenes::, Templates::, FindAll) reach it.
//
// One frame, in this order:
//   1. the clock advances (a stall is clamped to MAX_FRAME_TIME) and input is latched;
//   2. Start runs for every active and enabled component that has not started yet, in the
//      order the components were added;
//   3. Update runs for every started, active and enabled component, in the same order;
//      components added during this step get their Start and Update from the next frame;
//   4. routines whose wait is over resume, in the order they were started;
//   5. the frame hooks run slot by slot, in the order of FrameSlot, whatever order the
//      services behind them were first used in; hooks of one slot run in the order they
//      were added:
//        PointerDispatch  the user interface hands this frame's input to its controls, in
//                         one place for the whole frame (ui/PointerDispatcher.h): presses
//                         and drags, then the wheel, then keyboard and gamepad focus
//                         (ui/FocusNavigator.h), so a key press and a click never both act,
//        Tweens           tweens and sequences move (tween/TweenRunner.h),
//        Animators        animators pose their objects (anim/AnimatorRunner.h),
//        Particles        the particle systems of the layers above the engine move,
//        Render           last look at the frame before it is drawn;
//   6. end of frame: objects passed to Destroy are destroyed, then a scene load asked for
//      during the frame takes place (its build runs before the next frame).
// The window loop draws the frame once Step returns (sdl/GameLoop.h), then asks NextActivity
// what the frames to come need, and sleeps while nothing does.
// Destroying an object calls OnDisable (where the component was live) and then OnDestroy
// on every component of the subtree, parents before children. An object destroyed at once
// leaves the hierarchy at once, but its memory is freed only at the end of the frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Activity.h"
#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace Engine {

// The named places of step 5 above, in the order they run.
enum class FrameSlot { PointerDispatch, Tweens, Animators, Particles, Render };
inline constexpr FrameSlot FRAME_SLOTS[] = {FrameSlot::PointerDispatch, FrameSlot::Tweens, FrameSlot::Animators,
                                            FrameSlot::Particles, FrameSlot::Render};

using SceneBuilder = std::function<void()>;
using TemplateBuilder = std::function<void(SceneObject& root)>;

struct ScreenSize {
  int width = 1280;
  int height = 800;
};

class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& Current();
  static Runtime* TryCurrent();

  // One frame after rawDeltaSeconds of real time, idleSeconds of which the window loop slept
  // through because nothing needed a frame (see Clock::Advance).
  void Step(float rawDeltaSeconds, float idleSeconds = 0.0f);

  Clock& GetClock() { return clock_; }
  InputState& GetInput() { return input_; }
  ScreenSize GetScreenSize() const { return screen_; }
  void SetScreenSize(ScreenSize size) { screen_ = size; }

  // Asks the game loop to end once the current frame is drawn (the player leaving the game).
  // It cannot be taken back; a host without a loop only records it.
  void RequestQuit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // The window that can go fullscreen installs how (set) and whether it is (get); without
  // one (the browser, a headless host) the game cannot switch it.
  void SetFullscreenSwitch(std::function<void(bool)> set, std::function<bool()> get) {
    setFullscreen_ = std::move(set);
    isFullscreen_ = std::move(get);
  }
  bool CanSwitchFullscreen() const { return setFullscreen_ && isFullscreen_; }
  bool Fullscreen() const { return isFullscreen_ && isFullscreen_(); }
  void SetFullscreen(bool fullscreen) {
    if (CanSwitchFullscreen() && fullscreen != isFullscreen_()) {
      setFullscreen_(fullscreen);
    }
  }

  // Objects.
  SceneObject& CreateObject(std::string name, SceneObject* parent);
  void DestroyAtEndOfFrame(SceneObject& object);
  void DestroyNow(SceneObject& object);
  void KeepAcrossScenes(SceneObject& object);
  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  std::vector<Component*> LiveComponents(bool includeInactive) const;

  // Scenes, registered by name; Load takes effect at the end of the frame.
  void RegisterScene(std::string name, SceneBuilder builder);
  bool HasScene(std::string_view name) const;
  bool LoadScene(std::string_view name);
  // Builds a scene at once (start-up and tests); false if it is not registered.
  bool LoadSceneNow(std::string_view name);
  const std::string& ActiveSceneName() const { return activeScene_; }

  // Templates, registered by name; an instance is a new object named after the template.
  void RegisterTemplate(std::string name, TemplateBuilder builder);
  bool HasTemplate(std::string_view name) const;
  SceneObject* Instantiate(std::string_view name, SceneObject* parent, Vec3 worldPosition);

  // While a construction is open, Awake and OnEnable wait until the whole tree is built,
  // so a builder can wire up its components before they run.
  void BeginConstruction();
  void EndConstruction();

  // Runs hook every frame in its slot; a hook added while its slot runs joins in that frame.
  void AddFrameHook(FrameSlot slot, std::function<void()> hook);

  // What the frames after this one need (core/Activity.h), asked between frames: the most
  // demanding of this frame's input, what is left to start, build or destroy, the routines'
  // waits, the Update of every live component and the activity sources.
  Activity NextActivity() const;
  // A service whose work in the frame hooks may change what is seen reports it here.
  void AddActivitySource(std::function<Activity()> source);

  // A subsystem that belongs to this runtime (tweens, animators, sound), made on first use
  // as T(Runtime&) and destroyed with the runtime, after its objects, newest first.
  template <class T>
  T& Service() {
    if (T* existing = TryService<T>()) {
      return *existing;
    }
    auto made = std::make_shared<T>(*this);
    T& service = *made;
    services_.emplace_back(&kServiceKey<T>, std::move(made));
    return service;
  }
  template <class T>
  T* TryService() const {
    for (const auto& [key, service] : services_) {
      if (key == &kServiceKey<T>) {
        return static_cast<T*>(service.get());
      }
    }
    return nullptr;
  }

  // Routines.
  RoutineId StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component& owner);
  std::size_t RunningRoutineCount() const;

  // Called by SceneObject and Component.
  void OnComponentAttached(Component& component);
  void OnActiveChanged(SceneObject& object);
  void OnEnabledChanged(Component& component);
  void OnObjectMoved(SceneObject& object, SceneObject* newParent);

 private:
  friend class SceneObject;

  template <class T>
  static constexpr char kServiceKey = 0;  // its address tells the service types apart

  struct RoutineEntry {
    RoutineId id;
    Component* owner;
    Routine routine;
    RoutineState state;
  };

  void RunStarts();
  void RunUpdates();
  void ResumeRoutines();
  void EndOfFrame();
  void RefreshLiveness(Component& component);
  void ActivateTree(SceneObject& object);
  void DestroyTree(SceneObject& object);
  void TearDown(SceneObject& object);
  std::unique_ptr<SceneObject> Detach(SceneObject& object);
  void BuildScene(const std::string& name);
  bool ReadyToResume(const RoutineState& state) const;

  Clock clock_;
  InputState input_;
  ScreenSize screen_;
  bool quitRequested_ = false;
  std::function<void(bool)> setFullscreen_;
  std::function<bool()> isFullscreen_;
  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::vector<Component*> components_;  // in the order added; null once destroyed
  std::vector<Component*> pendingAwake_;
  int constructionDepth_ = 0;
  std::vector<Ref<SceneObject>> pendingDestroy_;
  std::vector<std::unique_ptr<SceneObject>> released_;  // destroyed; freed at the end of the frame
  std::vector<std::pair<std::string, SceneBuilder>> scenes_;
  std::vector<std::pair<std::string, TemplateBuilder>> templates_;
  std::optional<std::string> pendingScene_;
  std::string activeScene_;
  std::vector<std::pair<FrameSlot, std::function<void()>>> hooks_;
  std::vector<std::function<Activity()>> activitySources_;
  std::vector<std::unique_ptr<RoutineEntry>> routines_;
  RoutineId nextRoutineId_ = 1;
  std::vector<std::pair<const void*, std::shared_ptr<void>>> services_;
  Runtime* previous_ = nullptr;
};

// Every live component of type T in the loaded scenes, in the order they were added.
template <class T>
std::vector<T*> FindAll(bool includeInactive = false) {
  std::vector<T*> found;
  for (Component* component : Runtime::Current().LiveComponents(includeInactive)) {
    if (auto* typed = dynamic_cast<T*>(component)) {
      found.push_back(typed);
    }
  }
  return found;
}

namespace Scenes {
void Register(std::string name, SceneBuilder builder);
bool Load(std::string_view name);
const std::string& ActiveName();
}  // namespace Scenes

namespace Templates {
void Register(std::string name, TemplateBuilder builder);
bool Exists(std::string_view name);
SceneObject* Instantiate(std::string_view name, SceneObject* parent = nullptr, Vec3 worldPosition = {});
}  // namespace Templates

namespace Screen {
int Width();
int Height();
}  // namespace Screen

namespace Application {
// Ends the game after this frame (see Runtime::RequestQuit).
void Quit();
bool QuitRequested();
// Whether the game runs in a window it may switch to fullscreen and back (the desktop).
bool CanSwitchFullscreen();
bool Fullscreen();
void SetFullscreen(bool fullscreen);
}  // namespace Application

// Opens a construction for the lifetime of the scope (see Runtime::BeginConstruction).
class ConstructionScope {
 public:
  ConstructionScope() { Runtime::Current().BeginConstruction(); }
  ~ConstructionScope() { Runtime::Current().EndConstruction(); }
  ConstructionScope(const ConstructionScope&) = delete;
  ConstructionScope& operator=(const ConstructionScope&) = delete;
};

}  // namespace Engine
