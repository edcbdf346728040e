// A weak reference to a scene object or a component: it reads as empty once the object
// is destroyed, so tweens, routines and game code never touch a dead object.
#pragma once

#include <memory>

namespace Engine {

using LifeToken = std::shared_ptr<const bool>;
using WeakLifeToken = std::weak_ptr<const bool>;

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* target) : target_(target), life_(target ? target->Life() : WeakLifeToken{}) {}  // NOLINT
  Ref(T& target) : Ref(&target) {}                                                         // NOLINT

  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& other) const { return Get() == other.Get(); }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T* target_ = nullptr;
  WeakLifeToken life_;
};

}  // namespace Engine
