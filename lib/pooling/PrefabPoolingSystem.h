// One pool per template, shared by the whole game: Spawn hands out a copy of a template
// (by registered name) and Despawn takes it back into the pool it came from.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "lib/pooling/PrefabPool.h"

namespace Lib::PrefabPooling {

class PrefabPoolingSystem {
 public:
  static Engine::SceneObject* Spawn(std::string_view prefab, Engine::Vec3 position, float rotation);
  static Engine::SceneObject* Spawn(std::string_view prefab);
  // False, with an error line, for an object the system did not hand out.
  static bool Despawn(Engine::SceneObject& obj);
  // Leaves numToSpawn idle copies in the template's pool.
  static void Prespawn(std::string_view prefab, int numToSpawn);
  // Forgets every pool; their scene objects stay where they are.
  static void Reset();

 private:
  struct HandedOut {
    Engine::Ref<Engine::SceneObject> go;
    PrefabPool* pool = nullptr;
  };

  static inline std::map<std::string, std::unique_ptr<PrefabPool>, std::less<>> _prefabToPoolMap;
  static inline std::unordered_map<const Engine::SceneObject*, HandedOut> _goToPoolMap;
};

}  // namespace Lib::PrefabPooling
