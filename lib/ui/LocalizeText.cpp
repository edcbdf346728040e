/*
 * Turns the template's key and path pairs into label references and writes the texts into them.
 * Configure only stores the pairs; Awake resolves them against the object's children and does the
 * first fill. Refresh runs again on a language change or, through Update, when the input kind
 * changes.
 */
#include "lib/ui/LocalizeText.h"

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "lib/ui/InputText.h"

namespace Lib::UI {

void LocalizeText::Configure(const nlohmann::json& json) {
  const auto entries = json.find("localize");
  if (entries == json.end() || !entries->is_array()) {
    return;
  }
  for (const nlohmann::json& entry : *entries) {
    // A missing key reads as null here, so it is refused like one that is no string.
    if (!entry.is_object() || !entry.value("key", nlohmann::json()).is_string()) {
      Engine::Log::Error("LocalizeText on \"" + Object().Name() + "\": an entry without a \"key\" text.");
      continue;
    }
    _pendingPaths.emplace_back(entry.at("key").get<std::string>(), entry.value("textComponent", std::string()));
  }
}

void LocalizeText::Awake() {
  for (const auto& [key, path] : _pendingPaths) {
    Engine::SceneObject* holder = path.empty() ? &Object() : Object().FindChild(path);
    Engine::Label* label = holder != nullptr ? holder->GetComponent<Engine::Label>() : nullptr;
    if (label == nullptr) {
      Engine::Log::Error("LocalizeText on \"" + Object().Name() + "\": no Label at \"" + path + "\" for \"" + key +
                         "\".");
      continue;
    }
    _localize.push_back({key, label});
  }
  _pendingPaths.clear();
  Engine::Localization::LanguageChanged().Add(*this, [this] { Refresh(); });
  // The event reports only later changes, so the first fill is made here.
  Refresh();
}

void LocalizeText::Refresh() {
  for (const LocalizationEntry& entry : _localize) {
    // A label destroyed since Awake reads as null and is passed over.
    if (Engine::Label* label = entry.textComponent.Get()) {
      label->SetText(InputText(entry.key));
    }
  }
}

void LocalizeText::Update() {
  if (Engine::Runtime::Current().GetInput().KindChanged()) {
    Refresh();
  }
}

// The texts change with the language or the input device, which come with input.
Engine::Activity LocalizeText::UpdateActivity() const { return Engine::Activity::Resting(); }

}  // namespace Lib::UI
