// The settings panel of the main menu: the five languages, each named in its own language
// with the one in use marked, the sound and music volumes, reduced motion and, where the
// game runs in a window of its own, fullscreen. A choice takes effect at once and is kept
// in the settings file (progress/Settings.h), so the next start finds it. The panel is a
// modal layer: keys and the gamepad move among its controls (left and right move a focused
// volume), and back (its Back button, Escape, the gamepad's B) closes it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Button;
class Selectable;
class Slider;
class Toggle;
}  // namespace Engine

class SettingsPanel : public Engine::Component {
 public:
  static constexpr std::array<const char*, 5> LANGUAGES = {"en", "de", "fr", "es", "pl"};
  static constexpr const char* CHOICE_SPRITE = "ui/button_choice";
  static constexpr const char* CHOSEN_SPRITE = "ui/button_choice_on";
  // Seconds of its pop (or, with reduced motion, its fade) in and out.
  static constexpr float POP_TIME = 0.3f;
  static constexpr float POP_SMALL = 0.5f;

  void Open();
  void Close();
  bool Shown() const;

  // Switches the game to the language and keeps the choice; a code without a table is refused.
  void ChooseLanguage(const std::string& code);
  void SetReducedMotion(bool reduced);
  void SetFullscreen(bool fullscreen);

 protected:
  void Awake() override { Bind(); }

 private:
  // Finds the parts once, on first use: the panel starts hidden, so it may be opened
  // before it was ever woken.
  void Bind();
  // The controls below the languages, top to bottom.
  std::vector<Engine::Selectable*> Rows() const;
  Engine::Selectable* RowBelowLanguages() const;
  void LinkRows();
  // Marks the language in use and sets the toggle to the setting.
  void ShowChoices();

  bool _bound = false;
  bool _closing = false;
  std::array<Engine::Ref<Engine::Button>, LANGUAGES.size()> _languageButtons;
  Engine::Ref<Engine::Slider> _soundVolume;
  Engine::Ref<Engine::Slider> _musicVolume;
  Engine::Ref<Engine::Toggle> _motion;
  Engine::Ref<Engine::Toggle> _fullscreen;
  Engine::Ref<Engine::Button> _back;
};
