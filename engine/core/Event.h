// A list of handlers called in subscription order. A handler is known by a key (an owner
// and, for member functions, the function itself), so that "remove first, then add"
// keeps it subscribed exactly once, as with delegates in other engines.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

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

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  void Add(HandlerKey key, Handler handler) { handlers_.push_back({key, std::move(handler)}); }
  template <class T>
  void Add(T* owner, void (T::*method)(Args...)) {
    Add(HandlerKey(owner, method), [owner, method](Args... args) { (owner->*method)(args...); });
  }

  // Removes the most recent subscription with this key; does nothing if there is none.
  void Remove(HandlerKey key) {
    for (auto it = handlers_.rbegin(); it != handlers_.rend(); ++it) {
      if (it->key == key) {
        handlers_.erase(std::next(it).base());
        return;
      }
    }
  }
  template <class T>
  void Remove(T* owner, void (T::*method)(Args...)) {
    Remove(HandlerKey(owner, method));
  }

  // Handlers added or removed while this runs take effect from the next call.
  void Invoke(Args... args) const {
    const auto snapshot = handlers_;
    for (const auto& entry : snapshot) {
      entry.handler(args...);
    }
  }

  void Clear() { handlers_.clear(); }
  std::size_t Count() const { return handlers_.size(); }
  bool Empty() const { return handlers_.empty(); }

 private:
  struct Entry {
    HandlerKey key;
    Handler handler;
  };
  std::vector<Entry> handlers_;
};

}  // namespace Engine
