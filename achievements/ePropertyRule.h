// How an achievement property's value is compared with its activation value.
#pragma once

#include <cstdint>

enum class ePropertyRule : std::int32_t {
  EQUAL = 0,
  GREATER_THEN = 1,
  GREATER_THEN_OR_EQUAL = 2,
  LESS_THEN = 3,
  LESS_THEN_OR_EQUAL = 4,
};
