/*
 * Advances one particle through its life in small time steps. The setters store speeds, rates and
 * countdowns; UpdateParticle applies them in a fixed order: delay, lifetime, end of clip,
 * movement, change of speed, scale and alpha. It reports the end of life by returning false and
 * leaves the killing to its caller. The renderer and the animator may be missing, so each use of
 * them is guarded by a null check.
 */
#include "lib/particles/SpriteParticle.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

namespace Lib::SpriteParticles {

void SpriteParticle::Awake() {
  _spriteRenderer = Object().GetComponent<Engine::SpriteRenderer>();
  _animator = Object().GetComponent<Engine::Animator>();
}

void SpriteParticle::SetSprite(std::shared_ptr<const Engine::Sprite> sprite) {
  if (_spriteRenderer != nullptr) {
    _spriteRenderer->SetSprite(std::move(sprite));
  }
  // A clip left playing from the particle's last life would paint over the still sprite.
  if (_playingAnimation && _animator != nullptr && _animator->Controller() != nullptr) {
    _animator->Play(_animator->Controller()->DefaultState());
  }
  _playingAnimation = false;
}

void SpriteParticle::SetAnimation(std::string_view animationName) {
  if (_animator == nullptr) {
    return;
  }
  _animator->Play(animationName);
  _animator->Evaluate(0.0f);
  _playingAnimation = true;
}

void SpriteParticle::Delay(float seconds) {
  _delay = seconds;
  // A delay of 0 or less is only stored; it does not switch a hidden object back on.
  if (seconds > 0.0f) {
    Object().SetActive(false);
  }
}

void SpriteParticle::SetPhysics(float aVelocityX, float aVelocityY, float aAngularVelocity, float aFriction,
                                float aAngularDrag, float aGravity) {
  _velocity = {aVelocityX, aVelocityY};
  _angularVelocity = aAngularVelocity;
  _friction = aFriction;
  _angularDrag = aAngularDrag;
  _gravity = aGravity;
  // Without gravity, friction and drag the speeds stay constant, so the update can skip
  // recomputing them.
  _simplePhysics = aGravity == 0.0f && aFriction == 0.0f && aAngularDrag == 0.0f;
}

void SpriteParticle::Angle(float degrees) { Object().SetLocalRotation(degrees); }

void SpriteParticle::SetScale(float scaleX, float scaleY) { Object().SetLocalScale({scaleX, scaleY, 0.0f}); }

void SpriteParticle::SetScaleChange(eParameterChangeType type, float value) {
  _scaleChangeType = type;
  _scaleChange = value;
}

// The raw value is kept and only the shown opacity is clamped: an alpha of 1.5 fading by 1 per
// second stays fully opaque for the first 0.5 s.
void SpriteParticle::Alpha(float value) {
  _alpha = value;
  if (_spriteRenderer != nullptr) {
    _spriteRenderer->SetOpacity(std::clamp(value, 0.0f, 1.0f));
  }
}

void SpriteParticle::SetAlphaChange(eParameterChangeType type, float value) {
  _alphaChangeType = type;
  _alphaChange = value;
}

bool SpriteParticle::UpdateParticle(bool updateParameters) {
  return UpdateParticle(updateParameters, Engine::Time::DeltaTime());
}

bool SpriteParticle::UpdateParticle(bool updateParameters, float dt) {
  if (_delay > 0.0f) {
    _delay -= dt;
    if (_delay > 0.0f) {
      return true;
    }
    // The frame in which the wait runs out goes on as a normal step with the full dt.
    Object().SetActive(true);
  }
  // A lifetime set to 0 or less means no time limit. Only a countdown that crosses 0 ends the
  // particle, so the caller has to act on that false at once: a further call would take the
  // particle for an unlimited one.
  if (_lifetime > 0.0f) {
    _lifetime -= dt;
    if (_lifetime <= 0.0f) {
      return false;
    }
  }
  if (_playingAnimation && _animator != nullptr && _animator->NormalizedTime() >= 1.0f && !_animator->IsLooping()) {
    return false;
  }
  Engine::SceneObject& object = Object();
  if (_velocity.x != 0.0f || _velocity.y != 0.0f) {
    Engine::Vec3 position = object.LocalPosition();
    position.x += dt * _velocity.x;
    position.y += dt * _velocity.y;
    object.SetLocalPosition(position);
  }
  if (_angularVelocity != 0.0f) {
    object.SetLocalRotation(object.LocalRotation() + dt * _angularVelocity);
  }
  // The position above moved with the old speed; the new one counts from the next step. With v.y =
  // 10, gravity -10, friction 0.5 and dt 0.1, v.y becomes 10 + 0.1 * (-10 - 5) = 8.5.
  if (!_simplePhysics) {
    const Engine::Vec2 v = _velocity;
    const float av = _angularVelocity;
    _velocity.x = v.x - dt * (v.x * _friction);
    _velocity.y = v.y + dt * (_gravity - _friction * v.y);
    _angularVelocity = av - dt * (av * _angularDrag);
  }
  if (!updateParameters) {
    return true;
  }
  if (_scaleChangeType == eParameterChangeType::IN_TIME) {
    Engine::Vec3 scale = object.LocalScale();
    for (float* axis : {&scale.x, &scale.y}) {
      *axis += dt * _scaleChange;
      if (*axis < 0.0f) {
        *axis = 0.0f;
        // Shrinking ends for both axes once either reaches 0, as the sprite then has no area left
        // to show.
        if (_scaleChange < 0.0f) {
          _scaleChangeType = eParameterChangeType::NO_CHANGE;
        }
      }
    }
    object.SetLocalScale(scale);
  }
  if (_alphaChangeType == eParameterChangeType::IN_TIME) {
    _alpha += dt * _alphaChange;
    // The change stops only when it leads out of the range, so an alpha that starts outside can
    // still come back in.
    if ((_alpha < 0.0f && _alphaChange < 0.0f) || (_alpha > 1.0f && _alphaChange > 0.0f)) {
      _alphaChangeType = eParameterChangeType::NO_CHANGE;
    }
    if (_spriteRenderer != nullptr) {
      _spriteRenderer->SetOpacity(std::clamp(_alpha, 0.0f, 1.0f));
    }
  }
  return true;
}

// Lifetime, speeds, scale and alpha keep their last values here until they are set again.
void SpriteParticle::ResetOnKill() {
  _delay = 0.0f;
  Engine::Tweens::KillAllOf(Object());
  // A clip of its last life would otherwise go on where it stopped: an ended one-shot
  // would end the next life in its first frame.
  if (_playingAnimation && _animator != nullptr && _animator->Controller() != nullptr) {
    _animator->Play(_animator->Controller()->DefaultState());
  }
  _playingAnimation = false;
}

}  // namespace Lib::SpriteParticles
