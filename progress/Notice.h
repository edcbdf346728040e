// A short word to the player on a soft panel near the top of the screen, over every screen
// and across scene changes ("Progress could not be saved: the disk is full"): it fades in,
// stays a few seconds and fades out, counted in unscaled game time, so a paused game shows
// it too. It never takes a press or the focus: presses reach whatever lies under it. A
// message that comes while another shows waits its turn; one already showing or waiting is
// not queued twice. With reduced motion it only fades; otherwise it also drops into place.
// It lives with the settings it honours, below every screen, so any screen can show one.
#pragma once

#include <deque>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "lib/Singleton.h"

namespace Engine {
class CanvasGroup;
class Label;
class RectTransform;
}  // namespace Engine

class Notice : public Lib::Singleton::Singleton<Notice> {
 public:
  static constexpr float FADE_SECONDS = 0.3f;
  static constexpr float SHOW_SECONDS = 4.0f;
  // How far above its place a message starts its drop.
  static constexpr float DROP_PIXELS = 28.0f;
  // Over every screen's canvases, the full-screen fades included.
  static constexpr int CANVAS_ORDER = 100;
  static constexpr float TOP_MARGIN = 22.0f;
  static constexpr Engine::Vec2 PANEL_SIZE{1040.0f, 92.0f};
  static constexpr const char* PANEL_SPRITE = "ui/panel_notice";

  Notice();

  // Shows text (already in the player's language) after the messages before it.
  void Show(std::string text);

  // The message on screen, empty when none.
  const std::string& Text() const { return _text; }
  // Its opacity (0..1) and how far it still is above its place, in reference pixels.
  float Opacity() const;
  float Drop() const;

 protected:
  void Awake() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  void Build();
  void Place(float seconds);

  std::deque<std::string> _waiting;
  std::string _text;
  float _seconds = 0.0f;
  Engine::Ref<Engine::CanvasGroup> _group;
  Engine::Ref<Engine::RectTransform> _panel;
  Engine::Ref<Engine::Label> _label;
};
