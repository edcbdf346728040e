// A list of handlers called in subscription order. A handler is known by a key (an owner
// and, for member functions, the function itself), so that "remove first, then add"
// keeps it subscribed exactly once, as with delegates in other engines.
//
// A subscription made for an owner with a life token (a component, a scene object) is tied
// to it: once the owner is destroyed the handler is never called again and drops out, so a
// destroyed listener that forgot to unsubscribe cannot be reached.
#pragma once

#include <algorithm>
#include <array>
#include <concepts>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace Engine {

class HandlerKey {
 public:
  HandlerKey() = default;
  explicit HandlerKey(const void* owner) : owner_(owner) {}
  template <class T, class Method>
  HandlerKey(const T* owner, Method method) : owner_(owner) {
    static_assert(sizeof(Method) <= sizeof(method_));
    std::memcpy(method_.data(), &method, sizeof(Method));
  }
  friend bool operator==(const HandlerKey&, const HandlerKey&) = default;

 private:
  const void* owner_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method_{};
};

// Something whose destruction a weak life token tells (components and scene objects).
template <class T>
concept HasLifeToken = requires(const T& owner) {
  { owner.Life() } -> std::convertible_to<WeakLifeToken>;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(HandlerKey key, Handler handler) { Subscribe(key, std::move(handler), std::nullopt); }
  // Tied to the owner's life; keyed by the owner, so Remove(HandlerKey(&owner)) or
  // Remove(owner) unsubscribes it.
  template <HasLifeToken Owner>
  void Add(const Owner& owner, Handler handler) {
    Subscribe(HandlerKey(&owner), std::move(handler), owner.Life());
  }
  // A member function; tied to the owner's life when the owner has one.
  template <class T>
  void Add(T* owner, void (T::*method)(Args...)) {
    Handler handler = [owner, method](Args... args) { (owner->*method)(args...); };
    if constexpr (HasLifeToken<T>) {
      Subscribe(HandlerKey(owner, method), std::move(handler), owner->Life());
    } else {
      Subscribe(HandlerKey(owner, method), std::move(handler), std::nullopt);
    }
  }

  // Removes the most recent subscription with this key; does nothing if there is none.
  // A handler removed while the event runs is not called later in that run.
  void Remove(HandlerKey key) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if ((*it)->key == key) {
        (*it)->removed = true;
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  template <HasLifeToken Owner>
  void Remove(const Owner& owner) {
    Remove(HandlerKey(&owner));
  }
  template <class T>
  void Remove(T* owner, void (T::*method)(Args...)) {
    Remove(HandlerKey(owner, method));
  }

  // Handlers added while this runs are called from the next call on.
  void Invoke(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) {
      if (entry->Callable()) {
        entry->handler(args...);
      }
    }
  }

  void Clear() {
    for (const auto& entry : handlers_) {
      entry->removed = true;
    }
    handlers_.clear();
  }
  // Subscriptions that can still be called.
  std::size_t Count() const {
    return static_cast<std::size_t>(
        std::count_if(handlers_.begin(), handlers_.end(), [](const auto& entry) { return entry->Callable(); }));
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    HandlerKey key;
    Handler handler;
    std::optional<WeakLifeToken> owner;  // set for a subscription tied to its owner's life
    bool removed = false;
    bool Callable() const { return !removed && !(owner && owner->expired()); }
  };

  void Subscribe(HandlerKey key, Handler handler, std::optional<WeakLifeToken> owner) {
    std::erase_if(handlers_, [](const auto& entry) { return !entry->Callable(); });
    handlers_.push_back(std::make_shared<Entry>(Entry{key, std::move(handler), std::move(owner)}));
  }

  // Shared, so that a run in progress sees a removal made during it.
  std::vector<std::shared_ptr<Entry>> handlers_;
};

}  // namespace Engine
