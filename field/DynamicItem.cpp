#include "field/DynamicItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SortingGroup.h"
#include "field/GameField.h"
#include "field/GameScreenServices.h"

void DynamicItem::Awake() {
  _animator = Object().GetComponent<Engine::Animator>();
  _sortingGroup = Object().GetComponent<Engine::SortingGroup>();
}

void DynamicItem::Play(std::string_view state) {
  if (_animator) {
    _animator->Play(state);
  }
}

void DynamicItem::SetAnim(int aType) {
  if (_animator) {
    if (aType < FRUIT_KINDS) {
      _animator->Play("Start");
    } else if (aType == HEDGEHOG) {
      _animator->Play("Idle");
    } else {
      _animator->Play("Idle" + std::to_string(Id() - ANTEATER_RIGHT));
    }
    _animator->Evaluate();
  }
  SetGroundOffset(GROUND_OFFSET);
}

void DynamicItem::SetDestination(float aX, float aY) {
  const Engine::Vec3 position = Object().LocalPosition();
  _prevX = _tmpX = position.x;
  _prevY = _tmpY = position.y;
  _destX = aX;
  _destY = aY;
  _velX = _velY = 0.0f;
  const float dx = aX - position.x;
  const float dy = aY - position.y;
  if (std::abs(dx) > std::abs(dy)) {
    _accelX = dx > 0.0f ? ACCELERATION : -ACCELERATION;
    _accelY = 0.0f;
  } else {
    _accelY = dy > 0.0f ? ACCELERATION : -ACCELERATION;
    _accelX = 0.0f;
  }
}

void DynamicItem::SetMoving(bool aMoving, float aDelay) {
  _moving = aMoving;
  _moveDelay = aDelay;
  // A piece setting off stops whatever idle effect it was showing.
  if (aMoving && Id() <= HEDGEHOG) {
    Play("Idle");
  }
}

void DynamicItem::SetHedgehog(bool aHedgehog, DynamicItem* aHedgehogRef) {
  _hedgehog = aHedgehog;
  _animalRef = aHedgehogRef;
}

void DynamicItem::SetFadeOut() {
  _fadeOutTime = FADE_OUT_DURATION;
  Play("FadeOut");
}

void DynamicItem::Clear() {
  _mud = _hedgehog = _anteater = false;
  _animalRef = nullptr;
  _fadeOutTime = 0.0f;
}

bool DynamicItem::UpdateItem(float aDeltaTime) {
  const float dt = aDeltaTime;
  const bool wasMoving = _moving;
  if (_moving) {
    if (_moveDelay > 0.0f) {
      _moveDelay -= dt;
    } else {
      _velX += _accelX * dt;
      _velY += _accelY * dt;
      _tmpX += _velX * dt;
      _tmpY += _velY * dt;
      const bool arrived = (_velX > 0.0f && _tmpX >= _destX) || (_velX < 0.0f && _tmpX <= _destX) ||
                           (_velY < 0.0f && _tmpY <= _destY) || (_velY > 0.0f && _tmpY >= _destY);
      if (arrived) {
        Arrive();
      } else {
        Object().SetLocalPosition({_tmpX, _tmpY, 0.0f});
      }
    }
  }
  // A fruit pushed against a hedgehog it already touched starts its fight without moving.
  if (!wasMoving && _hedgehog) {
    _hedgehog = false;
    ProcessHedgehog();
  }
  if (_anteater) {
    UpdateAnteater(dt);
  }
  if (_fadeOutTime > 0.0f) {
    _fadeOutTime = std::max(0.0f, _fadeOutTime - dt);
    if (_fadeOutTime == 0.0f) {
      return false;
    }
  }
  if (_animator && !_moving && _fadeOutTime == 0.0f) {
    IdleEffect(dt);
  }
  return true;
}

// The overshoot of the last frame is dropped: a piece always rests on its tile's centre.
void DynamicItem::Arrive() {
  _moving = false;
  _moveDelay = 0.0f;
  Object().SetLocalPosition({_destX, _destY, 0.0f});
  if (_hedgehog) {
    _hedgehog = false;
    ProcessHedgehog();
  } else if (_mud) {
    _mud = false;
    ProcessMud();
  } else {
    AnimateHeadMove();
    if (_field) {
      _field->GameController().PlaySound(Id() >= STONE ? GameScreenServices::SFX_STONE_HIT
                                                       : GameScreenServices::SFX_FRUIT_HIT);
    }
  }
}

// By the last motion's final velocity; a piece that moved up the screen looks down.
void DynamicItem::AnimateHeadMove() {
  if (!_animator) {
    return;
  }
  if (_velX > 0.0f) {
    _animator->Play("HeadRight");
  } else if (_velX < 0.0f) {
    _animator->Play("HeadLeft");
  } else if (_velY > 0.0f) {
    _animator->Play("HeadDown");
  } else {
    _animator->Play("HeadUp");
  }
  _animator->Evaluate();
}

void DynamicItem::OnAnimationEvent(std::string_view method) {
  if (method == "OnAnimationFinished" && _animator) {
    OnAnimationFinished(*_animator);
  }
}

void DynamicItem::OnAnimationFinished(Engine::Animator& animator) {
  // A piece fading out stays faded until the field removes it; coming back to rest would
  // show it again while it is no longer on the board.
  if (_fadeOutTime > 0.0f) {
    return;
  }
  if (Id() < ANTEATER_RIGHT) {
    animator.Play("Idle");
  } else if (Id() <= ANTEATER_DOWN) {
    animator.Play(ANTEATER_IDLE_ANIMS[Id() - ANTEATER_RIGHT]);
  }
}
