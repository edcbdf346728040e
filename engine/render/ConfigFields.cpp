/*
 * Reads a component's JSON settings member by member and reports mistakes without stopping. Each
 * typed reader looks its member up through Find, checks its form and calls apply only with a good
 * value; an absent member changes nothing and is no error. Find also notes every name asked for,
 * and the destructor reports the members nobody asked for.
 */
#include "engine/render/ConfigFields.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/render/SortingLayers.h"
#include "engine/resources/JsonMember.h"

namespace Engine {

ConfigFields::ConfigFields(const nlohmann::json& json, std::string_view type, const SceneObject& object)
    : json_(json), type_(type), object_(object) {
  // "type" picks the component and is not a setting, so it counts as read from the start;
  // otherwise the destructor would report it.
  read_.insert("type");
  if (!json_.is_object()) {
    Log::Error(type_ + " on \"" + object_.Name() + "\": the settings are not a JSON object.");
  }
}

// Runs the check for unknown members, so every supported member must have been asked for by then,
// even one that may be absent.
ConfigFields::~ConfigFields() {
  if (!json_.is_object()) {
    return;
  }
  for (const auto& [key, value] : json_.items()) {
    if (!read_.contains(key)) {
      Error(key, "is not a member of this component");
    }
  }
}

const nlohmann::json* ConfigFields::Find(std::string_view name) {
  if (!json_.is_object()) {
    return nullptr;
  }
  // Noted before the value is checked, so a member with a bad value gets one error and not a
  // second one as unknown.
  read_.insert(std::string(name));
  const auto it = json_.find(name);
  return it == json_.end() ? nullptr : &*it;
}

void ConfigFields::Error(std::string_view member, std::string_view problem) const {
  Log::Error(type_ + " on \"" + object_.Name() + "\": \"" + std::string(member) + "\" " + std::string(problem) + ".");
}

void ConfigFields::Bool(std::string_view name, const std::function<void(bool)>& apply) {
  if (const nlohmann::json* value = Find(name)) {
    value->is_boolean() ? apply(value->get<bool>()) : Error(name, "must be true or false");
  }
}

void ConfigFields::Int(std::string_view name, const std::function<void(int)>& apply) {
  if (const nlohmann::json* value = Find(name)) {
    const std::optional<int> number = JsonValue<int>(*value);
    number ? apply(*number) : Error(name, "must be a whole number");
  }
}

void ConfigFields::Float(std::string_view name, const std::function<void(float)>& apply) {
  if (const nlohmann::json* value = Find(name)) {
    const std::optional<float> number = JsonValue<float>(*value);
    number ? apply(*number) : Error(name, "must be a number");
  }
}

void ConfigFields::String(std::string_view name, const std::function<void(const std::string&)>& apply) {
  if (const nlohmann::json* value = Find(name)) {
    value->is_string() ? apply(value->get<std::string>()) : Error(name, "must be a string");
  }
}

// Only the outer name is noted as read; unknown members inside the nested object are not reported
// by this instance.
void ConfigFields::Members(std::string_view name, const std::function<void(const nlohmann::json&)>& apply) {
  if (const nlohmann::json* value = Find(name)) {
    value->is_object() ? apply(*value) : Error(name, "must be an object of members");
  }
}

void ConfigFields::Vector2(std::string_view name, const std::function<void(Vec2)>& apply) {
  const nlohmann::json* value = Find(name);
  if (value == nullptr) {
    return;
  }
  const bool pair = value->is_array() && value->size() == 2;
  // The size is checked before indexing. With [3, "a"], x is 3 but y is empty, so the error is
  // logged and apply never sees half a pair.
  const auto x = pair ? JsonValue<float>((*value)[0]) : std::nullopt;
  const auto y = pair ? JsonValue<float>((*value)[1]) : std::nullopt;
  if (!x || !y) {
    Error(name, "must be [x, y]");
    return;
  }
  apply({*x, *y});
}

void ConfigFields::Colour(std::string_view name, const std::function<void(Color)>& apply) {
  const nlohmann::json* value = Find(name);
  if (value == nullptr) {
    return;
  }
  const bool shaped = value->is_array() && (value->size() == 3 || value->size() == 4);
  // Opacity starts at 1 for the three-number form: [1, 0.5, 0] is applied as {1, 0.5, 0, 1}.
  float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  bool numbers = shaped;
  // A wrong shape skips the loop, which keeps i within the four parts, and the first element that
  // is no number ends it.
  for (std::size_t i = 0; numbers && i < value->size(); ++i) {
    const std::optional<float> part = JsonValue<float>((*value)[i]);
    numbers = part.has_value();
    parts[i] = part.value_or(0.0f);
  }
  if (!numbers) {
    Error(name, "must be [r, g, b] or [r, g, b, a]");
    return;
  }
  apply({parts[0], parts[1], parts[2], parts[3]});
}

void ConfigFields::Layer(std::string_view name, const std::function<void(int)>& apply) {
  const nlohmann::json* value = Find(name);
  if (value == nullptr) {
    return;
  }
  if (value->is_string()) {
    // A negative id means that no layer has this name.
    const int id = SortingLayers::IdOf(value->get<std::string>());
    id >= 0 ? apply(id) : Error(name, "names no sorting layer (\"" + value->get<std::string>() + "\")");
  } else if (const std::optional<int> id = JsonValue<int>(*value); id && SortingLayers::IsValid(*id)) {
    apply(*id);
  } else {
    // A number that is not a valid layer id ends here too, as does any other type.
    Error(name, "must be a sorting layer name or id");
  }
}

}  // namespace Engine
