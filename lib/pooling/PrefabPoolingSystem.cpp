/*
 * Routes each request to the pool of its template, making that pool on first use. Spawn notes
 * which pool an object came from, and Despawn uses that note to find the way back.
 */
#include "lib/pooling/PrefabPoolingSystem.h"

#include <vector>

#include "engine/core/Log.h"
#include "lib/pooling/HandedOut.h"

namespace Lib::PrefabPooling {

Engine::SceneObject* PrefabPoolingSystem::Spawn(std::string_view prefab, Engine::Vec3 position, float rotation) {
  auto pool = _prefabToPoolMap.find(prefab);
  if (pool == _prefabToPoolMap.end()) {
    pool = _prefabToPoolMap.emplace(std::string(prefab), std::make_unique<PrefabPool>(std::string(prefab))).first;
  }
  Engine::SceneObject* spawned = pool->second->Spawn(prefab, position, rotation);
  if (spawned != nullptr) {
    _goToPoolMap[spawned] = HandedOut{spawned, pool->second.get()};
  }
  return spawned;
}

Engine::SceneObject* PrefabPoolingSystem::Spawn(std::string_view prefab) { return Spawn(prefab, {}, 0.0f); }

bool PrefabPoolingSystem::Despawn(Engine::SceneObject& obj) {
  const auto found = FindHandedOut(_goToPoolMap, obj);
  if (found == _goToPoolMap.end()) {
    Engine::Log::Error("Object " + obj.Name() + " not managed by pool system!");
    return false;
  }
  // The object's Despawned hooks may spawn or despawn through the system, which can
  // invalidate `found`: erase by key.
  if (!found->second.pool->Despawn(obj)) {
    return false;
  }
  _goToPoolMap.erase(&obj);
  return true;
}

void PrefabPoolingSystem::Prespawn(std::string_view prefab, int numToSpawn) {
  // All copies are held before any goes back; returning each at once would hand the same one out
  // again. Idle copies count towards the number: asking for 5 with 2 idle makes 3 more.
  std::vector<Engine::Ref<Engine::SceneObject>> spawned;
  for (int i = 0; i < numToSpawn; ++i) {
    if (Engine::SceneObject* object = Spawn(prefab)) {
      spawned.emplace_back(object);
    }
  }
  for (const auto& object : spawned) {
    if (object) {
      Despawn(*object);
    }
  }
}

void PrefabPoolingSystem::Reset() {
  // The second map holds bare pointers to the pools owned by the first, so both have to be emptied
  // together.
  _prefabToPoolMap.clear();
  _goToPoolMap.clear();
}

}  // namespace Lib::PrefabPooling
