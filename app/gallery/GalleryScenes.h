// The gallery scenes: "Gallery" turns its pages by itself; "Gallery 1", "Gallery 2", ...
// open on one page and stay there, for screenshots of each page.
#pragma once

#include "engine/core/Runtime.h"

inline constexpr const char* GALLERY_SCENE = "Gallery";

void RegisterGalleryScenes(Engine::Runtime& runtime);
