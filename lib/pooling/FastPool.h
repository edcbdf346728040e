// A list-based pool of components of one type, held by its owner. Items are copies of a
// template (registered by name, its root carrying a T); the most recently returned idle item
// is handed out first. The pool never destroys an item; an item destroyed by someone else
// (its scene ended) is simply never handed out again.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace Lib::PrefabPooling {

template <class T>
class FastPool {
 public:
  using NewItemCallback = std::function<void(T&)>;

  FastPool(std::string prefab, int count, Engine::SceneObject* parent = nullptr, NewItemCallback onNewItem = {})
      : _prefab(std::move(prefab)), _parent(parent), _onNewItem(std::move(onNewItem)) {
    for (int i = 0; i < count; ++i) {
      if (T* item = NewItem()) {
        _free.emplace_back(item);
      }
    }
  }
  virtual ~FastPool() = default;
  FastPool(const FastPool&) = delete;
  FastPool& operator=(const FastPool&) = delete;

  bool CanGrow() const { return _canGrow; }
  void CanGrow(bool canGrow) { _canGrow = canGrow; }
  bool SetActiveOnSpawn() const { return _setActiveOnSpawn; }
  void SetActiveOnSpawn(bool setActive) { _setActiveOnSpawn = setActive; }
  const std::vector<Engine::Ref<T>>& Used() const { return _used; }
  // How many items the pool has made.
  int SpawnedCount() const { return _spawned; }

  // An idle item, or a new one when none is idle and the pool may grow; null otherwise.
  T* Spawn() {
    T* item = TakeFree();
    if (item == nullptr && _canGrow) {
      item = NewItem();
      if (item != nullptr) {
        Engine::Log::Info("Increased spawned items for " + _prefab + " to " + std::to_string(_spawned));
      }
    }
    if (item == nullptr) {
      return nullptr;
    }
    _used.emplace_back(item);
    if (_setActiveOnSpawn) {
      item->Object().SetActive(true);
    }
    return item;
  }

  void Despawn(T& item) {
    item.Object().SetActive(false);
    std::erase_if(_used, [&](const Engine::Ref<T>& used) { return used.Get() == &item || !used; });
    // Returning an item twice must not let two callers be handed the same item.
    if (std::none_of(_free.begin(), _free.end(), [&](const Engine::Ref<T>& idle) { return idle.Get() == &item; })) {
      _free.emplace_back(&item);
    }
    if (_parent) {
      item.Object().SetParent(_parent.Get(), false);
    }
  }

  void DespawnAll() {
    const std::vector<Engine::Ref<T>> used = _used;
    for (auto it = used.rbegin(); it != used.rend(); ++it) {
      if (T* item = it->Get()) {
        Despawn(*item);
      }
    }
    _used.clear();
  }

 protected:
  // A new copy of the template at the origin, switched off, under the pool's parent.
  T* NewItem() {
    Engine::SceneObject* copy = Engine::Templates::Instantiate(_prefab);
    if (copy == nullptr) {
      Engine::Log::Error("FastPool: there is no template \"" + _prefab + "\" to copy.");
      return nullptr;
    }
    // A template may place and turn its root; a pool's items all start alike.
    copy->SetLocalPosition({});
    copy->SetLocalRotation(0.0f);
    if (_parent) {
      copy->SetParent(_parent.Get(), false);
    }
    copy->SetActive(false);
    T* item = copy->GetComponent<T>();
    if (item == nullptr) {
      item = &copy->AddComponent<T>();
    }
    ++_spawned;
    if (_onNewItem) {
      _onNewItem(*item);
    }
    return item;
  }

 private:
  T* TakeFree() {
    while (!_free.empty()) {
      T* item = _free.back().Get();
      _free.pop_back();
      if (item != nullptr) {
        return item;
      }
    }
    return nullptr;
  }

  std::string _prefab;
  Engine::Ref<Engine::SceneObject> _parent;
  int _spawned = 0;
  std::vector<Engine::Ref<T>> _free;
  std::vector<Engine::Ref<T>> _used;
  bool _canGrow = false;
  bool _setActiveOnSpawn = false;
  NewItemCallback _onNewItem;
};

}  // namespace Lib::PrefabPooling
