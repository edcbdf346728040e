// Text on a gallery page: its title and the names under what it shows. Captions are placed
// by scene position; the gallery's camera shows 100 reference pixels per unit.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Color.h"

namespace Engine {
class Label;
}
class StateCycler;

inline constexpr float CAPTION_SIZE = 13.0f;
inline constexpr float TITLE_SIZE = 24.0f;
inline constexpr Engine::Color CAPTION_INK{0.29f, 0.18f, 0.17f, 1.0f};
inline constexpr Engine::Color CAPTION_CREAM{1.0f, 0.965f, 0.89f, 1.0f};

// The page's own canvas for its captions and interface pieces, made on first use.
Engine::SceneObject& PageCanvas(Engine::SceneObject& page);

// Writes text centred at a scene position on the page's own canvas (made on first use).
Engine::Label& Caption(Engine::SceneObject& page, const std::string& text, Engine::Vec2 position,
                       float fontSize = CAPTION_SIZE, float width = 200.0f);

// Keeps a caption showing the state a cycler plays.
class StateCaption : public Engine::Component {
 public:
  void Setup(const StateCycler& cycler, Engine::Label& label);

 protected:
  void Update() override;

 private:
  const StateCycler* cycler_ = nullptr;
  Engine::Label* label_ = nullptr;
};
