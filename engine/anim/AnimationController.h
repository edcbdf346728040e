// An animation controller: named states, each a clip of tracks on parts of the animated
// object, read from content/anim/<controller>.json:
//   {"default":"Idle",
//    "states":{"Start":{"length":0.4, "loop":false,
//      "tracks":[{"path":"Body", "property":"scale", "interpolation":"linear",
//                 "keys":[[0.0,[0.2,0.2]], [0.4,[1,1]]]}],
//      "events":[{"time":0.4, "method":"OnStartEnd"}]}}}
// "path" is a "/"-separated path of child names below the animated object ("" for the
// object itself). Properties: "position" [x,y] (local, in scene units; the anchored position
// in reference pixels for a user-interface part), "scale" [x,y], "rotation" (degrees),
// "opacity" 0..1 (the part's SpriteRenderer, or its Image or Label), "sprite" (a sprite name
// for the part's SpriteRenderer or Image, where "{skin}" stands for the animator's skin;
// always step), "active" (true or false; always step).
// Interpolation: "linear" (the default) or "step". Key times ascend.
#pragma once

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class AnimatedProperty { Position, Scale, Rotation, Opacity, Sprite, Active };

struct AnimationKey {
  float time = 0.0f;
  Vec2 vector;         // position, scale
  float number = 0.0f;  // rotation, opacity
  bool flag = false;    // active
  std::string sprite;   // sprite, "{skin}" not yet replaced
};

struct AnimationTrack {
  std::string path;
  AnimatedProperty property = AnimatedProperty::Position;
  bool step = false;
  std::vector<AnimationKey> keys;  // at least one
};

struct AnimationEvent {
  float time = 0.0f;
  std::string method;
};

struct AnimationState {
  std::string name;
  int fullPathHash = 0;
  float length = 0.0f;
  bool loop = false;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // by time
};

class AnimationController {
 public:
  // The controller anim/<name>.json, loaded once and shared; null (logged once) when it is
  // missing or not a JSON object. Bad states, tracks, keys and events are logged and skipped.
  static std::shared_ptr<const AnimationController> Get(std::string_view name);
  // Parses a controller; source names it in errors.
  static AnimationController Parse(const nlohmann::json& json, std::string name);

  const std::string& Name() const { return name_; }
  const std::string& DefaultState() const { return defaultState_; }
  const AnimationState* Find(std::string_view state) const;
  std::vector<std::string> StateNames() const;

 private:
  std::string name_;
  std::string defaultState_;
  std::map<std::string, AnimationState, std::less<>> states_;
};

}  // namespace Engine
