// Sprites by name from the content folder: "fruit0/body" is <content>/art/fruit0/body.png
// (or .jpg), with its pivot and pixels per unit from <content>/art/fruit0/meta.json:
//   {"pivot":[0.5,0.5], "sprites":{"body":{"pivot":[0.5,0.1], "ppu":200}}}
// The content folder is the one Resources uses; changing it forgets what was loaded. Each
// sprite is loaded once and shared; a missing or broken one is logged once and is null.
#pragma once

#include <memory>
#include <string_view>

#include "engine/render/Sprite.h"

namespace Engine::Sprites {

inline constexpr float DEFAULT_PIXELS_PER_UNIT = 200.0f;

std::shared_ptr<const Sprite> Get(std::string_view name);

}  // namespace Engine::Sprites
