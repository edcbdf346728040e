/*
 * Turns the JSON of an animation controller into states made of tracks and events. Get finds the
 * text and caches the outcome, Parse walks the states, ParseState builds one of them and
 * ParseTrack one of its tracks. Bad input is logged and dropped at the smallest level that can go:
 * a key, an event, a track or a state. What is left keeps the rules Animator plays by: a track has
 * at least one key, its key times do not descend, and events are sorted by time.
 */
#include "engine/anim/AnimationController.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/resources/JsonMember.h"
#include "engine/resources/Resources.h"

namespace Engine {
namespace {

using nlohmann::json;

// The match is exact and case-sensitive; nullopt makes ParseTrack drop the whole track, since its
// keys cannot be read without knowing their type.
std::optional<AnimatedProperty> PropertyNamed(std::string_view name) {
  if (name == "position") return AnimatedProperty::Position;
  if (name == "scale") return AnimatedProperty::Scale;
  if (name == "rotation") return AnimatedProperty::Rotation;
  if (name == "opacity") return AnimatedProperty::Opacity;
  if (name == "sprite") return AnimatedProperty::Sprite;
  if (name == "active") return AnimatedProperty::Active;
  return std::nullopt;
}

// Fills only the member of the key that the property uses and leaves the others at their defaults.
// False means the value has the wrong shape, and the caller then drops the key.
bool ReadValue(const json& value, AnimatedProperty property, AnimationKey& key) {
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale:
      // The array and size tests come first, as they make the two index reads valid.
      if (!value.is_array() || value.size() != 2 || !JsonValue<float>(value[0]) || !JsonValue<float>(value[1])) {
        return false;
      }
      key.vector = {*JsonValue<float>(value[0]), *JsonValue<float>(value[1])};
      return true;
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Opacity:
      if (const auto number = JsonValue<float>(value)) {
        key.number = *number;
        return true;
      }
      return false;
    case AnimatedProperty::Sprite:
      if (!value.is_string()) {
        return false;
      }
      key.sprite = value.get<std::string>();
      return true;
    case AnimatedProperty::Active:
      if (!value.is_boolean()) {
        return false;
      }
      key.flag = value.get<bool>();
      return true;
  }
  return false;
}

// Completes the error message for a bad key, so it must keep describing exactly what ReadValue
// accepts for the same property.
const char* ValueShape(AnimatedProperty property) {
  switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Scale: return "[x, y]";
    case AnimatedProperty::Rotation:
    case AnimatedProperty::Opacity: return "a number";
    case AnimatedProperty::Sprite: return "a sprite name";
    case AnimatedProperty::Active: return "true or false";
  }
  return "a value";
}

// Returns nullopt when nothing playable is left. The property is settled before the keys because
// it decides how ReadValue reads each of them.
std::optional<AnimationTrack> ParseTrack(const json& source, const std::string& where) {
  if (!source.is_object()) {
    Log::Error(where + " is not an object; skipped.");
    return std::nullopt;
  }
  AnimationTrack track;
  if (!source.contains("property")) {
    Log::Error(where + " has no \"property\"; skipped.");
    return std::nullopt;
  }
  const std::optional<std::string> property = JsonMember<std::string>(source, "property", where);
  if (!property) {
    return std::nullopt;
  }
  const auto parsed = PropertyNamed(*property);
  if (!parsed) {
    Log::Error(where + ": unknown property \"" + *property + "\"; skipped.");
    return std::nullopt;
  }
  track.property = *parsed;
  // A missing path is fine and stays empty, which means the animated object itself; a path of
  // another type drops the track.
  if (const auto path = source.find("path"); path != source.end()) {
    if (!path->is_string()) {
      Log::Error(where + ": \"path\" must be a string; skipped.");
      return std::nullopt;
    }
    track.path = path->get<std::string>();
  }
  const std::string interpolation = JsonMember<std::string>(source, "interpolation", where).value_or("linear");
  if (interpolation != "linear" && interpolation != "step") {
    Log::Error(where + ": interpolation \"" + interpolation + "\" is neither \"linear\" nor \"step\"; using linear.");
  }
  // An unknown interpolation compares unequal to "step" and so ends up linear. Sprites and flags
  // have no values in between, so their tracks step whatever the file says.
  track.step = interpolation == "step" || track.property == AnimatedProperty::Sprite ||
               track.property == AnimatedProperty::Active;
  const auto keys = source.find("keys");
  if (keys == source.end() || !keys->is_array()) {
    Log::Error(where + ": \"keys\" must be an array of [time, value]; skipped.");
    return std::nullopt;
  }
  for (const auto& entry : *keys) {
    AnimationKey key;
    if (!entry.is_array() || entry.size() != 2 || !JsonValue<float>(entry[0]) ||
        !ReadValue(entry[1], track.property, key)) {
      Log::Error(where + ": a key is not [time, " + ValueShape(track.property) + "]; skipped.");
      continue;
    }
    key.time = *JsonValue<float>(entry[0]);
    // Compared with the last key kept, not the last one read: times 0, 0.4, 0.2, 0.5 lose only the
    // 0.2. Equal times are kept, and ApplyPose then jumps to the later of the two keys.
    if (!track.keys.empty() && key.time < track.keys.back().time) {
      Log::Error(where + ": key times must ascend; a key at " + std::to_string(key.time) + " is skipped.");
      continue;
    }
    track.keys.push_back(std::move(key));
  }
  // Both ParseState, through keys.back(), and ApplyPose, through keys[key], rely on a track never
  // being empty.
  if (track.keys.empty()) {
    Log::Error(where + " has no keys; skipped.");
    return std::nullopt;
  }
  return track;
}

// Only a source that is not an object loses the state. A bad length, track or event costs just
// that part, so a state may end up with no tracks at all.
std::optional<AnimationState> ParseState(const std::string& name, const json& source) {
  const std::string where = "State \"" + name + "\"";
  if (!source.is_object()) {
    Log::Error(where + " is not an object; skipped.");
    return std::nullopt;
  }
  AnimationState state;
  state.name = name;
  // The hash covers the prefix too, so a caller comparing with it must hash "Base Layer.Idle", not
  // "Idle".
  state.fullPathHash = Animator::StringToHash("Base Layer." + name);
  std::optional<float> length = JsonMember<float>(source, "length", where);
  // A negative length is treated like a missing one, so the length is then worked out from the
  // keys and events below.
  if (length && *length < 0.0f) {
    Log::Error(where + ": \"length\" must be a number of seconds, 0 or more.");
    length.reset();
  }
  state.loop = JsonMember<bool>(source, "loop", where).value_or(false);
  if (const auto tracks = source.find("tracks"); tracks != source.end()) {
    if (!tracks->is_array()) {
      Log::Error(where + ": \"tracks\" must be an array.");
    } else {
      for (std::size_t i = 0; i < tracks->size(); ++i) {
        if (auto track = ParseTrack((*tracks)[i], where + ", track " + std::to_string(i))) {
          state.tracks.push_back(std::move(*track));
        }
      }
    }
  }
  if (const auto events = source.find("events"); events != source.end()) {
    if (!events->is_array()) {
      Log::Error(where + ": \"events\" must be an array.");
    } else {
      for (const auto& event : *events) {
        // The contains test guards the read: operator[] on a const json must not be given a
        // missing key.
        const auto time = event.is_object() && event.contains("time") ? JsonValue<float>(event["time"]) : std::nullopt;
        const auto method =
            event.is_object() && event.contains("method") ? JsonValue<std::string>(event["method"]) : std::nullopt;
        if (!time || !method) {
          Log::Error(where + ": an event is not {\"time\": seconds, \"method\": name}; skipped.");
          continue;
        }
        state.events.push_back({*time, *method});
      }
      // RaiseEvents walks the list in order while its cursor only moves forward, so an event
      // listed after a later one would be passed over without this sort.
      std::stable_sort(state.events.begin(), state.events.end(),
                       [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    }
  }
  // Without a length, a state lasts until its last key or event.
  float end = 0.0f;
  // Keys ascend, so the last one is the latest of its track.
  for (const AnimationTrack& track : state.tracks) {
    end = std::max(end, track.keys.back().time);
  }
  for (const AnimationEvent& event : state.events) {
    end = std::max(end, event.time);
  }
  // A given length wins even when it is shorter than the content. Without one, a last key at 0.4
  // and an event at 0.5 give 0.5, and a state with neither gets 0.
  state.length = length.value_or(end);
  return state;
}

}  // namespace

// Always returns a controller: one that is not an object, or has no states, comes back with its
// name and nothing to play.
AnimationController AnimationController::Parse(const json& json, std::string name) {
  AnimationController controller;
  controller.name_ = std::move(name);
  if (!json.is_object()) {
    Log::Error("Animation controller \"" + controller.name_ + "\" is not a JSON object.");
    return controller;
  }
  // Unknown members are only reported; the rest is still parsed.
  for (const auto& [key, value] : json.items()) {
    if (key != "default" && key != "states") {
      Log::Error("Animation controller \"" + controller.name_ + "\": \"" + key + "\" is not a member; skipped.");
    }
  }
  if (const auto states = json.find("states"); states != json.end() && states->is_object()) {
    for (const auto& [stateName, stateJson] : states->items()) {
      if (auto state = ParseState(stateName, stateJson)) {
        controller.states_.emplace(stateName, std::move(*state));
      }
    }
  } else {
    Log::Error("Animation controller \"" + controller.name_ + "\" has no \"states\" object.");
  }
  // Read after the states, because Find must already know them. A bad default leaves the name
  // empty, and Animator::Awake then plays nothing unless it has a start state of its own.
  if (const auto fallback = json.find("default"); fallback != json.end()) {
    if (!fallback->is_string() || !controller.Find(fallback->get<std::string>())) {
      Log::Error("Animation controller \"" + controller.name_ + "\": \"default\" names no state of it.");
    } else {
      controller.defaultState_ = fallback->get<std::string>();
    }
  }
  return controller;
}

// Animators asking for the same name share one controller. The cache belongs to one content folder
// and is emptied when that folder changes; controllers still held elsewhere live on through their
// shared pointers.
std::shared_ptr<const AnimationController> AnimationController::Get(std::string_view name) {
  struct Cache {
    std::filesystem::path folder;
    std::map<std::string, std::shared_ptr<const AnimationController>, std::less<>> controllers;
  };
  static Cache cache;
  if (cache.folder != Resources::ContentDirectory()) {
    cache.controllers.clear();
    cache.folder = Resources::ContentDirectory();
  }
  if (const auto it = cache.controllers.find(name); it != cache.controllers.end()) {
    return it->second;
  }
  std::shared_ptr<const AnimationController> controller;
  const std::string file = "anim/" + std::string(name) + ".json";
  if (const auto text = Resources::Text(file)) {
    const Log::Context context(file);
    // With exceptions turned off, a syntax error comes back as a discarded value instead of being
    // thrown.
    const json parsed = json::parse(*text, nullptr, false);
    if (parsed.is_discarded()) {
      Log::Error("Animation controller \"" + std::string(name) + "\" is not valid JSON.");
    } else {
      controller = std::make_shared<const AnimationController>(Parse(parsed, std::string(name)));
    }
  }
  // Null is stored as well, so a missing or broken file is read and reported once, and is not
  // tried again until the content folder changes.
  cache.controllers.emplace(std::string(name), controller);
  return controller;
}

// The pointer leads into the map of this controller, so whoever keeps it must keep the controller
// alive too, as Animator does.
const AnimationState* AnimationController::Find(std::string_view state) const {
  const auto it = states_.find(state);
  return it == states_.end() ? nullptr : &it->second;
}

// The names come in the sorted order of the map, not in the order of the file.
std::vector<std::string> AnimationController::StateNames() const {
  std::vector<std::string> names;
  for (const auto& entry : states_) {
    names.push_back(entry.first);
  }
  return names;
}

}  // namespace Engine
