/*
 * Reports the fixed day if one is set, else the system clock's local date; if the conversion
 * fails, the result is the default Date, 1970-01-01.
 */
#include "engine/core/LocalDay.h"

#include <ctime>

namespace Engine::LocalDay {

namespace {
std::optional<Date> fixedDay;
}  // namespace

Date Today() {
  if (fixedDay) {
    return *fixedDay;
  }
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  const bool converted = localtime_s(&local, &now) == 0;
#else
  const bool converted = localtime_r(&now, &local) != nullptr;
#endif
  if (!converted) {
    return {};
  }
  // tm counts years from 1900 and months from 0.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

void SetToday(std::optional<Date> day) { fixedDay = day; }

}  // namespace Engine::LocalDay
