/*
 * Ties the engine's component types to the names that templates give in "type". Each line stores a
 * factory under its name; creating a component later looks the name up, adds the type to the
 * object and hands the JSON to its Configure if it has one.
 */
#include "engine/prefab/EngineComponents.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicSource.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Label.h"
#include "engine/ui/NoScreenFocus.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFit.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/ShapeLayout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Engine {

// The names are plain strings, independent of the class names: renaming a class leaves templates
// working, while changing a string breaks those that use it. The names are distinct, so their
// order does not matter. Running this again would replace any factory registered since under one
// of them.
void RegisterEngineComponents() {
  ComponentFactory::Register<SpriteRenderer>("SpriteRenderer");
  ComponentFactory::Register<SortingGroup>("SortingGroup");
  // For example, {"type":"Camera", "halfHeight":4} adds a Camera and passes that whole object to
  // Camera::Configure.
  ComponentFactory::Register<Camera>("Camera");
  ComponentFactory::Register<Canvas>("Canvas");
  ComponentFactory::Register<RectTransform>("RectTransform");
  ComponentFactory::Register<Image>("Image");
  ComponentFactory::Register<Label>("Label");
  ComponentFactory::Register<Button>("Button");
  ComponentFactory::Register<Toggle>("Toggle");
  ComponentFactory::Register<CanvasGroup>("CanvasGroup");
  ComponentFactory::Register<InputBlocker>("InputBlocker");
  ComponentFactory::Register<RectMask>("RectMask");
  ComponentFactory::Register<ScrollView>("ScrollView");
  ComponentFactory::Register<Slider>("Slider");
  ComponentFactory::Register<NoScreenFocus>("NoScreenFocus");
  ComponentFactory::Register<ShapeLayout>("ShapeLayout");
  ComponentFactory::Register<SafeAreaFit>("SafeAreaFit");
  ComponentFactory::Register<Animator>("Animator");
  ComponentFactory::Register<AudioSource>("AudioSource");
  ComponentFactory::Register<MusicSource>("MusicSource");
}

}  // namespace Engine
