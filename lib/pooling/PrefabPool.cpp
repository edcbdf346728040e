/*
 * Hands out and takes back copies of a template by moving one record per copy between two
 * containers. Spawn takes a record from the idle queue or builds a new copy, places it, runs its
 * Spawned hooks and files it under the object's address; Despawn does the reverse and hangs the
 * copy under the pool's root again.
 */
#include "lib/pooling/PrefabPool.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "lib/pooling/HandedOut.h"

namespace Lib::PrefabPooling {

PrefabPool::PrefabPool(std::string poolName) : _name(std::move(poolName)) { EnsureRoot(); }

// The roots are ordinary scene objects and end with their scene; a pool that outlives them
// makes them again rather than putting copies under a destroyed object.
Engine::SceneObject& PrefabPool::EnsureRoot() {
  if (!_poolingParent) {
    _poolingParent = &Engine::SceneObject::Create("Pooling System");
  }
  if (!_parent) {
    _parent = &Engine::SceneObject::Create(_name, _poolingParent.Get());
  }
  return *_parent;
}

// Records whose object has been destroyed meanwhile are dropped on the way, so InactiveCount can
// fall by more than one per call.
bool PrefabPool::TakeIdle(PoolablePrefabData& data) {
  while (!_inactiveList.empty()) {
    data = std::move(_inactiveList.front());
    _inactiveList.pop_front();
    if (data.go) {
      return true;
    }
  }
  return false;
}

Engine::SceneObject* PrefabPool::Spawn(std::string_view prefab, Engine::Vec3 position, float rotation) {
  Engine::SceneObject& root = EnsureRoot();
  PoolablePrefabData data;
  if (!TakeIdle(data)) {
    Engine::SceneObject* copy = Engine::Templates::Instantiate(prefab, nullptr, position);
    if (copy == nullptr) {
      Engine::Log::Error("Object pool " + _name + ": there is no template \"" + std::string(prefab) + "\".");
      return nullptr;
    }
    copy->SetLocalRotation(rotation);
    copy->SetName(root.Name() + " " + std::to_string(_counter));
    // Counted only after a successful copy, so a missing template leaves no gap in the numbering.
    ++_counter;
    data.go = copy;
    data.poolableComponents = copy->GetComponents<IPoolableComponent>();
    copy->SetParent(&root);
  }
  Engine::SceneObject& object = *data.go;
  object.SetActive(true);
  object.SetWorldPosition(position);
  const float parentRotation = object.Parent() != nullptr ? object.Parent()->WorldRotation() : 0.0f;
  // Turns the world rotation into a local one: 90 degrees wanted under a parent at 30 gives 60.
  object.SetLocalRotation(rotation - parentRotation);
  for (IPoolableComponent* poolable : data.poolableComponents) {
    poolable->Spawned();
  }
  _activeList[&object] = std::move(data);
  return &object;
}

bool PrefabPool::Despawn(Engine::SceneObject& obj) {
  const auto found = FindHandedOut(_activeList, obj);
  if (found == _activeList.end()) {
    Engine::Log::Error("Object " + obj.Name() + " is not managed by this object pool!");
    return false;
  }
  // The record leaves the map before the hooks run, because a hook that spawns or despawns here
  // could invalidate the iterator.
  PoolablePrefabData data = std::move(found->second);
  _activeList.erase(found);
  for (IPoolableComponent* poolable : data.poolableComponents) {
    poolable->Despawned();
  }
  obj.SetActive(false);
  obj.SetParent(&EnsureRoot());
  _inactiveList.push_back(std::move(data));
  return true;
}

}  // namespace Lib::PrefabPooling
