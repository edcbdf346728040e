// Owns a fixed pool of particles made from one template: emits them one by one, in bursts
// or as a timed flow, and advances and recycles them once per frame (driven by
// SpriteParticlesManager). The pool never grows: the live particles are the first Count()
// slots, the idle ones the rest, switched off under the emitter's object.
//
// When the pool is full, a forced emission takes over the oldest live particle (the one
// emitted longest ago) without running its kill hook; an unforced one returns null.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "lib/particles/SpriteParticleParams.h"

namespace Engine {
class SceneObject;
}

namespace Lib::SpriteParticles {

class SpriteParticle;

enum class eEmitterMode : std::int32_t {
  NONE = 0,
  FLOW = 1,
  EXPLODE = 2,  // the last order was a burst (it ends any flow)
};

using ParticleCallback = std::function<void(SpriteParticle&)>;

class SpriteParticlesEmitter : public Engine::Component {
 public:
  static constexpr int DEFAULT_MAX_PARTICLES = 16;
  static constexpr float DEFAULT_PERIOD = 0.1f;

  SpriteParticlesEmitter();

  // Members: "maxParticles", "particlePrefab" (a template name), "period", "forceEmit",
  // "emitPoint" [x, y], "params" (see SpriteParticleParams::FromJson).
  void Configure(const nlohmann::json& json);

  // The template and capacity of the pool. The pool is made when the emitter wakes, or at
  // once when it is awake already and has none yet; a made pool keeps its size.
  void SetParticlePrefab(std::string particlePrefab, int maxParticles = DEFAULT_MAX_PARTICLES);
  bool HasPool() const { return !_particles.empty(); }
  int MaxParticles() const { return _maxParticles; }

  Engine::Vec2 EmiterPoint() const { return _emitPoint; }
  void EmiterPoint(Engine::Vec2 point) { _emitPoint = point; }
  Engine::SceneObject* EmitObject() const { return _emitObject.Get(); }
  void EmitObject(Engine::SceneObject* object) { _emitObject = object; }
  Engine::SceneObject* Parent() const { return _parent.Get(); }
  void Parent(Engine::SceneObject* parent) { _parent = parent; }
  const std::shared_ptr<SpriteParticleParams>& Params() const { return _params; }
  void Params(std::shared_ptr<SpriteParticleParams> params);
  const std::shared_ptr<SpriteParticleParams>& AlternativeParams() const { return _alternativeParams; }
  void AlternativeParams(std::shared_ptr<SpriteParticleParams> params) { _alternativeParams = std::move(params); }
  float Period() const { return _period; }
  void Period(float seconds) { _period = seconds; }
  bool ForceEmit() const { return _forceEmit; }
  void ForceEmit(bool force) { _forceEmit = force; }
  eEmitterMode Mode() const { return _mode; }
  int FlowCounter() const { return _flowCounter; }
  int Count() const { return _counterUsed; }
  // The particle in a slot (live ones first), for tools and tests.
  SpriteParticle* ParticleAt(int index) const;

  void EmitAt(float x, float y) { _emitPoint = {x, y}; }
  // Reads the object's local position now; a later move of the object changes nothing.
  void EmitAtObject(const Engine::SceneObject& object);

  // One particle, or null when the pool is full and forceEmit is false. cleanSetup gives a
  // neutral particle (no lifetime limit, scale 1, opacity 1, no motion, no delay) for the
  // caller to dress; otherwise it is drawn from the parameters.
  SpriteParticle* EmitParticle(bool forceEmit, bool cleanSetup);
  void Explode(int quantity, const ParticleCallback& callback = {});
  // period -1 keeps the current period; total -1 flows without end.
  void Flow(float period, int quantity, int total, bool immediate, const ParticleCallback& callback = {});
  void StopFlow() { _mode = eEmitterMode::NONE; }
  void KillAllParticles(bool silent);
  // Stops the drawn motion of the parameters and forgets the live particles without
  // switching them off: they stand still where they are until their slots are used again.
  void Clean();

  // One frame of work; the manager calls it.
  void UpdateEmitter();

  void Gravity(float value);
  void Friction(float value);
  void AngularDrag(float value);
  void MinScale(float value);
  void MaxScale(float value);
  void MinAngle(float value);
  void MaxAngle(float value);
  void Lifetime(float value);
  void SetXSpeed(float min, float max);
  void SetYSpeed(float min, float max);
  void SetAngularSpeed(float min, float max);
  void SetAlpha(float min, float max);
  void SetScale(float min, float max);
  void SetAngle(float min, float max);
  void SetAdvScale(float aMinX, float aMaxX, float aMinY, float aMaxY);
  void SetScaleChange(eParameterChangeType type, float param1, float param2);
  void SetAlphaChange(eParameterChangeType type, float param1, float param2);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void CreatePool();
  void KillParticleAt(int index);
  int OldestLiveSlot() const;
  void SetUp(SpriteParticle& particle, const SpriteParticleParams& p);
  void EmitBurst(int quantity, const ParticleCallback& callback);

  int _maxParticles = DEFAULT_MAX_PARTICLES;
  std::string _particlePrefab;
  Engine::Vec2 _emitPoint;
  Engine::Ref<Engine::SceneObject> _emitObject;
  Engine::Ref<Engine::SceneObject> _parent;
  float _period = DEFAULT_PERIOD;
  bool _forceEmit = false;
  std::shared_ptr<SpriteParticleParams> _params;
  std::shared_ptr<SpriteParticleParams> _alternativeParams;
  eEmitterMode _mode = eEmitterMode::NONE;
  int _flowQuantity = 0;
  int _flowTotal = 0;
  int _flowCounter = 0;
  std::vector<SpriteParticle*> _particles;
  int _counterUsed = 0;
  double _timer = 0.0;
  std::uint64_t _emissions = 0;
  bool _awake = false;
};

}  // namespace Lib::SpriteParticles
