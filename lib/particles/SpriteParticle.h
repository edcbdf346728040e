// One particle: a small scene object with a sprite renderer, an animator and this
// component. Its emitter makes it once, switches it on to emit it, advances it once per
// frame and switches it off to kill it; it is never created or destroyed while playing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "lib/particles/SpriteParticleParams.h"

namespace Engine {
class Animator;
class Sprite;
class SpriteRenderer;
}  // namespace Engine

namespace Lib::SpriteParticles {

class SpriteParticlesEmitter;

class SpriteParticle : public Engine::Component {
 public:
  // Hooks for particles with their own behaviour, called by the emitter.
  virtual void OnCreate(SpriteParticlesEmitter& particleEmitter) { (void)particleEmitter; }
  virtual void OnEmit(SpriteParticlesEmitter& particleEmitter) { (void)particleEmitter; }
  virtual void OnKill(SpriteParticlesEmitter& particleEmitter) { (void)particleEmitter; }

  // Callers set the sorting layer and order of a fresh particle here. Null only on an
  // object without a sprite renderer.
  Engine::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer; }

  void SetSprite(std::shared_ptr<const Engine::Sprite> sprite);
  // Starts the named state from its beginning and shows its first frame at once.
  void SetAnimation(std::string_view animationName);
  void Lifetime(float seconds) { _lifetime = seconds; }
  // A positive delay hides the particle and holds it still until the delay runs out.
  void Delay(float seconds);
  void SetPhysics(float aVelocityX, float aVelocityY, float aAngularVelocity, float aFriction, float aAngularDrag,
                  float aGravity);
  void Angle(float degrees);
  void SetScale(float scale) { SetScale(scale, scale); }
  void SetScale(float scaleX, float scaleY);
  void SetScaleChange(eParameterChangeType type, float value);
  void Alpha(float value);
  void SetAlphaChange(eParameterChangeType type, float value);

  // One frame; false when the particle must be killed. The emitter always passes true.
  bool UpdateParticle(bool updateParameters);
  // The same with an explicit frame time, for code that steps particles itself.
  bool UpdateParticle(bool updateParameters, float deltaTime);

  float RemainingLifetime() const { return _lifetime; }
  float RemainingDelay() const { return _delay; }
  Engine::Vec2 Velocity() const { return _velocity; }
  float AngularVelocity() const { return _angularVelocity; }
  float CurrentAlpha() const { return _alpha; }
  eParameterChangeType ScaleChangeType() const { return _scaleChangeType; }
  eParameterChangeType AlphaChangeType() const { return _alphaChangeType; }
  bool PlayingAnimation() const { return _playingAnimation; }

 protected:
  void Awake() override;

 private:
  friend class SpriteParticlesEmitter;

  // Back to a blank particle when the emitter takes it back: no wait is left over for
  // its next emission, and no tween or animation of its last life goes on.
  void ResetOnKill();

  float _lifetime = 0.0f;
  float _delay = 0.0f;
  Engine::Vec2 _velocity;
  float _angularVelocity = 0.0f;
  float _friction = 0.0f;
  float _angularDrag = 0.0f;
  float _gravity = 0.0f;
  float _alpha = 1.0f;
  float _scaleChange = 0.0f;
  eParameterChangeType _scaleChangeType = eParameterChangeType::NO_CHANGE;
  float _alphaChange = 0.0f;
  eParameterChangeType _alphaChangeType = eParameterChangeType::NO_CHANGE;
  bool _simplePhysics = true;
  Engine::SpriteRenderer* _spriteRenderer = nullptr;
  Engine::Animator* _animator = nullptr;
  bool _playingAnimation = false;
  // Emission order, so that a full pool gives up its oldest particle first.
  std::uint64_t _emissionStamp = 0;
};

}  // namespace Lib::SpriteParticles
