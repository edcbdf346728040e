// The animals' side of a piece: the hedgehog's fight, the mud splash, the anteater's catch
// and the idle effects of resting pieces.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "field/DynamicItem.h"
#include "field/GameField.h"
#include "field/GameScreenServices.h"
#include "field/ItemParticleBudget.h"
#include "field/ItemParticles.h"
#include "lib/particles/SpriteParticle.h"
#include "lib/particles/SpriteParticlesEmitter.h"

namespace {

constexpr float IDLE_EFFECT_CHANCE = 5.0f;
constexpr float COUNTDOWN_PER_SECOND = 60.0f;
constexpr int IDLE_ANIM_ROLL = 9;
constexpr int IDLE_ANIM_BELOW = 3;
constexpr float MUD_DROPLET_SPREAD = 0.64f;
constexpr float MUD_DROPLET_GRAVITY = -8.0f;
constexpr float TONGUE_HIT_LIFETIME = 0.1f;
constexpr float PULL_SPEED = 1.5f;
// The fruit is dragged along until the tongue is a third of a tile long.
constexpr float PULL_STOP_REACH = 0.94f / 3.0f;

// Compares hashes of full state paths, layer name included. The table is hashed once, on the first
// call.
bool IsRestState(int fullPathHash) {
  static const int hashes[] = {
      Engine::Animator::StringToHash("Base Layer.Idle"),  Engine::Animator::StringToHash("Base Layer.Idle0"),
      Engine::Animator::StringToHash("Base Layer.Idle1"), Engine::Animator::StringToHash("Base Layer.Idle2"),
      Engine::Animator::StringToHash("Base Layer.Idle3")};
  for (const int hash : hashes) {
    if (hash == fullPathHash) {
      return true;
    }
  }
  return false;
}

// Zero counts as positive, so a caller still gets a direction when both points coincide.
float SignOf(float difference) { return difference >= 0.0f ? 1.0f : -1.0f; }

}  // namespace

// SetDestination accelerates along one axis and zeroes both velocities first, so one component at
// most is nonzero here. With both at zero the last branch is taken.
void DynamicItem::ProcessHedgehog() {
  DynamicItem* hedgehog = _animalRef.Get();
  if (hedgehog && hedgehog->_animator) {
    // A fruit that did not move in this move still carries its last motion's velocity.
    if (_velX > 0.0f) {
      hedgehog->_animator->Play("HitRight");
    } else if (_velX < 0.0f) {
      hedgehog->_animator->Play("HitLeft");
    } else if (_velY > 0.0f) {
      hedgehog->_animator->Play("HitDown");
    } else {
      hedgehog->_animator->Play("HitUp");
    }
  }
  // A stone only makes the hedgehog flinch.
  if (Id() <= ANTEATER_DOWN && _field) {
    // The hedgehog may be null here; the fight is then placed on the fruit alone.
    _field->HitHedgehog(*this, hedgehog);
  }
}

void DynamicItem::ProcessMud() {
  if (!_field) {
    return;
  }
  GameScreenServices& services = _field->GameController();
  services.PlaySound(GameScreenServices::SFX_SPLASH_MUD);
  auto& emitter = services.ItemParticlesEmitter();
  const Engine::Vec3 position = Object().LocalPosition();
  const int ground = Ground();
  emitter.EmitAt(position.x, position.y);
  // One order above the fruit, with the droplets one further, so the overlay covers the fruit and
  // the droplets cover both.
  EmitItemParticle(emitter, "MudOverlay", ground + 1);
  // The droplets leave from the fruit's feet; the order is a whole number, its height not.
  emitter.EmitAt(position.x, -static_cast<float>(ground) / 100.0f);
  for (int droplet = 0; droplet < MUD_DROPLET_PARTICLES; ++droplet) {
    const float scale = 1.0f + Engine::Random::Range(0.0f, 1.0f);
    // The result indexes three names, so this relies on the integer range leaving out its upper
    // bound.
    const char* animation = MUD_PARTICLES[Engine::Random::Range(0, 3)];
    auto* particle = EmitItemParticle(emitter, animation, ground + 2);
    // Gives 2.33 to 3.5. Both velocities are drawn before the null check, so a droplet that could
    // not be emitted does not shift the random values of the next ones.
    const float vy = 7.0f / (2.0f + Engine::Random::Range(0.0f, 1.0f));
    const float vx = Engine::Random::Range(-MUD_DROPLET_SPREAD, MUD_DROPLET_SPREAD);
    if (particle) {
      particle->SetScale(scale);
      particle->SetPhysics(vx, vy, 0.0f, 0.0f, 0.0f, MUD_DROPLET_GRAVITY);
      // Under the gravity of 8 a droplet is back at its starting height after 0.25 * vy seconds.
      // The factor here is 0.28125, so it falls slightly below that before it ends: 3.5 gives
      // about 0.98 seconds.
      particle->Lifetime(vy * 2.25f * 0.125f);
    }
  }
  // This puts the field into its dying state and halts every piece, but removes none, so the
  // field's walk over its pieces, which is calling this, stays valid.
  _field->InsideMud(*this);
  services.PlaySound(GameScreenServices::SFX_SPLASH_MUD);
}

// Passing false stops the updates and replaces the animal reference, but leaves the tongue and the
// state as they were; the next catch resets them.
void DynamicItem::SetAnteater(bool aAnteater, DynamicItem* aAnteaterRef) {
  _anteater = aAnteater;
  _animalRef = aAnteaterRef;
  if (aAnteater) {
    CreateAnteaterTongue(aAnteaterRef);
  }
}

// Without an anteater or its tongue the catch still runs its course from where the
// anteater would be, so the field always reaches the end of it.
void DynamicItem::CreateAnteaterTongue(DynamicItem* anteater) {
  // Cleared first, so a catch that finds no tongue cannot stretch the one from an earlier catch.
  _anteaterTongue = nullptr;
  _anteaterSprite = nullptr;
  Engine::Vec3 origin = Object().WorldPosition();
  if (anteater) {
    // Lowering the offset by one raises the order by one: at height 1, offset -40 gives -60 and
    // -41 gives -59. The sorting group has to be given the new order for it to show.
    anteater->SetGroundOffset(anteater->GroundOffset() - 1.0f);
    if (anteater->_sortingGroup) {
      anteater->_sortingGroup->SetSortingOrder(anteater->Ground());
    }
    origin = anteater->Object().WorldPosition();
    const int direction = anteater->Id() - ANTEATER_RIGHT;
    Engine::SceneObject* tongue =
        direction >= 0 && direction < 4 ? anteater->Object().FindChild(ANTEATER_TONGUE_OBJECTS[direction]) : nullptr;
    if (tongue) {
      tongue->SetActive(true);
      if (const auto* renderer = tongue->GetComponent<Engine::SpriteRenderer>()) {
        _anteaterSprite = renderer->GetSprite();
      }
      origin = tongue->WorldPosition();
      const Engine::Vec3 scale = tongue->LocalScale();
      // The tongue starts with no length; ScaleTongue draws it out from the first update on.
      tongue->SetLocalScale({0.0f, scale.y, scale.z});
      _anteaterTongue = tongue;
    }
  }
  const Engine::Vec3 fruit = Object().WorldPosition();
  _anteaterTongueLength = std::hypot(fruit.x - origin.x, fruit.y - origin.y);
  _anteaterState = eAnteaterState::LICK;
  // The tongue's speed is fixed, so the time grows with distance: 0.94 units take 0.1 seconds and
  // 1.88 take 0.2. The maximum is kept to turn the remaining time into a fraction.
  _anteaterDelayMax = _anteaterDelay = _anteaterTongueLength * ANTEATER_LICK_TIME / 0.94f;
}

// Returns true on the call that uses up the delay and on later ones until it is set again. The
// delay can end below zero, which is why the callers clamp it before computing a length.
bool DynamicItem::UpdateAnteaterDelay(float aDeltaTime) {
  if (_anteaterDelay <= 0.0f) {
    return true;
  }
  _anteaterDelay -= aDeltaTime;
  return _anteaterDelay <= 0.0f;
}

void DynamicItem::UpdateAnteater(float aDeltaTime) {
  const float dt = aDeltaTime;
  switch (_anteaterState) {
    case eAnteaterState::LICK: {
      const bool licked = UpdateAnteaterDelay(dt);
      // The maximum is zero when the fruit lies exactly at the origin. The guard avoids dividing
      // by it, and the lick then ends on its first update.
      if (_anteaterDelayMax > 0.0f) {
        // With length 1.88 and 0.05 of 0.2 seconds left, three quarters are out: 1.41.
        ScaleTongue(_anteaterTongueLength * (1.0f - std::max(_anteaterDelay, 0.0f) / _anteaterDelayMax));
      }
      if (licked) {
        _anteaterState = eAnteaterState::HIT;
        if (_field) {
          GameScreenServices& services = _field->GameController();
          services.PlaySound(GameScreenServices::SFX_ANTEATER_WHIP);
          auto& emitter = services.ItemParticlesEmitter();
          const Engine::Vec3 position = Object().LocalPosition();
          emitter.EmitAt(position.x, position.y);
          if (auto* particle = EmitItemParticle(emitter, "TongueHit", Ground() + 2)) {
            particle->Lifetime(TONGUE_HIT_LIFETIME);
          }
        }
        _anteaterDelay = ANTEATER_HIT_TIME;
      }
      break;
    }
    case eAnteaterState::HIT:
      if (UpdateAnteaterDelay(dt)) {
        _anteaterState = eAnteaterState::PULL;
        // The pull reuses the lick's duration but counts it down 1.5 times as fast, so a lick of
        // 0.2 seconds is pulled back in about 0.13.
        _anteaterDelay = _anteaterDelayMax;
        const Engine::Vec3 position = Object().LocalPosition();
        _prevX = position.x;
        _prevY = position.y;
      }
      break;
    case eAnteaterState::PULL: {
      if (_anteaterDelay > 0.0f) {
        _anteaterDelay -= PULL_SPEED * dt;
      }
      if (_anteaterDelay <= 0.0f) {
        // Cleared before the field is told, so the end of the catch is reported once. AnteaterEnd
        // starts the fade, and UpdateItem begins counting it down in this same frame.
        _anteater = false;
        if (_field) {
          _field->AnteaterEnd(*this, _animalRef.Get());
        }
      }
      if (_anteaterDelayMax > 0.0f) {
        const float reach = std::max(_anteaterDelay, 0.0f) / _anteaterDelayMax * _anteaterTongueLength;
        ScaleTongue(reach);
        // Below this reach the tongue keeps shrinking to nothing while the fruit stays where it
        // was last dragged, about 0.31 units from the origin.
        if (reach > PULL_STOP_REACH) {
          PullFruit(reach);
        }
      }
      break;
    }
  }
}

void DynamicItem::ScaleTongue(float length) {
  Engine::SceneObject* tongue = _anteaterTongue.Get();
  if (!tongue || !_anteaterSprite) {
    return;
  }
  const float width = _anteaterSprite->LocalBounds().size.x;
  if (width == 0.0f) {
    return;
  }
  // The sprite's own width is the unit: a picture 0.5 wide needs a scale of 3.76 to reach 1.88.
  tongue->SetLocalScale({length / width, 1.0f, 1.0f});
}

// Along the anteater's line of sight, the fruit stays at the tongue's tip.
void DynamicItem::PullFruit(float reach) {
  DynamicItem* anteater = _animalRef.Get();
  if (!anteater) {
    return;
  }
  // Adding local positions gives the tongue's root in the fruit's coordinates as long as both
  // pieces share a parent and the anteater is neither scaled nor turned.
  Engine::Vec3 origin = anteater->Object().LocalPosition();
  if (Engine::SceneObject* tongue = _anteaterTongue.Get()) {
    origin = origin + tongue->LocalPosition();
  }
  Engine::Vec3 position = Object().LocalPosition();
  if (anteater->Id() == ANTEATER_RIGHT || anteater->Id() == ANTEATER_LEFT) {
    // The sign keeps the fruit on its side of the anteater: with the origin at 2, the fruit at
    // 3.88 and a reach of 1, it moves to 3. The other coordinate is untouched.
    position.x = origin.x + reach * SignOf(position.x - origin.x);
  } else {
    position.y = origin.y + reach * SignOf(position.y - origin.y);
  }
  Object().SetLocalPosition(position);
}

void DynamicItem::IdleEffect(float aDeltaTime) {
  if (!_field || _field->State() != eFieldState::IDLE || !_animator) {
    return;
  }
  // Restarts a countdown that is already too low, for instance when a long frame takes it from 10
  // past the threshold.
  if (_probability < IDLE_EFFECT_CHANCE) {
    _probability = IDLE_PROBABILITY;
  }
  // The roll's range shrinks as the piece waits, so an effect grows likelier: about 5 in 1499 per
  // frame at first, 5 in 899 after ten seconds, and certain once the value is below 7.
  if (Engine::Random::Range(0.0f, std::floor(_probability - 1.0f)) > IDLE_EFFECT_CHANCE) {
    _probability -= COUNTDOWN_PER_SECOND * aDeltaTime;
    return;
  }
  _probability = IDLE_PROBABILITY;
  // The countdown has already restarted, so a piece busy with another animation loses this turn
  // and waits anew.
  if (!IsRestState(_animator->FullPathHash())) {
    return;
  }
  if (Id() < FRUIT_KINDS) {
    if (Engine::Random::Range(0, IDLE_ANIM_ROLL) < IDLE_ANIM_BELOW) {
      _animator->Play(IDLE_ANIMS[Engine::Random::Range(0, 3)]);
      return;
    }
    _animator->Play("Blink");
  } else if (Id() == HEDGEHOG) {
    _animator->Play("Sleep");
  } else if (Id() <= ANTEATER_DOWN) {
    // The entry for the anteater looking up is null, and that piece simply stays in its idle
    // state.
    if (const char* blink = ANTEATER_BLINK_ANIMS[Id() - ANTEATER_RIGHT]) {
      _animator->Play(blink);
    }
  }
}
