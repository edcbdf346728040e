// A named counter that drives achievements: active when its value passes its rule against
// the activation value. Values are 32-bit floats and EQUAL means exact equality, so a count
// that steps past the activation value without a check on it never becomes active.
#pragma once

#include <cstdint>

#include "achievements/ePropertyRule.h"

class AchievementProperty {
 public:
  AchievementProperty(std::int32_t id, ePropertyRule activationRule, float activationValue, std::int32_t tag,
                      float initialValue);

  float Value() const { return _value; }
  void SetValue(float value) { _value = value; }
  std::int32_t Id() const { return _id; }
  std::int32_t Tag() const { return _tag; }

  void Reset() { _value = _initialValue; }
  void SetValueIfGreater(float value);
  void SetValueIfLess(float value);
  void AddValue(float value) { _value += value; }
  bool IsActive() const;

 private:
  std::int32_t _id;
  float _value;
  ePropertyRule _activationRule;
  float _activationValue;
  float _initialValue;
  std::int32_t _tag;
};
