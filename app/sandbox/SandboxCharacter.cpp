/*
 * Plays "Hop" on request and returns to "Idle" at the clip's "OnHopEnd" event, which is also when
 * the hop is counted.
 */
#include "app/sandbox/SandboxCharacter.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"

void SandboxCharacter::Hop() {
  if (auto* animator = Object().GetComponent<Engine::Animator>()) {
    animator->Play("Hop");
  }
}

void SandboxCharacter::OnAnimationEvent(std::string_view method) {
  if (method != "OnHopEnd") {
    return;
  }
  ++hops_;
  if (auto* animator = Object().GetComponent<Engine::Animator>()) {
    animator->Play("Idle");
  }
}
