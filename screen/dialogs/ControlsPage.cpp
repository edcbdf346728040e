/*
 * Shows and hides a page with a pop animation, keeping the object active until the pop-out ends.
 * Because Shown follows the active flag, Open does nothing during a pop-out.
 */
#include "screen/dialogs/ControlsPage.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "screen/dialogs/Pop.h"

void ControlsPage::Bind() {
  // Awake and Open both bind; a second subscription would make one press call Close twice.
  if (_bound) {
    return;
  }
  _bound = true;
  Engine::SceneObject* back = Object().FindChild("Back");
  if (auto* button = back != nullptr ? back->GetComponent<Engine::Button>() : nullptr) {
    button->OnClick.Add(*this, [this] { Close(); });
  }
}

bool ControlsPage::Shown() const { return Object().ActiveSelf(); }

void ControlsPage::Open() {
  Bind();
  if (Shown()) {
    return;
  }
  _closing = false;
  Engine::Tweens::KillAllOf(Object(), false);
  Object().SetAsLastSibling();
  Object().SetActive(true);
  // It opens over the pause dialog too, while the game's clock stands still.
  Pop::In(Object(), POP_SMALL, POP_TIME).SetUnscaledTime(true);
}

void ControlsPage::Close() {
  if (!Shown() || _closing) {
    return;
  }
  _closing = true;
  Engine::Tweens::KillAllOf(Object(), false);
  Pop::Out(Object(), POP_SMALL, POP_TIME).SetUnscaledTime(true).OnComplete([this] {
    Object().SetActive(false);
    // Reset before OnClosed is raised, so a listener may open the page again.
    _closing = false;
    OnClosed.Invoke();
  });
}
