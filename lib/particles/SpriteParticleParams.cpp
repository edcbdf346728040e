/*
 * Fills a parameter set from JSON, starting from the defaults and overwriting a field only when
 * its member is present and well formed. A missing member passes silently; a malformed one logs a
 * warning, and reading goes on with the next, so one slip does not cost the other settings. The
 * Read helpers for single values share this rule by leaving their out parameter untouched. Apart
 * from loading, Draw picks a value from a range, and the change setters turn an amount and a time
 * into a rate.
 */
#include "lib/particles/SpriteParticleParams.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Sprites.h"

namespace Lib::SpriteParticles {

namespace {

using nlohmann::json;

void Complain(std::string_view member) {
  Engine::Log::Warning("Particle parameters: \"" + std::string(member) + "\" is not valid; its default is kept.");
}

void ReadFloat(const json& object, std::string_view member, float& out) {
  const auto it = object.find(member);
  if (it == object.end()) {
    return;
  }
  // Whole numbers pass this test too, so 3 and 3.0 read alike.
  if (!it->is_number()) {
    Complain(member);
    return;
  }
  out = it->get<float>();
}

// The size is tested before the elements, because indexing a const JSON array past its end is
// undefined.
bool IsPair(const json& value) {
  return value.is_array() && value.size() == 2 && value[0].is_number() && value[1].is_number();
}

// A single number gives a range with equal ends: 2 becomes {2, 2}, while [1, 3] becomes {1, 3}.
// The ends are not put in order here, since Draw accepts them either way round.
void ReadRange(const json& object, std::string_view member, ParticleRange& out) {
  const auto it = object.find(member);
  if (it == object.end()) {
    return;
  }
  if (it->is_number()) {
    out = {it->get<float>(), it->get<float>()};
  } else if (IsPair(*it)) {
    out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  } else {
    Complain(member);
  }
}

// False covers both a missing and a malformed member; in both cases out keeps its value.
bool ReadVector(const json& object, std::string_view member, Engine::Vec2& out) {
  const auto it = object.find(member);
  if (it == object.end()) {
    return false;
  }
  if (!IsPair(*it)) {
    Complain(member);
    return false;
  }
  out = {(*it)[0].get<float>(), (*it)[1].get<float>()};
  return true;
}

void ReadChangeType(const json& object, std::string_view member, eParameterChangeType& out) {
  const auto it = object.find(member);
  if (it == object.end()) {
    return;
  }
  // A JSON value of another type compares unequal to a string instead of throwing, so a number
  // ends in the warning without a type test.
  if (*it == "NO_CHANGE") {
    out = eParameterChangeType::NO_CHANGE;
  } else if (*it == "IN_TIME") {
    out = eParameterChangeType::IN_TIME;
  } else {
    Complain(member);
  }
}

void ReadShape(const json& object, eSpriteParticleEmitterShape& out) {
  static constexpr std::pair<std::string_view, eSpriteParticleEmitterShape> SHAPES[] = {
      {"Point", eSpriteParticleEmitterShape::Point},         {"Line", eSpriteParticleEmitterShape::Line},
      {"Rectangle", eSpriteParticleEmitterShape::Rectangle}, {"Circle", eSpriteParticleEmitterShape::Circle},
      {"Ellipse", eSpriteParticleEmitterShape::Ellipse},
  };
  const auto it = object.find("shape");
  if (it == object.end()) {
    return;
  }
  for (const auto& [name, shape] : SHAPES) {
    // The type is tested first because get<std::string> throws on anything but a string. Names
    // must match exactly: "circle" is refused.
    if (it->is_string() && it->get<std::string>() == name) {
      out = shape;
      return;
    }
  }
  Complain("area.shape");
}

// Entries that are not strings are left out with a warning each, so later ones move up: ["a", 5,
// "b"] gives two names.
std::vector<std::string> ReadNames(const json& object, std::string_view member) {
  std::vector<std::string> names;
  const auto it = object.find(member);
  if (it == object.end()) {
    return names;
  }
  if (!it->is_array()) {
    Complain(member);
    return names;
  }
  for (const json& name : *it) {
    if (name.is_string()) {
      names.push_back(name.get<std::string>());
    } else {
      Complain(member);
    }
  }
  return names;
}

// Spreads the amount param1 over the time param2: 2 over 4 s gives 0.5 per second. A time of 0
// counts as 1, which avoids the division by 0 and makes the amount itself the rate. The previous
// rate comes back only for a type outside the enum.
float RateOf(eParameterChangeType type, float param1, float param2, float previous) {
  switch (type) {
    case eParameterChangeType::NO_CHANGE:
      return 0.0f;
    case eParameterChangeType::IN_TIME:
      return param1 / (param2 == 0.0f ? 1.0f : param2);
  }
  return previous;
}

}  // namespace

float ParticleRange::Draw() const {
  return min <= max ? Engine::Random::Range(min, max) : Engine::Random::Range(max, min);
}

SpriteParticleParams SpriteParticleParams::FromJson(const json& object) {
  SpriteParticleParams params;
  if (!object.is_object()) {
    Complain("params");
    return params;
  }
  if (const auto area = object.find("area"); area != object.end()) {
    if (area->is_object()) {
      ReadShape(*area, params.area.shape);
      ReadVector(*area, "position", params.area.position);
      ReadVector(*area, "size", params.area.size);
    } else {
      Complain("area");
    }
  }
  ReadFloat(object, "gravity", params.gravity);
  ReadRange(object, "lifetime", params.lifetime);
  ReadFloat(object, "delay", params.delay);
  ReadRange(object, "scale", params.scale);
  ReadChangeType(object, "scaleChangeType", params.scaleChangeType);
  // The file gives the rate per second itself; the division by a time happens only in
  // SetScaleChange. The same goes for alphaChange below.
  ReadFloat(object, "scaleChange", params.scaleChange);
  ReadRange(object, "angle", params.angle);
  ReadRange(object, "speedX", params.speedX);
  ReadRange(object, "speedY", params.speedY);
  ReadFloat(object, "friction", params.friction);
  ReadRange(object, "angularSpeed", params.angularSpeed);
  ReadFloat(object, "angularDrag", params.angularDrag);
  ReadRange(object, "alpha", params.alpha);
  ReadChangeType(object, "alphaChangeType", params.alphaChangeType);
  ReadFloat(object, "alphaChange", params.alphaChange);
  for (const std::string& name : ReadNames(object, "sprites")) {
    // An unknown name is skipped, so the sprite list can end up shorter than the list of names, or
    // empty.
    if (auto sprite = Engine::Sprites::Get(name)) {
      params.sprites.push_back(std::move(sprite));
    } else {
      Engine::Log::Warning("Particle parameters: no sprite \"" + name + "\".");
    }
  }
  if (const auto animated = object.find("animated"); animated != object.end()) {
    if (animated->is_boolean()) {
      params.animated = animated->get<bool>();
    } else {
      Complain("animated");
    }
  }
  params.animationNames = ReadNames(object, "animationNames");
  ReadVector(object, "advScaleMin", params._minAdvScale);
  ReadVector(object, "advScaleMax", params._maxAdvScale);
  return params;
}

// Takes away what sets a particle in motion; friction, angular drag and the remaining settings
// stay as they are.
void SpriteParticleParams::Clean() {
  gravity = 0.0f;
  speedX = {};
  speedY = {};
  angularSpeed = {};
}

// The arguments come by axis but are stored by bound: (1, 2, 3, 4) gives the minimum {1, 3} and
// the maximum {2, 4}.
void SpriteParticleParams::SetAdvScale(float aMinX, float aMaxX, float aMinY, float aMaxY) {
  _minAdvScale = {aMinX, aMinY};
  _maxAdvScale = {aMaxX, aMaxY};
}

void SpriteParticleParams::SetScaleChange(eParameterChangeType type, float param1, float param2) {
  scaleChangeType = type;
  scaleChange = RateOf(type, param1, param2, scaleChange);
}

void SpriteParticleParams::SetAlphaChange(eParameterChangeType type, float param1, float param2) {
  alphaChangeType = type;
  alphaChange = RateOf(type, param1, param2, alphaChange);
}

}  // namespace Lib::SpriteParticles
