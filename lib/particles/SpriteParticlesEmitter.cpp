/*
 * Keeps one emitter's particles in an array split at _counterUsed: an emission takes the slot at
 * the split and moves it up, a kill swaps its particle to the split and moves it down. Start
 * values come from the alternative parameters when they are set, otherwise from the shared record
 * that the setters at the end write to. Explode and Flow choose the mode, and UpdateEmitter checks
 * it against game time, emits what is due and advances the live particles. A pool must exist
 * first, made through Awake or SetParticlePrefab; without one, emission and updates do nothing.
 */
#include "lib/particles/SpriteParticlesEmitter.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesManager.h"

namespace Lib::SpriteParticles {

namespace {
// The random depth a particle is born at, so that particles of one order do not all
// stack in emission order.
constexpr float MAX_BIRTH_DEPTH = 0.01f;
}  // namespace

SpriteParticlesEmitter::SpriteParticlesEmitter() : _params(std::make_shared<SpriteParticleParams>()) {}

// A member that is absent or of the wrong type leaves the current value alone. Only the values are
// stored here; the pool is built from them later.
void SpriteParticlesEmitter::Configure(const nlohmann::json& json) {
  if (const auto it = json.find("maxParticles"); it != json.end() && it->is_number_integer()) {
    _maxParticles = it->get<int>();
  }
  if (const auto it = json.find("particlePrefab"); it != json.end() && it->is_string()) {
    _particlePrefab = it->get<std::string>();
  }
  if (const auto it = json.find("period"); it != json.end() && it->is_number()) {
    _period = it->get<float>();
  }
  if (const auto it = json.find("forceEmit"); it != json.end() && it->is_boolean()) {
    _forceEmit = it->get<bool>();
  }
  if (const auto it = json.find("emitPoint"); it != json.end() && it->is_array() && it->size() == 2 &&
                                               (*it)[0].is_number() && (*it)[1].is_number()) {
    _emitPoint = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  }
  if (const auto it = json.find("params"); it != json.end()) {
    // A new record replaces the old one, so the emitter stops sharing parameters with others that
    // held it.
    _params = std::make_shared<SpriteParticleParams>(SpriteParticleParams::FromJson(*it));
  }
}

void SpriteParticlesEmitter::SetParticlePrefab(std::string particlePrefab, int maxParticles) {
  // EmitParticle compares the live count with _maxParticles to see whether the pool is full, so
  // the capacity must not change once the slots exist.
  if (HasPool()) {
    Engine::Log::Warning("A particle emitter keeps the pool it has made; \"" + particlePrefab + "\" is not used.");
    return;
  }
  _particlePrefab = std::move(particlePrefab);
  _maxParticles = maxParticles;
  if (_awake) {
    CreatePool();
  }
}

void SpriteParticlesEmitter::Params(std::shared_ptr<SpriteParticleParams> params) {
  // Null becomes a default record, because the setters and EmitParticle use _params without a
  // check.
  _params = params ? std::move(params) : std::make_shared<SpriteParticleParams>();
}

// Accepts idle slots too. Kills swap slots, so an index does not identify a particle for long.
SpriteParticle* SpriteParticlesEmitter::ParticleAt(int index) const {
  if (index < 0 || index >= static_cast<int>(_particles.size())) {
    return nullptr;
  }
  return _particles[static_cast<std::size_t>(index)];
}

void SpriteParticlesEmitter::EmitAtObject(const Engine::SceneObject& object) {
  _emitPoint = object.LocalPosition().XY();
}

void SpriteParticlesEmitter::Awake() {
  _awake = true;
  if (!_particlePrefab.empty()) {
    CreatePool();
  }
}

void SpriteParticlesEmitter::OnEnable() { SpriteParticlesManager::Instance().Register(*this); }

void SpriteParticlesEmitter::OnDisable() {
  // A scene being torn down must not make a new manager.
  if (SpriteParticlesManager::IsAlive()) {
    SpriteParticlesManager::Instance().UnRegister(*this);
  }
}

// All or nothing: either _maxParticles slots are filled or the pool ends up empty and HasPool
// stays false.
void SpriteParticlesEmitter::CreatePool() {
  if (_maxParticles < 1) {
    Engine::Log::Warning("A particle emitter needs room for at least one particle; it makes one.");
    _maxParticles = 1;
  }
  _particles.reserve(static_cast<std::size_t>(_maxParticles));
  for (int i = 0; i < _maxParticles; ++i) {
    Engine::SceneObject* copy = Engine::Templates::Instantiate(_particlePrefab, &Object());
    if (copy == nullptr) {
      Engine::Log::Error("Particle template \"" + _particlePrefab + "\" is unknown; the emitter shows nothing.");
      break;
    }
    copy->SetLocalRotation(0.0f);
    auto* particle = copy->GetComponent<SpriteParticle>();
    if (particle == nullptr) {
      Engine::Log::Error("Particle template \"" + _particlePrefab + "\" has no SpriteParticle; the emitter shows nothing.");
      // This copy is not in _particles yet, so the cleanup below would not reach it.
      Engine::DestroyImmediate(*copy);
      break;
    }
    _particles.push_back(particle);
    particle->OnCreate(*this);
    copy->SetActive(false);
  }
  // If 16 are wanted and the fourth copy fails, the three already made are destroyed here.
  if (static_cast<int>(_particles.size()) != _maxParticles) {
    for (SpriteParticle* particle : _particles) {
      Engine::DestroyImmediate(particle->Object());
    }
    _particles.clear();
  }
}

// Swaps on kill mix the slot order, so age is read from the emission stamps: stamps 7, 4, 9 give
// slot 1. Needs at least one live particle to mean anything.
int SpriteParticlesEmitter::OldestLiveSlot() const {
  int oldest = 0;
  for (int i = 1; i < _counterUsed; ++i) {
    if (_particles[static_cast<std::size_t>(i)]->_emissionStamp <
        _particles[static_cast<std::size_t>(oldest)]->_emissionStamp) {
      oldest = i;
    }
  }
  return oldest;
}

// The index must be that of a live slot. With four live, killing slot 1 swaps it with slot 3 and
// leaves three, so slot 1 now holds another live particle. The kill hook is left to the callers.
void SpriteParticlesEmitter::KillParticleAt(int index) {
  SpriteParticle& particle = *_particles[static_cast<std::size_t>(index)];
  particle.ResetOnKill();
  Engine::SceneObject& object = particle.Object();
  object.SetActive(false);
  // Emission may have moved the particle under _parent; idle ones belong under the emitter.
  if (object.Parent() != &Object()) {
    object.SetParent(&Object(), false);
  }
  std::swap(_particles[static_cast<std::size_t>(index)], _particles[static_cast<std::size_t>(_counterUsed - 1)]);
  --_counterUsed;
}

SpriteParticle* SpriteParticlesEmitter::EmitParticle(bool forceEmit, bool cleanSetup) {
  if (!HasPool()) {
    return nullptr;
  }
  if (_counterUsed == _maxParticles) {
    if (!forceEmit) {
      return nullptr;
    }
    // Lowers _counterUsed by one, so the index used next is inside the array again.
    KillParticleAt(OldestLiveSlot());
  }
  SpriteParticle& particle = *_particles[static_cast<std::size_t>(_counterUsed)];
  ++_counterUsed;
  particle._emissionStamp = ++_emissions;
  // A slot forgotten by Clean() may still hold a wait; the new emission decides its own.
  particle._delay = 0.0f;
  Engine::SceneObject& object = particle.Object();
  object.SetActive(true);

  // The alternative record replaces the normal one as a whole; the two are not merged.
  const SpriteParticleParams& p = _alternativeParams ? *_alternativeParams : *_params;
  Engine::Vec2 point = p.area.RandomPoint() + _emitPoint;
  // Read at each emission, so new particles follow a moving emit object.
  if (Engine::SceneObject* emitObject = _emitObject.Get()) {
    point = point + emitObject->LocalPosition().XY();
  }
  const Engine::Vec3 position{point.x, point.y, Engine::Random::Range(0.0f, MAX_BIRTH_DEPTH)};
  object.SetLocalPosition(position);
  object.SetLocalRotation(0.0f);
  if (Engine::SceneObject* parent = _parent.Get()) {
    object.SetParent(parent, false);
    // Written again so that the drawn position holds as the local position under the new parent.
    object.SetLocalPosition(position);
  }

  if (cleanSetup) {
    particle.Lifetime(-1.0f);
    particle.SetScale(1.0f, 1.0f);
    particle.SetScaleChange(eParameterChangeType::NO_CHANGE, 0.0f);
    particle.Angle(0.0f);
    particle.Alpha(1.0f);
    particle.SetAlphaChange(eParameterChangeType::NO_CHANGE, 0.0f);
    particle.SetPhysics(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  } else {
    SetUp(particle, p);
  }
  // Runs after the setup, so the hook finds the start state in place.
  particle.OnEmit(*this);
  return &particle;
}

void SpriteParticlesEmitter::SetUp(SpriteParticle& particle, const SpriteParticleParams& p) {
  particle.Lifetime(p.lifetime.Draw());
  particle.Delay(p.delay);
  const Engine::Vec2 minAdv = p.AdvScaleMin();
  const Engine::Vec2 maxAdv = p.AdvScaleMax();
  // With scale at exactly (1, 1), bounds of (1, 2) and (3, 2) draw x between 1 and 3 and give y 2.
  if (p.scale != ParticleRange{1.0f, 1.0f}) {
    particle.SetScale(p.scale.Draw());
  } else if (minAdv.x != maxAdv.x || minAdv.y != maxAdv.y) {
    const float x = ParticleRange{minAdv.x, maxAdv.x}.Draw();
    const float y = ParticleRange{minAdv.y, maxAdv.y}.Draw();
    particle.SetScale(x, y);
  } else {
    particle.SetScale(1.0f, 1.0f);
  }
  particle.SetScaleChange(p.scaleChangeType, p.scaleChange);
  particle.Angle(p.angle.Draw());
  particle.Alpha(p.alpha.Draw());
  particle.SetAlphaChange(p.alphaChangeType, p.alphaChange);
  const float vx = p.speedX.Draw();
  const float vy = p.speedY.Draw();
  const float av = p.angularSpeed.Draw();
  particle.SetPhysics(vx, vy, av, p.friction, p.angularDrag, p.gravity);
  // An animated record without names falls back to the sprites; if both lists are empty, neither
  // is set here.
  if (p.animated && !p.animationNames.empty()) {
    const int pick = Engine::Random::Range(0, static_cast<int>(p.animationNames.size()));
    particle.SetAnimation(p.animationNames[static_cast<std::size_t>(pick)]);
  } else if (!p.sprites.empty()) {
    const int pick = Engine::Random::Range(0, static_cast<int>(p.sprites.size()));
    particle.SetSprite(p.sprites[static_cast<std::size_t>(pick)]);
  }
}

// Ends at the first refused emission: 14 live of 16 and a quantity of 5 give two particles. When
// forced, a burst larger than the pool replaces its own first particles, so 20 into an empty pool
// of 16 leaves the last 16.
void SpriteParticlesEmitter::EmitBurst(int quantity, const ParticleCallback& callback) {
  for (int i = 0; i < quantity; ++i) {
    SpriteParticle* particle = EmitParticle(_forceEmit, false);
    if (particle == nullptr) {
      return;
    }
    if (callback) {
      callback(*particle);
    }
  }
}

void SpriteParticlesEmitter::Explode(int quantity, const ParticleCallback& callback) {
  if (!Object().ActiveSelf()) {
    Object().SetActive(true);
  }
  _mode = eEmitterMode::EXPLODE;
  EmitBurst(quantity, callback);
}

// Without immediate the running timer is kept, so the first batch comes when the previous wait
// ends and only later ones use the new period.
void SpriteParticlesEmitter::Flow(float period, int quantity, int total, bool immediate,
                                  const ParticleCallback& callback) {
  if (!Object().ActiveSelf()) {
    Object().SetActive(true);
  }
  _mode = eEmitterMode::FLOW;
  if (period != -1.0f) {
    _period = period;
  }
  _flowTotal = total;
  _flowCounter = 0;
  // A batch is never larger than the pool.
  _flowQuantity = std::min(_maxParticles, quantity);
  if (immediate) {
    EmitBurst(_flowQuantity, callback);
    _flowCounter += _flowQuantity;
    // The period in force, so that "keep the period" (-1) waits one period too.
    _timer = Engine::Time::GameTime() + static_cast<double>(_period * Engine::Time::TimeScale());
  }
}

// Kills from the last live slot, where the swap changes nothing. Silent skips the hook, not the
// reset.
void SpriteParticlesEmitter::KillAllParticles(bool silent) {
  while (_counterUsed > 0) {
    SpriteParticle& particle = *_particles[static_cast<std::size_t>(_counterUsed - 1)];
    KillParticleAt(_counterUsed - 1);
    if (!silent) {
      particle.OnKill(*this);
    }
  }
}

void SpriteParticlesEmitter::Clean() {
  _params->Clean();
  _counterUsed = 0;
}

void SpriteParticlesEmitter::UpdateEmitter() {
  if (!HasPool()) {
    return;
  }
  const double now = Engine::Time::GameTime();
  if (now >= _timer) {
    // Counted from now rather than from the missed due time, so a long frame yields one batch, not
    // several.
    _timer = now + static_cast<double>(_period * Engine::Time::TimeScale());
    if (_mode == eEmitterMode::FLOW) {
      // The total is checked on a due tick, so the mode returns to NONE one tick after the last
      // particle.
      if (_flowTotal == -1 || _flowCounter < _flowTotal) {
        const int tries = std::max(1, _flowQuantity);
        for (int i = 0; i < tries; ++i) {
          if (EmitParticle(_forceEmit, false) == nullptr) {
            // A refused emission is not counted, so a flow facing a full pool tries again next
            // period.
            continue;
          }
          ++_flowCounter;
          // Cuts the last batch short: quantity 3 and total 5 emit 3, then 2.
          if (_flowTotal != -1 && _flowCounter >= _flowTotal) {
            break;
          }
        }
      } else {
        _mode = eEmitterMode::NONE;
      }
    }
  }
  for (int index = 0; index < _counterUsed; ++index) {
    SpriteParticle* particle = _particles[static_cast<std::size_t>(index)];
    // A kill moves the last live particle, not yet advanced this frame, into this slot, so the
    // same index is tried again. With A, B, C live and A ending, C is advanced next, then B.
    while (!particle->UpdateParticle(true)) {
      KillParticleAt(index);
      particle->OnKill(*this);
      // Tested after the hook, which may itself have changed the live count.
      if (index >= _counterUsed) {
        return;
      }
      particle = _particles[static_cast<std::size_t>(index)];
    }
  }
}

// These setters write to _params even while alternative parameters are set, and then do not affect
// what is emitted.
void SpriteParticlesEmitter::Gravity(float value) { _params->gravity = value; }
void SpriteParticlesEmitter::Friction(float value) { _params->friction = value; }
void SpriteParticlesEmitter::AngularDrag(float value) { _params->angularDrag = value; }
void SpriteParticlesEmitter::MinScale(float value) { _params->scale.min = value; }
void SpriteParticlesEmitter::MaxScale(float value) { _params->scale.max = value; }
void SpriteParticlesEmitter::MinAngle(float value) { _params->angle.min = value; }
void SpriteParticlesEmitter::MaxAngle(float value) { _params->angle.max = value; }
// Equal ends give each particle the same lifetime.
void SpriteParticlesEmitter::Lifetime(float value) { _params->lifetime = {value, value}; }
void SpriteParticlesEmitter::SetXSpeed(float min, float max) { _params->SetXSpeed(min, max); }
void SpriteParticlesEmitter::SetYSpeed(float min, float max) { _params->SetYSpeed(min, max); }
void SpriteParticlesEmitter::SetAngularSpeed(float min, float max) { _params->SetAngularSpeed(min, max); }
void SpriteParticlesEmitter::SetAlpha(float min, float max) { _params->SetAlpha(min, max); }
void SpriteParticlesEmitter::SetScale(float min, float max) { _params->SetScale(min, max); }
void SpriteParticlesEmitter::SetAngle(float min, float max) { _params->SetAngle(min, max); }
// The bounds count only while the plain scale range is exactly (1, 1).
void SpriteParticlesEmitter::SetAdvScale(float aMinX, float aMaxX, float aMinY, float aMaxY) {
  _params->SetAdvScale(aMinX, aMaxX, aMinY, aMaxY);
}
void SpriteParticlesEmitter::SetScaleChange(eParameterChangeType type, float param1, float param2) {
  _params->SetScaleChange(type, param1, param2);
}
void SpriteParticlesEmitter::SetAlphaChange(eParameterChangeType type, float param1, float param2) {
  _params->SetAlphaChange(type, param1, param2);
}

}  // namespace Lib::SpriteParticles
