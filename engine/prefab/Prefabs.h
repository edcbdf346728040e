// Templates written as JSON object trees in content/prefabs/<Template Name>.json:
//   {"name":"Fruit0", "position":[0,0,0], "rotation":0, "scale":[1,1,1], "active":true,
//    "components":[{"type":"SpriteRenderer", "sprite":"fruit0/body"}, ...],
//    "children":[{...the same shape...}]}
// Every member but "name" is optional; positions and scales take two or three numbers.
// An instance's root is named after the template and placed where it is instantiated, so
// the root's own "name" and "position" are not used. Bad members, unknown component types
// and broken files are logged with the file's name and skipped, never a crash; so are
// children nested deeper than MAX_DEPTH.
#pragma once

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>

namespace Engine {

class SceneObject;

namespace Prefabs {

// Levels of children below a template's root; deeper ones are refused with an error.
constexpr int MAX_DEPTH = 256;

// Registers every prefabs/*.json of the content folder as a template of the running game,
// named after its file; returns how many were registered.
std::size_t RegisterAll();

// Registers one template built from tree; source names it in errors.
void Register(std::string name, nlohmann::json tree, std::string source);

// Builds tree's members, components and children into root.
void Build(SceneObject& root, const nlohmann::json& tree);

}  // namespace Prefabs
}  // namespace Engine
