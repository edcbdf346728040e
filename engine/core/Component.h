// A component lives on a scene object and is called by the engine:
//   Awake      once, when it is added (or, inside a template or scene build, once the
//              whole tree is built) and its object is active in the hierarchy;
//   OnEnable   each time it becomes active and enabled (right after Awake the first time);
//   Start      once, before its first Update;
//   Update     once per frame while active and enabled;
//   OnDisable  each time it stops being active and enabled, and before OnDestroy;
//   OnDestroy  once, when its object is destroyed (only if Awake ran).
// The order within a frame is described in Runtime.h.
// A component whose Update does something tells the window loop what that needs of the
// frames to come (UpdateActivity, core/Activity.h); one without an Update of its own needs
// nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Activity.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {

class SceneObject;
class Runtime;

using RoutineId = std::uint64_t;

class Component {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  SceneObject& Object() const { return *object_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const;
  bool IsDestroyed() const { return destroyed_; }
  // Start has run (what it sets up may be read from then on).
  bool Started() const { return started_; }

  // Runs the routine at once up to its first co_await; it stops with this object.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  WeakLifeToken Life() const;

  // What this component's Update needs of the frames to come, asked after a frame. The
  // default, Moving, holds for an Update that may change what is seen in any frame; one
  // that changes nothing until input, a timer or a slow drift says so. Never asked of a
  // component whose Update is the empty one of this class.
  virtual Activity UpdateActivity() const { return Activity::Moving(); }

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The empty Update marks its component as one that needs no frames for it.
  virtual void Update() { emptyUpdate_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // An animation of this object passed an event naming method (see engine/anim/Animator.h).
  virtual void OnAnimationEvent(std::string_view method) { (void)method; }

 private:
  friend class Runtime;
  friend class SceneObject;
  friend class Animator;

  SceneObject* object_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not
  bool destroyed_ = false;
  bool emptyUpdate_ = false;
  std::size_t registryIndex_ = 0;
};

}  // namespace Engine
