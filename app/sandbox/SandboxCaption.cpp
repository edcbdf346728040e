/*
 * Listens for language changes only while enabled, and refreshes on enabling to catch up with a
 * change missed while disabled.
 */
#include "app/sandbox/SandboxCaption.h"

#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"

void SandboxCaption::OnEnable() {
  // Removing first keeps a single handler per caption.
  Engine::Localization::LanguageChanged().Remove(Engine::HandlerKey(this));
  Engine::Localization::LanguageChanged().Add(Engine::HandlerKey(this), [this] { Refresh(); });
  Refresh();
}

void SandboxCaption::OnDisable() { Engine::Localization::LanguageChanged().Remove(Engine::HandlerKey(this)); }

void SandboxCaption::Refresh() {
  if (auto* label = Object().GetComponent<Engine::Label>()) {
    label->SetText(Engine::Localization::Text(key_));
  }
}
