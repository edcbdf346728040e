/*
 * Converts JSON values to bool, int, float or string without a throw on a wrong type or a silent
 * loss of range. Each JsonValue specialization tests the stored type before it calls get;
 * JsonMember finds the member, passes it to the matching specialization and logs an error if that
 * refuses it. A missing member and a refused one both come back as nothing, so only the log tells
 * them apart.
 */
#include "engine/resources/JsonMember.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Enough of a wrong value to recognise it in the file.
constexpr std::size_t MAX_SHOWN = 40;

// Words the error in JsonMember. A further type needs a branch here, a JsonValue specialization
// and an instantiation at the end of the file.
template <class T>
constexpr const char* Expected() {
  if constexpr (std::is_same_v<T, bool>) return "true or false";
  if constexpr (std::is_same_v<T, int>) return "a whole number";
  if constexpr (std::is_same_v<T, float>) return "a number";
  if constexpr (std::is_same_v<T, std::string>) return "a string";
}

}  // namespace

template <>
std::optional<bool> JsonValue<bool>(const nlohmann::json& value) {
  return value.is_boolean() ? std::optional<bool>(value.get<bool>()) : std::nullopt;
}

template <>
std::optional<int> JsonValue<int>(const nlohmann::json& value) {
  // Unsigned values come first because is_number_integer() is true for them too, and reading a
  // huge one as int64 could wrap it to a negative number. With a 32-bit int, 2147483647 passes and
  // 2147483648 gives nothing.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    return number <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
               ? std::optional<int>(static_cast<int>(number))
               : std::nullopt;
  }
  if (value.is_number_integer()) {
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()
               ? std::optional<int>(static_cast<int>(number))
               : std::nullopt;
  }
  // A number written as 3.0 is stored as floating point, so it ends here and is not taken as an
  // int.
  return std::nullopt;
}

// A double beyond the float range does not convert (it is undefined behaviour).
template <>
std::optional<float> JsonValue<float>(const nlohmann::json& value) {
  if (!value.is_number()) {
    return std::nullopt;
  }
  // Whole numbers are accepted as well, since get<double> converts them. 1e39 is above the float
  // maximum of about 3.4e38 and gives nothing.
  const double number = value.get<double>();
  return std::isfinite(number) && std::fabs(number) <= std::numeric_limits<float>::max()
             ? std::optional<float>(static_cast<float>(number))
             : std::nullopt;
}

template <>
std::optional<std::string> JsonValue<std::string>(const nlohmann::json& value) {
  return value.is_string() ? std::optional<std::string>(value.get<std::string>()) : std::nullopt;
}

template <class T>
std::optional<T> JsonMember(const nlohmann::json& object, std::string_view member, std::string_view where) {
  if (!object.is_object()) {
    return std::nullopt;
  }
  const auto found = object.find(member);
  if (found == object.end()) {
    return std::nullopt;
  }
  std::optional<T> value = JsonValue<T>(*found);
  if (!value) {
    // Invalid UTF-8 is replaced because dump() would otherwise throw while the error is being
    // worded; the indent of -1 keeps the value on one line.
    std::string shown = found->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (shown.size() > MAX_SHOWN) {
      shown = shown.substr(0, MAX_SHOWN) + "...";
    }
    Log::Error(std::string(where) + ": \"" + std::string(member) + "\" must be " + Expected<T>() + ", not " + shown +
               ".");
  }
  return value;
}

// The template's body is visible only in this file, so other files can link only to the types
// instantiated here.
template std::optional<bool> JsonMember<bool>(const nlohmann::json&, std::string_view, std::string_view);
template std::optional<int> JsonMember<int>(const nlohmann::json&, std::string_view, std::string_view);
template std::optional<float> JsonMember<float>(const nlohmann::json&, std::string_view, std::string_view);
template std::optional<std::string> JsonMember<std::string>(const nlohmann::json&, std::string_view,
                                                            std::string_view);

}  // namespace Engine
