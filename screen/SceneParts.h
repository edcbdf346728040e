// What the screens' scene builds share: their camera, their canvases, and the parts of a
// template looked up by path.
#pragma once

#include <string>

#include "engine/core/SceneObject.h"
#include "screen/CameraSize.h"

namespace SceneParts {

// The main camera, fitted to the screen's shape.
void BuildCamera(CameraSize::eUprightFit uprightFit = CameraSize::eUprightFit::FRAME);

// A canvas drawn at a sorting order among the screen's canvases.
Engine::SceneObject& Canvas(const char* name, int order);

// The component of the child at path under root; null when either is missing.
template <class T>
T* Part(Engine::SceneObject* root, const std::string& path) {
  Engine::SceneObject* child = root != nullptr ? root->FindChild(path) : nullptr;
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

}  // namespace SceneParts
