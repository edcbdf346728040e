// A pool of copies of one template. Copies live under the pool's own root (named after the
// pool) below the common "Pooling System" root, are named "<pool> 0", "<pool> 1", ... and
// the longest idle one is handed out first. Nothing is ever destroyed by the pool.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "lib/pooling/PoolablePrefabData.h"

namespace Lib::PrefabPooling {

class PrefabPool {
 public:
  explicit PrefabPool(std::string poolName);
  PrefabPool(const PrefabPool&) = delete;
  PrefabPool& operator=(const PrefabPool&) = delete;

  // A copy of the template (by registered name) switched on at the given world position and
  // rotation (degrees); null when there is no such template.
  Engine::SceneObject* Spawn(std::string_view prefab, Engine::Vec3 position, float rotation);
  // False, with an error line, for an object this pool did not hand out.
  bool Despawn(Engine::SceneObject& obj);

  Engine::SceneObject* Root() const { return _parent.Get(); }
  std::size_t ActiveCount() const { return _activeList.size(); }
  std::size_t InactiveCount() const { return _inactiveList.size(); }

 private:
  Engine::SceneObject& EnsureRoot();
  bool TakeIdle(PoolablePrefabData& data);

  static inline Engine::Ref<Engine::SceneObject> _poolingParent;

  std::string _name;
  Engine::Ref<Engine::SceneObject> _parent;
  int _counter = 0;
  std::unordered_map<const Engine::SceneObject*, PoolablePrefabData> _activeList;
  std::deque<PoolablePrefabData> _inactiveList;
};

}  // namespace Lib::PrefabPooling
