// The player's calendar day: the date the system clock shows in the player's own time zone,
// so that a puzzle of the day changes at the player's midnight, not at Greenwich's.
#pragma once

#include <optional>

namespace Engine::LocalDay {

struct Date {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
};

// Today, from the system clock; a fixed day once one is set.
Date Today();
// Fixes the day Today reports (tests, which must not depend on when they run); nothing goes
// back to the clock.
void SetToday(std::optional<Date> day);

}  // namespace Engine::LocalDay
