/*
 * Maps layer names to ids and back over one short array in which the index is the id, so
 * reordering the array renumbers layers.
 */
#include "engine/render/SortingLayers.h"

#include <iterator>

namespace Engine::SortingLayers {

int Count() { return static_cast<int>(std::size(NAMES)); }

int IdOf(std::string_view name) {
  for (int id = 0; id < Count(); ++id) {
    if (NAMES[id] == name) {
      return id;
    }
  }
  return -1;
}

std::string_view NameOf(int id) { return IsValid(id) ? NAMES[id] : NAMES[DEFAULT_ID]; }

bool IsValid(int id) { return id >= 0 && id < Count(); }

}  // namespace Engine::SortingLayers
