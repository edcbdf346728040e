// A scene object: a name, an active flag, a place in the hierarchy, a transform and the
// components that give it behaviour. Objects are created through SceneObject::Create and
// owned by the engine; hold a Ref<SceneObject> where an object may go away.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class SceneObject {
 public:
  // Creates an active object under parent (a root of the current scene when null).
  static SceneObject& Create(std::string name, SceneObject* parent = nullptr);

  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  SceneObject* Parent() const { return parent_; }
  // Moves this object under parent (a root when null) as its last child.
  void SetParent(SceneObject* parent, bool keepWorldPosition = true);
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject& Child(std::size_t index) const { return *children_.at(index); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(-1); }
  // A direct child by name, or a descendant by a path of names such as "Body/Eyes".
  SceneObject* FindChild(std::string_view path) const;
  bool IsDescendantOf(const SceneObject& ancestor) const;

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position) { localPosition_ = position; }
  float LocalRotation() const { return localRotation_; }  // degrees about the view axis
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale) { localScale_ = scale; }
  Affine2D LocalMatrix() const;
  Affine2D WorldMatrix() const;
  Vec3 WorldPosition() const;
  void SetWorldPosition(Vec3 position);
  float WorldRotation() const;
  // Turns the object so that its rotation in the world becomes degrees (the parents' turns
  // are taken off its local rotation).
  void SetWorldRotation(float degrees);

  bool Persistent() const { return persistent_; }
  bool IsDestroyed() const { return destroyed_; }
  WeakLifeToken Life() const { return life_; }

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& added = *component;
    Attach(std::move(component));
    return added;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) {
        return typed;
      }
    }
    return nullptr;
  }

  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    CollectComponents(found, true, false);
    return found;
  }

  // This object's and its descendants' components in hierarchy order; inactive objects
  // are skipped unless asked for.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> found;
    CollectComponents(found, includeInactive, true);
    return found;
  }

  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto found = GetComponentsInChildren<T>(includeInactive);
    return found.empty() ? nullptr : found.front();
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

 private:
  friend class Runtime;
  explicit SceneObject(std::string name);

  void Attach(std::unique_ptr<Component> component);

  template <class T>
  void CollectComponents(std::vector<T*>& found, bool includeInactive, bool recurse) const {
    if (!includeInactive && !activeInHierarchy_) {
      return;
    }
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get()); typed && !component->IsDestroyed()) {
        found.push_back(typed);
      }
    }
    if (recurse) {
      for (const auto& child : children_) {
        child->CollectComponents(found, includeInactive, true);
      }
    }
  }

  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool destroyed_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  float localRotation_ = 0.0f;
  Vec3 localScale_{1.0f, 1.0f, 1.0f};
  LifeToken life_ = std::make_shared<const bool>(true);
};

// Destroys the object and its descendants at the end of this frame.
void Destroy(SceneObject& object);
// Destroys the object and its descendants now.
void DestroyImmediate(SceneObject& object);
// Keeps a root object (or the root above it) alive across scene loads.
void KeepAcrossScenes(SceneObject& object);

}  // namespace Engine
