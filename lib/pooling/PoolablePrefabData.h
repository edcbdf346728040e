// A pooled object and the poolable components on it, collected once when it is made.
#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "lib/pooling/IPoolableComponent.h"

namespace Lib::PrefabPooling {

struct PoolablePrefabData {
  Engine::Ref<Engine::SceneObject> go;
  std::vector<IPoolableComponent*> poolableComponents;
};

}  // namespace Lib::PrefabPooling
