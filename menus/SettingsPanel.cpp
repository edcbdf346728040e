/*
 * Binds the panel's controls to the game's language and reduced motion settings. Bind runs from
 * Awake or Open, whichever comes first, and finds the controls, attaches their handlers and links
 * the rows for keys and gamepad. A choice is written to the settings first, and then ShowChoices
 * redraws the controls from the stored state. Opening and closing share the object's active state
 * and the closing flag, so that a pop out runs once and ends with the object inactive.
 */
#include "menus/SettingsPanel.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Selectable.h"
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
  // A second pass would attach every handler again, and one click would then act twice.
  if (_bound) {
    return;
  }
  _bound = true;
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
    // The handler outlives this loop, so it captures its own copy of the code.
    const std::string code = LANGUAGES[i];
    Engine::Button* button = Part<Engine::Button>(Object(), "Languages/" + code);
    _languageButtons[i] = button;
    if (button == nullptr) {
      // The slot stays null, and the later loops over the buttons skip it.
      continue;
    }
    button->OnClick.Add(*this, [this, code] { ChooseLanguage(code); });
    if (auto* name = Part<Engine::Label>(button->Object(), "Label")) {
      // Read from the button's own language, not the one in use, so a label needs no update when
      // the language changes.
      name->SetText(Engine::Localization::TextIn(code, LANGUAGE_NAME_KEY));
    }
  }
  _motion = Part<Engine::Toggle>(Object(), "Motion");
  if (Engine::Toggle* motion = _motion.Get()) {
    motion->OnValueChanged.Add(*this, [this](bool on) { SetReducedMotion(on); });
  }
  _back = Part<Engine::Button>(Object(), "Back");
  if (Engine::Button* back = _back.Get()) {
    back->OnClick.Add(*this, [this] { Close(); });
  }
  LinkRows();
}

// The rows are of unequal width, so the nearest control below a language is not always the
// toggle: down and up go from row to row whichever language the focus is on.
void SettingsPanel::LinkRows() {
  using Engine::FocusDirection;
  Engine::Toggle* motion = _motion.Get();
  Engine::Button* back = _back.Get();
  for (const auto& language : _languageButtons) {
    if (Engine::Button* button = language.Get(); button != nullptr && motion != nullptr) {
      button->SetNavigation(FocusDirection::Down, motion);
    }
  }
  if (motion != nullptr && back != nullptr) {
    motion->SetNavigation(FocusDirection::Down, back);
    back->SetNavigation(FocusDirection::Up, motion);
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
  // Done before the object is activated, so the panel appears with its marks and default focus
  // already right.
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

void SettingsPanel::ShowChoices() {
  const std::string& language = Engine::Localization::Language();
  // With "fr" in use, the button at index 2 gets the default focus and the chosen sprite, the
  // other four get the plain sprite, and up from the toggle leads to index 2.
  for (std::size_t i = 0; i < LANGUAGES.size(); ++i) {
    if (Engine::Button* button = _languageButtons[i].Get()) {
      // The focus opens on the language in use, and up from the toggle goes back to it.
      button->SetDefaultFocus(language == LANGUAGES[i]);
      if (Engine::Toggle* motion = _motion.Get(); motion != nullptr && language == LANGUAGES[i]) {
        motion->SetNavigation(Engine::FocusDirection::Up, button);
      }
      if (auto* image = button->Object().GetComponent<Engine::Image>()) {
        image->SetSpriteByName(language == LANGUAGES[i] ? CHOSEN_SPRITE : CHOICE_SPRITE);
      }
    }
  }
  if (Engine::Toggle* motion = _motion.Get()) {
    // Notifying would call SetReducedMotion, which writes the setting and comes back here.
    motion->SetIsOnWithoutNotify(Settings::Instance().ReducedMotion());
  }
}
