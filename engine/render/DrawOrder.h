// The order in which sprite renderers are drawn, back to front: by sorting layer, then by
// sorting order, then by hierarchy order (a parent before its children, siblings in order).
// A SortingGroup sorts its subtree as one item with the group's layer and order.
#pragma once

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

// Every active, enabled renderer with a sprite in the loaded scenes, in draw order.
std::vector<SpriteRenderer*> RenderersInDrawOrder(const Runtime& runtime);

}  // namespace Engine
