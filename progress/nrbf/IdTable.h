// Object ids to positions: an open-addressing hash table. Ids come from the stream and may
// be anything up to 2^31 - 1, so they are hashed, never used as indexes; a save holds about
// ninety of them, and this keeps their lookup free of per-id allocations.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace Nrbf {

class IdTable {
 public:
  // False when the id is already there.
  bool Insert(std::int32_t id, std::uint32_t position) {
    if ((count_ + 1) * 2 > slots_.size()) {
      Grow();
    }
    Slot& slot = slots_[IndexFor(slots_, id)];
    if (slot.used) {
      return false;
    }
    slot = {id, position, true};
    ++count_;
    return true;
  }

  std::optional<std::uint32_t> Find(std::int32_t id) const {
    if (slots_.empty()) {
      return std::nullopt;
    }
    const Slot& slot = slots_[IndexFor(slots_, id)];
    return slot.used ? std::optional<std::uint32_t>(slot.position) : std::nullopt;
  }

  bool Contains(std::int32_t id) const { return Find(id).has_value(); }
  std::size_t Size() const { return count_; }

  void Reserve(std::size_t count) {
    while (count * 2 > slots_.size()) {
      Grow();
    }
  }

 private:
  struct Slot {
    std::int32_t id = 0;
    std::uint32_t position = 0;
    bool used = false;
  };

  // The slot holding id, or the empty one where it would go.
  static std::size_t IndexFor(const std::vector<Slot>& slots, std::int32_t id) {
    const std::size_t mask = slots.size() - 1;
    std::size_t i = (static_cast<std::uint32_t>(id) * 2654435769u) & mask;
    while (slots[i].used && slots[i].id != id) {
      i = (i + 1) & mask;
    }
    return i;
  }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 64 : old.size() * 2, Slot{});
    for (const Slot& slot : old) {
      if (slot.used) {
        slots_[IndexFor(slots_, slot.id)] = slot;
      }
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace Nrbf
