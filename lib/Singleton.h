// The base of every service of which one instance exists per type (Globals, SaveGame, the
// achievement manager, the music player, ...). Code anywhere reaches the service through
// T::Instance(); the first access finds the one placed in the loaded scenes, or creates it:
// from the template named by T::PREFAB when T declares one, else on a new scene object named
// after the type. A duplicate placed in a scene is destroyed. With Persistent set, the
// service's object survives scene changes.
//
//   class MusicPlayer : public Lib::Singleton::Singleton<MusicPlayer> {
//    public:
//     static constexpr Lib::Singleton::PrefabAttribute PREFAB{"Music Player"};
//   };
//
// A subclass that overrides Awake calls Singleton<T>::Awake() first; when that destroyed the
// object as a duplicate, IsDestroyed() is true and the subclass does nothing more.
// Persistent is read in Awake: set it in the constructor, in an override of Awake before the
// base call, or in a scene build (where Awake waits until the scene is built).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "lib/TypeName.h"

namespace Lib::Singleton {

// Names the template a service is created from when no instance exists; empty: none.
struct PrefabAttribute {
  constexpr PrefabAttribute() = default;
  constexpr explicit PrefabAttribute(std::string_view name) : Name(name) {}
  std::string_view Name;
};

// The one failure raised to a caller: the template a service needs is missing.
class MissingPrefabError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

template <class T>
constexpr std::string_view PrefabNameOf() {
  if constexpr (requires { T::PREFAB.Name; }) {
    return T::PREFAB.Name;
  } else {
    return {};
  }
}

template <class T>
class Singleton : public Engine::Component {
 public:
  // The service, found or created on first use. Throws MissingPrefabError when T names a
  // template that cannot be instantiated; the next call then tries again.
  static T& Instance() {
    if (!_instantiated || !_instance) {
      CreateInstance();
    }
    return *_instance;
  }

  static bool Instantiated() { return _instantiated; }

  // Never creates anything: for components that unregister while a scene is torn down.
  // True while an instance lives, also after a destroyed duplicate has cleared
  // Instantiated, so that a component leaving the service always takes its entry with it.
  static bool IsAlive() { return static_cast<bool>(_instance); }

  bool Persistent = false;

 protected:
  void Awake() override {
    T* self = static_cast<T*>(this);
    if (_instance && _instance.Get() != self) {
      Engine::DestroyImmediate(Object());
      return;
    }
    CreateInstance();
    if (Persistent) {
      Engine::KeepAcrossScenes(Object());
    }
    if (_instance.Get() != self) {
      Engine::Destroy(Object());
    }
  }

  void OnDestroy() override {
    _instantiated = false;
    // The object's life ends before this hook runs, so the reference already reads as empty.
    if (!_instance || _instance.Get() == static_cast<T*>(this)) {
      _instance = {};
    }
  }

  static inline Engine::Ref<T> _instance;

 private:
  static void CreateInstance() {
    const std::string typeName = QualifiedTypeName(typeid(T));
    const std::vector<T*> found = Engine::FindAll<T>();
    if (found.size() >= 2) {
      Engine::Log::Warning("There is more than one instance of Singleton of type \"" + typeName +
                           "\". Keeping the first one. Destroying the others.");
      for (std::size_t i = 1; i < found.size(); ++i) {
        Engine::Destroy(found[i]->Object());
      }
    }
    if (!found.empty()) {
      _instance = found.front();
      found.front()->Object().SetActive(true);
      _instantiated = true;
      return;
    }

    constexpr std::string_view prefabName = PrefabNameOf<T>();
    Engine::SceneObject* created = nullptr;
    std::string name;
    if (prefabName.empty()) {
      name = typeName;
      created = &Engine::SceneObject::Create(name);
    } else {
      name = std::string(prefabName);
      created = Engine::Templates::Instantiate(prefabName);
      if (created == nullptr) {
        throw MissingPrefabError("Could not find Prefab \"" + name + "\" on Resources for Singleton of type \"" +
                                 typeName + "\".");
      }
    }
    created->SetName(name);
    if (!_instance) {
      T* component = created->GetComponent<T>();
      _instance = component != nullptr ? component : &created->AddComponent<T>();
    }
    _instantiated = true;
  }

  static inline bool _instantiated = false;
};

}  // namespace Lib::Singleton
