// Waves breaking on the shore: each of four waves swells from half size to full size and
// back in 18 s, fading in as it grows and out as soon as it shrinks; the waves follow one
// another 4.5 s apart. With reduced motion (Settings) they stand still.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class Wave;

class Waves : public Engine::Component {
 public:
  static constexpr float DEGREES_PER_SECOND = 10.0f;
  static constexpr float DEGREES_BETWEEN_WAVES = 45.0f;

  // The common phase in degrees, in [0, 360].
  float Phase() const { return _waveScale; }

  // Members: "waves", the names of the Wave children in order.
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  // One step of every wave's swell and fade.
  void Swell(float dt);

  std::vector<std::string> _waveNames;
  std::vector<Engine::Ref<Wave>> _waves;
  std::vector<float> _prevSin;
  float _waveScale = 0.0f;
  bool _posed = false;  // the waves have had their look once
};

// A wave's size factor s in [0, 1] grows and shrinks with the phase: the wave is drawn at
// 0.5 + 0.5 s, and seen only near its full size.
struct WaveLook {
  float scale = 0.5f;
  float alpha = 0.0f;
};
WaveLook LookOfWave(float sizeFactor, float previousSizeFactor);
