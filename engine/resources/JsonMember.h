// Reading one member of a content file's JSON object by name and type. The JSON library
// raises on a member of the wrong type (value() with a default does too), which would stop
// the game over a typo in content; these report it instead, as one error naming the file's
// part ("where") and the member, and give nothing, so the reader goes on without that item.
//   if (const auto loop = Engine::JsonMember<bool>(state, "loop", where)) ...
// T is bool, int (a whole number that fits), float (a number that fits) or std::string.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>

namespace Engine {

// The member as T; nothing when object is not an object or lacks the member (without a
// word) or when the member is of another type (with the error logged).
template <class T>
std::optional<T> JsonMember(const nlohmann::json& object, std::string_view member, std::string_view where);

// The value itself as T; nothing when it is of another type. Nothing is logged.
template <class T>
std::optional<T> JsonValue(const nlohmann::json& value);

}  // namespace Engine
