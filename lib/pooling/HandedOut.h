// Pools key what they handed out by the object's address. An entry whose object died is
// stale: its address may now belong to another object, which the pool never handed out.
#pragma once

#include "engine/core/SceneObject.h"

namespace Lib::PrefabPooling {

// The entry of obj when obj is the live object it was made for, else end(); a stale entry
// found on the way is dropped.
template <class Map>
typename Map::iterator FindHandedOut(Map& handedOut, const Engine::SceneObject& obj) {
  const auto found = handedOut.find(&obj);
  if (found != handedOut.end() && found->second.go.Get() != &obj) {
    handedOut.erase(found);
    return handedOut.end();
  }
  return found;
}

}  // namespace Lib::PrefabPooling
