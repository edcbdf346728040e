/*
 * Keeps a float value and judges it against a fixed rule on request. Changing the value triggers
 * nothing: the rule is evaluated only when IsActive is called, so a check has to follow the
 * changes that matter.
 */
#include "achievements/AchievementProperty.h"

AchievementProperty::AchievementProperty(std::int32_t id, ePropertyRule activationRule, float activationValue,
                                         std::int32_t tag, float initialValue)
    : _id(id),
      _value(initialValue),
      _activationRule(activationRule),
      _activationValue(activationValue),
      _initialValue(initialValue),
      _tag(tag) {}

// Keeps a running maximum: with 5 stored, 3 is ignored and 8 replaces it.
void AchievementProperty::SetValueIfGreater(float value) {
  if (value > _value) {
    _value = value;
  }
}

void AchievementProperty::SetValueIfLess(float value) {
  if (value < _value) {
    _value = value;
  }
}

// Holds no memory of earlier results. Under EQUAL with activation value 3, the values 2, 3 and 4
// give false, true and false; it is Achievement that makes the success permanent.
bool AchievementProperty::IsActive() const {
  switch (_activationRule) {
    case ePropertyRule::EQUAL: return _value == _activationValue;
    case ePropertyRule::GREATER_THEN: return _value > _activationValue;
    case ePropertyRule::GREATER_THEN_OR_EQUAL: return _value >= _activationValue;
    case ePropertyRule::LESS_THEN: return _value < _activationValue;
    case ePropertyRule::LESS_THEN_OR_EQUAL: return _value <= _activationValue;
  }
  // Reached only by a number cast to the enum that matches none of its rules; such a property
  // stays inactive.
  return false;
}
