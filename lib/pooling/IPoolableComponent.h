// Components that want to hear when their object is handed out by a pool and taken back.
#pragma once

#include "engine/core/Component.h"

namespace Lib::PrefabPooling {

class IPoolableComponent {
 public:
  virtual ~IPoolableComponent() = default;
  virtual void Spawned() = 0;
  virtual void Despawned() = 0;
};

// A scene component base that hears nothing until a subclass overrides the two calls.
class PoolableComponent : public Engine::Component, public IPoolableComponent {
 public:
  void Spawned() override {}
  void Despawned() override {}
};

}  // namespace Lib::PrefabPooling
