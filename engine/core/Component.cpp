/*
 * Passes enable changes and routine calls on to the current Runtime, and takes the life token from
 * the scene object, so the component must be attached before most of this is used.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Engine {

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  // Set before the runtime is told, so IsActiveAndEnabled already gives the new answer there.
  enabled_ = enabled;
  Runtime::Current().OnEnabledChanged(*this);
}

bool Component::IsActiveAndEnabled() const {
  return !destroyed_ && enabled_ && object_->ActiveInHierarchy();
}

RoutineId Component::StartRoutine(Routine routine) {
  return Runtime::Current().StartRoutine(*this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Runtime::Current().StopRoutine(id); }

void Component::StopAllRoutines() { Runtime::Current().StopRoutinesOf(*this); }

WeakLifeToken Component::Life() const { return object_->Life(); }

}  // namespace Engine
