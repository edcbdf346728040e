/*
 * Drives the scale and opacity of a row of waves from one shared phase. Swell advances the phase,
 * derives a size factor for each wave, and LookOfWave compares it with the factor of the step
 * before to tell growing from shrinking. Awake sizes that history to the waves it found, so both
 * lists share an index.
 */
#include "scenery/Waves.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "lib/easing/EasingFunctions.h"
#include "progress/Settings.h"
#include "scenery/TemplateLists.h"
#include "scenery/Wave.h"

namespace {

constexpr float FULL_TURN = 360.0f;
// A growing wave fades in over the upper half of its size factor...
constexpr float FADE_IN_FROM = 0.5f;
constexpr float FADE_IN_RATE = 2.0f;
// ...and a shrinking one fades out quickly, over its top fifth.
constexpr float FADE_OUT_BELOW = 0.8f;
constexpr float FADE_OUT_RATE = 5.0f;

}  // namespace

WaveLook LookOfWave(float sizeFactor, float previousSizeFactor) {
  // An unchanged factor counts as shrinking.
  const bool growing = sizeFactor > previousSizeFactor;
  const float fade = growing ? std::max(0.0f, sizeFactor - FADE_IN_FROM) * FADE_IN_RATE
                             : std::max(0.0f, sizeFactor - FADE_OUT_BELOW) * FADE_OUT_RATE;
  // The sine's argument is fade times a quarter turn, so opacity runs from 0 to 1. Growing through
  // 0.75 gives fade 0.5, opacity about 0.71 and scale 0.875; shrinking through 0.75 gives opacity
  // 0.
  return {0.5f * sizeFactor + 0.5f, std::sin(fade * 0.125f * 4.0f * Lib::Easing::PI)};
}

void Waves::Configure(const nlohmann::json& json) {
  TemplateLists lists(json, "Waves", Object(), {"waves"});
  _waveNames = lists.Strings("waves");
}

void Waves::Awake() {
  _waves.clear();
  for (Engine::SceneObject* child : FindChildren(Object(), _waveNames, "Waves")) {
    if (auto* wave = child->GetComponent<Wave>()) {
      _waves.emplace_back(wave);
    } else {
      Engine::Log::Error("Waves on \"" + Object().Name() + "\": \"" + child->Name() + "\" has no Wave.");
    }
  }
  _prevSin.assign(_waves.size(), 0.0f);
}

void Waves::Update() {
  // With reduced motion the waves take their look once and keep it.
  const bool still = Settings::Instance().ReducedMotion();
  if (still && _posed) {
    return;
  }
  // A zero step still sets scale and opacity, so the waves are posed even when motion is reduced
  // from the start.
  Swell(still ? 0.0f : Engine::Time::DeltaTime());
  _posed = true;
}

// A wave swells over 18 s.
Engine::Activity Waves::UpdateActivity() const {
  return Settings::Instance().ReducedMotion() && _posed ? Engine::Activity::Resting() : Engine::Activity::Drifting();
}

void Waves::Swell(float dt) {
  float phase = _waveScale + dt * DEGREES_PER_SECOND;
  if (phase > FULL_TURN) {
    // Wrapping 365 to 5 leaves the sines unchanged, so no wave jumps.
    phase = std::fmod(phase, FULL_TURN);
  }
  _waveScale = phase;
  for (std::size_t i = 0; i < _waves.size(); ++i) {
    const float degrees = phase + DEGREES_BETWEEN_WAVES * static_cast<float>(i);
    // The absolute value halves the sine's period to 180 degrees, which is 18 s at 10 degrees a
    // second.
    const float sizeFactor = std::abs(std::sin(degrees * Lib::Easing::PI / 180.0f));
    const WaveLook look = LookOfWave(sizeFactor, _prevSin[i]);
    _prevSin[i] = sizeFactor;
    Wave* wave = _waves[i].Get();
    if (wave == nullptr) {
      continue;
    }
    Engine::SceneObject& object = wave->Object();
    const Engine::Vec3 scale = object.LocalScale();
    object.SetLocalScale({look.scale, look.scale, scale.z});
    wave->SetAlpha(look.alpha);
  }
}
