// Reads a component's JSON object from a template: each member is taken by name and
// type, and every member left unread or of the wrong type is logged as an error naming
// the object and the component type, so a typo in content never passes silently.
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"

namespace Engine {

class ConfigFields {
 public:
  ConfigFields(const nlohmann::json& json, std::string_view type, const SceneObject& object);
  ~ConfigFields();
  ConfigFields(const ConfigFields&) = delete;
  ConfigFields& operator=(const ConfigFields&) = delete;

  void Bool(std::string_view name, const std::function<void(bool)>& apply);
  void Int(std::string_view name, const std::function<void(int)>& apply);
  void Float(std::string_view name, const std::function<void(float)>& apply);
  void String(std::string_view name, const std::function<void(const std::string&)>& apply);
  void Vector2(std::string_view name, const std::function<void(Vec2)>& apply);
  // A JSON object of members of its own, read by apply.
  void Members(std::string_view name, const std::function<void(const nlohmann::json&)>& apply);
  // [r,g,b] or [r,g,b,a], each 0..1.
  void Colour(std::string_view name, const std::function<void(Color)>& apply);
  // A sorting layer given by name ("Items") or by id (4).
  void Layer(std::string_view name, const std::function<void(int)>& apply);

  void Error(std::string_view member, std::string_view problem) const;

 private:
  const nlohmann::json* Find(std::string_view name);

  const nlohmann::json& json_;
  std::string type_;
  const SceneObject& object_;
  std::set<std::string, std::less<>> read_;
};

}  // namespace Engine
