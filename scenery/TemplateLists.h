// Reads a scenery component's settings from its template: the members that list names
// (children to drive, sprites to pick from) are read here, every other member through
// Engine::ConfigFields, so an unknown or mistyped member is still logged.
#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"

class TemplateLists {
 public:
  TemplateLists(const nlohmann::json& json, std::string_view type, const Engine::SceneObject& object,
                std::initializer_list<std::string_view> listMembers);

  // The strings of a list member; empty when it is missing, logged when it is not a list
  // of strings.
  std::vector<std::string> Strings(std::string_view member) const;
  Engine::ConfigFields& Others() { return others_; }

 private:
  const nlohmann::json& json_;
  nlohmann::json rest_;
  Engine::ConfigFields others_;
};

// The direct children of parent with the given names, in the order named; a missing one
// is logged and left out.
std::vector<Engine::SceneObject*> FindChildren(const Engine::SceneObject& parent, const std::vector<std::string>& names,
                                               std::string_view type);
