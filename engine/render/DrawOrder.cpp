/*
 * Turns the scene hierarchy into a tree of items, then sorts that tree and flattens it into one
 * list of renderers. Collect walks each root depth first and opens a nested member list wherever
 * an enabled group sits. Flatten sorts each list separately, so nothing outside a group can land
 * between its members.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>

#include "engine/render/SortingGroup.h"

namespace Engine {
namespace {

struct Item {
  int layer = 0;
  int order = 0;
  SpriteRenderer* renderer = nullptr;  // null for a group
  std::vector<Item> members;
};

void Collect(SceneObject& object, std::vector<Item>& into) {
  if (!object.ActiveInHierarchy()) {
    return;
  }
  std::vector<Item>* target = &into;
  for (const auto& component : object.Components()) {
    auto* group = dynamic_cast<SortingGroup*>(component.get());
    if (group != nullptr && group->IsActiveAndEnabled()) {
      into.push_back({group->SortingLayerId(), group->SortingOrder(), nullptr, {}});
      // This pointer stays valid for the rest of the call, because everything below appends to the
      // nested list and leaves the one holding the group alone.
      target = &into.back().members;
      break;
    }
  }
  for (const auto& component : object.Components()) {
    auto* renderer = dynamic_cast<SpriteRenderer*>(component.get());
    if (renderer != nullptr && renderer->IsActiveAndEnabled() && renderer->GetSprite()) {
      target->push_back({renderer->SortingLayerId(), renderer->SortingOrder(), renderer, {}});
    }
  }
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    Collect(object.Child(i), *target);
  }
}

void Flatten(std::vector<Item>& items, std::vector<SpriteRenderer*>& out) {
  // Stability matters: items with equal layer and order keep the sequence in which Collect
  // appended them, which is hierarchy order.
  std::stable_sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
    return x.layer != y.layer ? x.layer < y.layer : x.order < y.order;
  });
  for (Item& item : items) {
    if (item.renderer != nullptr) {
      out.push_back(item.renderer);
    } else {
      Flatten(item.members, out);
    }
  }
}

}  // namespace

std::vector<SpriteRenderer*> RenderersInDrawOrder(const Runtime& runtime) {
  std::vector<Item> items;
  for (const auto& root : runtime.Roots()) {
    Collect(*root, items);
  }
  std::vector<SpriteRenderer*> ordered;
  Flatten(items, ordered);
  return ordered;
}

}  // namespace Engine
