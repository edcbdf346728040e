// The game screen's scene layers. The game places objects only under Background, FloorTiles
// and Items, and plays effects through TopParticles; Sky, GUI and Dialogs are held for the
// screen's own use. Positions under Items are scene units, x right, y up; the top-particles
// layer shares that frame.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class TopParticles;

class Layers : public Engine::Component {
 public:
  struct References {
    Engine::SceneObject* background = nullptr;
    Engine::SceneObject* floorTiles = nullptr;
    Engine::SceneObject* items = nullptr;
    TopParticles* topParticles = nullptr;
    Engine::SceneObject* sky = nullptr;
    Engine::SceneObject* gui = nullptr;
    Engine::SceneObject* dialogs = nullptr;
  };

  void Set(const References& references);

  Engine::SceneObject* Background() const { return _background.Get(); }
  Engine::SceneObject* FloorTiles() const { return _floorTiles.Get(); }
  Engine::SceneObject* Items() const { return _items.Get(); }
  TopParticles* GetTopParticles() const { return _topParticles.Get(); }
  Engine::SceneObject* Sky() const { return _sky.Get(); }
  Engine::SceneObject* GUI() const { return _GUI.Get(); }
  Engine::SceneObject* Dialogs() const { return _dialogs.Get(); }

 private:
  Engine::Ref<Engine::SceneObject> _background;
  Engine::Ref<Engine::SceneObject> _floorTiles;
  Engine::Ref<Engine::SceneObject> _items;
  Engine::Ref<TopParticles> _topParticles;
  Engine::Ref<Engine::SceneObject> _sky;
  Engine::Ref<Engine::SceneObject> _GUI;
  Engine::Ref<Engine::SceneObject> _dialogs;
};
