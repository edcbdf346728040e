/*
 * Splits a component's template in two: list members are read from the original JSON, and the rest
 * goes to ConfigFields as a copy without them, so they are not reported there as unknown.
 */
#include "scenery/TemplateLists.h"

#include "engine/core/Log.h"

namespace {

// Erasing by key throws on JSON that is not an object, so such a value is passed on unchanged.
nlohmann::json WithoutMembers(const nlohmann::json& json, std::initializer_list<std::string_view> members) {
  nlohmann::json rest = json;
  if (rest.is_object()) {
    for (std::string_view member : members) {
      rest.erase(std::string(member));
    }
  }
  return rest;
}

}  // namespace

// The JSON is held by reference and must outlive this object. rest_ is declared before others_
// because others_ is built from it.
TemplateLists::TemplateLists(const nlohmann::json& json, std::string_view type, const Engine::SceneObject& object,
                             std::initializer_list<std::string_view> listMembers)
    : json_(json), rest_(WithoutMembers(json, listMembers)), others_(rest_, type, object) {}

std::vector<std::string> TemplateLists::Strings(std::string_view member) const {
  std::vector<std::string> strings;
  if (!json_.is_object()) {
    return strings;
  }
  const auto found = json_.find(member);
  if (found == json_.end()) {
    return strings;
  }
  if (!found->is_array()) {
    others_.Error(member, "must be a list of names");
    return strings;
  }
  // Bad entries are skipped one by one: ["a", 3, "b"] yields a and b and logs one error.
  for (const nlohmann::json& entry : *found) {
    if (entry.is_string()) {
      strings.push_back(entry.get<std::string>());
    } else {
      others_.Error(member, "holds an entry that is not a name");
    }
  }
  return strings;
}

std::vector<Engine::SceneObject*> FindChildren(const Engine::SceneObject& parent, const std::vector<std::string>& names,
                                               std::string_view type) {
  std::vector<Engine::SceneObject*> children;
  for (const std::string& name : names) {
    if (Engine::SceneObject* child = parent.FindChild(name)) {
      children.push_back(child);
    } else {
      Engine::Log::Error(std::string(type) + " on \"" + parent.Name() + "\": there is no child \"" + name + "\".");
    }
  }
  return children;
}
