#include "menus/SettingsPanel.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "progress/Settings.h"
#include "screen/dialogs/Pop.h"

namespace {

constexpr const char* LANGUAGE_NAME_KEY = "language.name";

template <class T>
T* Part(Engine::SceneObject& root, const std::string& path) {
  Engine::SceneObject* child = root.FindChild(path);
  return child != nullptr ? child->GetComponent<T>() : nullptr;
}

}  // namespace

void SettingsPanel::Bind() {
  if (_bound) {
    return;
  }
  _bound = true;
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
    const std::string code = LANGUAGES[i];
    Engine::Button* button = Part<Engine::Button>(Object(), "Languages/" + code);
    _languageButtons[i] = button;
    if (button == nullptr) {
      continue;
    }
    button->OnClick.Add(*this, [this, code] { ChooseLanguage(code); });
    if (auto* name = Part<Engine::Label>(button->Object(), "Label")) {
      name->SetText(Engine::Localization::TextIn(code, LANGUAGE_NAME_KEY));
    }
  }
  _soundVolume = Part<Engine::Slider>(Object(), "Sound Volume");
  if (Engine::Slider* sound = _soundVolume.Get()) {
    sound->OnValueChanged.Add(*this, [](float volume) { Settings::Instance().SetSoundVolume(volume); });
  }
  _musicVolume = Part<Engine::Slider>(Object(), "Music Volume");
  if (Engine::Slider* music = _musicVolume.Get()) {
    music->OnValueChanged.Add(*this, [](float volume) { Settings::Instance().SetMusicVolume(volume); });
  }
  _motion = Part<Engine::Toggle>(Object(), "Motion");
  if (Engine::Toggle* motion = _motion.Get()) {
    motion->OnValueChanged.Add(*this, [this](bool on) { SetReducedMotion(on); });
  }
  _fullscreen = Part<Engine::Toggle>(Object(), "Fullscreen");
  if (Engine::Toggle* fullscreen = _fullscreen.Get()) {
    fullscreen->OnValueChanged.Add(*this, [this](bool on) { SetFullscreen(on); });
  }
  _back = Part<Engine::Button>(Object(), "Back");
  if (Engine::Button* back = _back.Get()) {
    back->OnClick.Add(*this, [this] { Close(); });
  }
  LinkRows();
}

// The rows are of unequal width, so the nearest control below a language is not always the
// next row's: down and up go from row to row whichever language the focus is on.
std::vector<Engine::Selectable*> SettingsPanel::Rows() const {
  std::vector<Engine::Selectable*> rows;
  for (Engine::Selectable* row : {static_cast<Engine::Selectable*>(_soundVolume.Get()),
                                  static_cast<Engine::Selectable*>(_musicVolume.Get()),
                                  static_cast<Engine::Selectable*>(_motion.Get()),
                                  static_cast<Engine::Selectable*>(_fullscreen.Get()),
                                  static_cast<Engine::Selectable*>(_back.Get())}) {
    if (row != nullptr) {
      rows.push_back(row);
    }
  }
  return rows;
}

Engine::Selectable* SettingsPanel::RowBelowLanguages() const {
  const std::vector<Engine::Selectable*> rows = Rows();
  return rows.empty() ? nullptr : rows.front();
}

// A hidden row (fullscreen in the browser) is passed over: the focus takes the nearest
// control where a named neighbour cannot be focused.
void SettingsPanel::LinkRows() {
  using Engine::FocusDirection;
  Engine::Selectable* first = RowBelowLanguages();
  Engine::Selectable* above = nullptr;
  for (Engine::Selectable* row : Rows()) {
    if (above != nullptr) {
      above->SetNavigation(FocusDirection::Down, row);
      row->SetNavigation(FocusDirection::Up, above);
    }
    above = row;
  }
  for (const auto& language : _languageButtons) {
    if (Engine::Button* button = language.Get(); button != nullptr && first != nullptr) {
      button->SetNavigation(FocusDirection::Down, first);
    }
  }
}

// Still true during the closing pop, because the object is deactivated only when that pop
// completes.
bool SettingsPanel::Shown() const { return Object().ActiveSelf(); }

void SettingsPanel::Open() {
  Bind();
  if (Shown()) {
    return;
  }
  _closing = false;
  // Only a window of the game's own can be switched; a page in the browser leaves it to
  // the browser.
  const bool canSwitch = Engine::Application::CanSwitchFullscreen();
  for (const char* part : {"Fullscreen", "Fullscreen Label"}) {
    if (Engine::SceneObject* child = Object().FindChild(part)) {
      child->SetActive(canSwitch);
    }
  }
  ShowChoices();
  Engine::Tweens::KillAllOf(Object(), false);
  Object().SetActive(true);
  Pop::In(Object(), POP_SMALL, POP_TIME);
}

void SettingsPanel::Close() {
  // Without the closing check, a second call during the pop out would kill it and start it over.
  if (!Shown() || _closing) {
    return;
  }
  _closing = true;
  Engine::Tweens::KillAllOf(Object(), false);
  Pop::Out(Object(), POP_SMALL, POP_TIME).OnComplete([this] {
    Object().SetActive(false);
    _closing = false;
  });
}

void SettingsPanel::ChooseLanguage(const std::string& code) {
  // A refused code leaves both the preferred language and the settings unchanged.
  if (!Engine::Localization::SetLanguage(code)) {
    return;
  }
  // The language chosen here is the one the device is asked for from now on, and the next
  // start's.
  Engine::Localization::SetPreferredLanguage(code);
  Settings::Instance().SetLanguage(code);
  ShowChoices();
}

void SettingsPanel::SetReducedMotion(bool reduced) {
  Settings::Instance().SetReducedMotion(reduced);
  ShowChoices();
}

void SettingsPanel::SetFullscreen(bool fullscreen) {
  // The window reports the switch, which keeps it in the settings (as F11 does).
  Engine::Application::SetFullscreen(fullscreen);
  ShowChoices();
}

void SettingsPanel::ShowChoices() {
  const std::string& language = Engine::Localization::Language();
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
    if (Engine::Button* button = _languageButtons[i].Get()) {
      // The focus opens on the language in use, and up from the row below goes back to it.
      button->SetDefaultFocus(language == LANGUAGES[i]);
      if (Engine::Selectable* below = RowBelowLanguages(); below != nullptr && language == LANGUAGES[i]) {
        below->SetNavigation(Engine::FocusDirection::Up, button);
      }
      if (auto* image = button->Object().GetComponent<Engine::Image>()) {
        image->SetSpriteByName(language == LANGUAGES[i] ? CHOSEN_SPRITE : CHOICE_SPRITE);
      }
    }
  }
  const SettingsValues& values = Settings::Instance().Values();
  if (Engine::Toggle* motion = _motion.Get()) {
    motion->SetIsOnWithoutNotify(values.reducedMotion);
  }
  if (Engine::Slider* sound = _soundVolume.Get()) {
    sound->SetValueWithoutNotify(values.soundVolume);
  }
  if (Engine::Slider* music = _musicVolume.Get()) {
    music->SetValueWithoutNotify(values.musicVolume);
  }
  if (Engine::Toggle* fullscreen = _fullscreen.Get()) {
    fullscreen->SetIsOnWithoutNotify(Engine::Application::Fullscreen());
  }
}
