/*
 * Implements the hierarchy and transform side of scene objects, while creation, activation,
 * reparenting, component attachment and destruction are passed on to the current Runtime, which
 * must exist by then. Only local position, rotation and scale are stored. World values are worked
 * out on each call by walking up the parents, so moving a parent needs no update of its children.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
  return Runtime::Current().CreateObject(std::move(name), parent);
}

SceneObject::SceneObject(std::string name) : name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) {
    return;
  }
  activeSelf_ = active;
  Runtime::Current().OnActiveChanged(*this);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
  if (parent == parent_ && parent != nullptr) {
    return;
  }
  if (parent != nullptr && (parent == this || parent->IsDescendantOf(*this))) {
    Log::Error("Cannot move \"" + name_ + "\" under its own descendant \"" + parent->name_ + "\".");
    return;
  }
  // Both are read before the move, because they depend on the parent chain that the move replaces.
  // Scale is not captured, so the size in the world may change under a scaled parent.
  const Vec3 world = WorldPosition();
  const float worldRotation = WorldRotation();
  Runtime::Current().OnObjectMoved(*this, parent);
  if (keepWorldPosition) {
    SetWorldPosition(world);
    SetWorldRotation(worldRotation);
  }
}

int SceneObject::SiblingIndex() const {
  const auto& siblings = parent_ ? parent_->children_ : Runtime::Current().Roots();
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

void SceneObject::SetSiblingIndex(int index) {
  auto& siblings = parent_ ? parent_->children_ : Runtime::Current().roots_;
  const int current = SiblingIndex();
  if (current < 0) {
    return;
  }
  // The target counts places after the object is taken out. With four siblings, moving index 1 to
  // -1 gives target 3: the erase leaves three, and inserting at 3 appends.
  const int last = static_cast<int>(siblings.size()) - 1;
  const int target = (index < 0 || index > last) ? last : index;
  auto moving = std::move(siblings[static_cast<std::size_t>(current)]);
  siblings.erase(siblings.begin() + current);
  siblings.insert(siblings.begin() + target, std::move(moving));
}

// Takes one name per pass: "Body/Eyes" finds Body, then Eyes in it. The first live child of that
// name is followed without trying later namesakes, and an empty path gives null.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* node = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (const auto& child : node->children_) {
      if (child->name_ == name && !child->destroyed_) {
        next = child.get();
        break;
      }
    }
    if (next == nullptr) {
      return nullptr;
    }
    node = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return node == this ? nullptr : const_cast<SceneObject*>(node);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* node = parent_; node != nullptr; node = node->parent_) {
    if (node == &ancestor) {
      return true;
    }
  }
  return false;
}

Affine2D SceneObject::LocalMatrix() const {
  return Affine2D::FromTransform(localPosition_, localRotation_, localScale_);
}

Affine2D SceneObject::WorldMatrix() const {
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 SceneObject::WorldPosition() const {
  return parent_ ? parent_->WorldMatrix().Apply(localPosition_) : localPosition_;
}

void SceneObject::SetWorldPosition(Vec3 position) {
  localPosition_ = parent_ ? parent_->WorldMatrix().Inverse().Apply(position) : position;
}

// Angles add up without wrapping: 350 under a parent at 20 gives 370.
float SceneObject::WorldRotation() const {
  return parent_ ? parent_->WorldRotation() + localRotation_ : localRotation_;
}

void SceneObject::SetWorldRotation(float degrees) {
  localRotation_ = degrees - (parent_ ? parent_->WorldRotation() : 0.0f);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  // The reference is taken first because the move below empties the pointer.
  Component& attached = *component;
  components_.push_back(std::move(component));
  Runtime::Current().OnComponentAttached(attached);
}

void Destroy(SceneObject& object) { Runtime::Current().DestroyAtEndOfFrame(object); }
void DestroyImmediate(SceneObject& object) { Runtime::Current().DestroyNow(object); }
void KeepAcrossScenes(SceneObject& object) { Runtime::Current().KeepAcrossScenes(object); }

}  // namespace Engine
