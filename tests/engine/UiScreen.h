// A 1280 x 800 canvas for the interface tests (screen pixels = reference pixels, origin at
// the bottom left, centre 640, 400) with buttons that count their clicks.
#pragma once

#include <map>
#include <string>

#include "engine/host/HeadlessHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/UiPanel.h"

namespace EngineTest {

struct UiScreen {
  // Built before canvas, whose initialiser creates a scene object and is given no host.
  Engine::HeadlessHost host;
  Engine::SceneObject& canvas = []() -> Engine::SceneObject& {
    Engine::SceneObject& root = Engine::SceneObject::Create("Canvas");
    root.AddComponent<Engine::Canvas>();
    return root;
  }();
  std::map<std::string, int> clicks;  // by button name

  Engine::Button& AddButton(const char* name, Engine::SceneObject& parent, Engine::Vec2 size,
                            Engine::Vec2 position) {
    Engine::SceneObject& object = Panel(name, parent, size, position);
    object.AddComponent<Engine::Image>();
    auto& button = object.AddComponent<Engine::Button>();
    // A name used for the first time starts at 0, and a map keeps references to its values valid
    // while others are added, so the handler can hold this one. Buttons with the same name share a
    // count.
    int& count = clicks[name];
    button.OnClick.Add(button, [&count] { ++count; });
    return button;
  }

  void Tap(Engine::Vec2 at) { Drag(at, at); }
  void Drag(Engine::Vec2 from, Engine::Vec2 to) {
    host.PointerPress(from);
    host.Step();
    host.PointerRelease(to);
    host.Step();
  }
  // Down and up fall in separate frames and the key ends released, so a repeated call is a fresh
  // press.
  void Key(Engine::Key key) {
    host.PressKey(key);
    host.Step();
    host.ReleaseKey(key);
    host.Step();
  }
  void Pad(Engine::GamepadButton button) {
    host.PressGamepad(button);
    host.Step();
    host.ReleaseGamepad(button);
    host.Step();
  }
};

}  // namespace EngineTest
