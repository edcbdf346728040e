/*
 * Turns JSON trees into scene objects. RegisterAll() parses each file once and hands it to
 * Register(), which stores a builder with the runtime; each instantiation then runs BuildObject()
 * on the shared tree. BuildObject(), AddComponents() and AddChildren() work down the tree
 * together, one recursion per level of children. A bad member is logged and passed over while its
 * siblings are still built, so an instance may be incomplete but the build goes on.
 */
#include "engine/prefab/Prefabs.h"

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/resources/JsonMember.h"
#include "engine/resources/Resources.h"

namespace Engine::Prefabs {
namespace {

using nlohmann::json;

// Walks up the parents and puts each name in front, giving for example "Fruit0/body" for a child
// "body" of the root "Fruit0".
std::string PathOf(const SceneObject& object) {
  std::string path = object.Name();
  for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
    path = parent->Name() + "/" + path;
  }
  return path;
}

void MemberError(const SceneObject& object, std::string_view member, std::string_view problem) {
  Log::Error("Object \"" + PathOf(object) + "\": \"" + std::string(member) + "\" " + std::string(problem) + "; skipped.");
}

// Components the array leaves out keep the value out came in with: [3, 4] read into (1, 2, 5)
// gives (3, 4, 5). On failure out is untouched, since the numbers are gathered in parts first.
bool ReadNumbers(const json& value, std::size_t minimum, Vec3& out) {
  if (!value.is_array() || value.size() < minimum || value.size() > 3) {
    return false;
  }
  float parts[3] = {out.x, out.y, out.z};
  for (std::size_t i = 0; i < value.size(); ++i) {
    const std::optional<float> part = JsonValue<float>(value[i]);
    if (!part) {
      return false;
    }
    parts[i] = *part;
  }
  out = {parts[0], parts[1], parts[2]};
  return true;
}

void BuildObject(SceneObject& object, const json& tree, int depth);

void AddComponents(SceneObject& object, const json& components) {
  if (!components.is_array()) {
    MemberError(object, "components", "must be an array");
    return;
  }
  for (const json& component : components) {
    // An entry that is not an object cannot be searched by key, so it gets end() as a placeholder,
    // and the check below tests is_object() before looking at type.
    const auto type = component.is_object() ? component.find("type") : component.end();
    if (!component.is_object() || type == component.end() || !type->is_string()) {
      MemberError(object, "components", "holds an entry without a \"type\" string");
      continue;
    }
    // The result is not needed: the factory logs an unknown type itself, and the remaining
    // components are still added.
    ComponentFactory::Create(type->get<std::string>(), object, component);
  }
}

void AddChildren(SceneObject& object, const json& children, int depth) {
  if (!children.is_array()) {
    MemberError(object, "children", "must be an array");
    return;
  }
  for (const json& child : children) {
    if (!child.is_object()) {
      MemberError(object, "children", "holds an entry that is not an object");
      continue;
    }
    const auto name = child.find("name");
    const bool named = name != child.end() && name->is_string();
    // The child is attached to its parent before it is built, so errors from inside it show the
    // full path. One without a usable name is still built, as "Unnamed".
    SceneObject& made = SceneObject::Create(named ? name->get<std::string>() : "Unnamed", &object);
    if (!named) {
      MemberError(made, "name", "is missing or not a string");
    }
    BuildObject(made, child, depth + 1);
  }
}

// depth counts the object's parents within the template: 0 for the root.
void BuildObject(SceneObject& object, const json& tree, int depth) {
  if (!tree.is_object()) {
    Log::Error("Object \"" + PathOf(object) + "\" is not a JSON object; skipped.");
    return;
  }
  const bool isRoot = depth == 0;
  // Remembered here and applied after the loop.
  const json* active = nullptr;
  // nlohmann::json keeps members sorted by key, not in file order, so "active" is met first, and
  // "children" are built before the object's own "components" and "position".
  for (const auto& [key, value] : tree.items()) {
    if (key == "name") {
      continue;
    }
    if (key == "position") {
      Vec3 position = object.LocalPosition();
      if (!ReadNumbers(value, 2, position)) {
        // The root's position is still checked for its form, although it is not applied.
        MemberError(object, key, "must be two or three numbers");
      } else if (!isRoot) {
        object.SetLocalPosition(position);
      }
    } else if (key == "rotation") {
      const std::optional<float> rotation = JsonValue<float>(value);
      rotation ? object.SetLocalRotation(*rotation) : MemberError(object, key, "must be a number");
    } else if (key == "scale") {
      Vec3 scale = object.LocalScale();
      ReadNumbers(value, 2, scale) ? object.SetLocalScale(scale)
                                   : MemberError(object, key, "must be two or three numbers");
    } else if (key == "active") {
      value.is_boolean() ? void(active = &value) : MemberError(object, key, "must be true or false");
    } else if (key == "components") {
      AddComponents(object, value);
    } else if (key == "children") {
      // Building recurses once per level, so a runaway nesting would overflow the stack.
      if (depth >= MAX_DEPTH) {
        // Reached by an object at depth 256, whose children would be at 257; one at depth 255 may
        // still have children.
        Log::Error("Object \"" + object.Name() + "\" is nested " + std::to_string(depth) +
                   " deep, the most a template may; its children are skipped.");
      } else {
        AddChildren(object, value, depth);
      }
    } else {
      MemberError(object, key, "is not a member of an object");
    }
  }
  // Last, so that the whole subtree exists before it is switched off.
  if (active != nullptr) {
    object.SetActive(active->get<bool>());
  }
}

}  // namespace

void Build(SceneObject& root, const json& tree) { BuildObject(root, tree, 0); }

void Register(std::string name, json tree, std::string source) {
  // Shared and const, so copies of the builder and all instances use one parsed tree instead of
  // each holding its own.
  auto shared = std::make_shared<const json>(std::move(tree));
  Runtime::Current().RegisterTemplate(std::move(name), [shared, source](SceneObject& root) {
    // Set up at build time, not at registration, because the errors in a tree's members appear
    // only when an instance is built.
    const Log::Context context(source);
    BuildObject(root, *shared, 0);
  });
}

std::size_t RegisterAll() {
  std::size_t count = 0;
  for (const std::string& file : Resources::List("prefabs", ".json")) {
    const auto text = Resources::Text(file);
    if (!text) {
      continue;
    }
    json tree;
    try {
      tree = json::parse(*text);
    } catch (const json::parse_error& error) {
      Log::Error("Template " + file + " is not valid JSON (" + error.what() + "); it is not registered.");
      continue;
    }
    if (!tree.is_object()) {
      Log::Error("Template " + file + " is not a JSON object; it is not registered.");
      continue;
    }
    // The template name is the file name without folder and extension: "prefabs/Fruit0.json"
    // becomes "Fruit0". The full file name goes along as the source for errors.
    Register(std::filesystem::path(file).stem().string(), std::move(tree), file);
    ++count;
  }
  return count;
}

}  // namespace Engine::Prefabs
