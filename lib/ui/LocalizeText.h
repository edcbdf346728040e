// Fills text labels of its object's subtree from the text table, one key per label, when it
// is created and again whenever the player switches the language, so no screen shows a mix
// of two languages, or turns to another input (a key with variants names it, InputText.h).
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Label;
}

namespace Lib::UI {

struct LocalizationEntry {
  std::string key;
  Engine::Ref<Engine::Label> textComponent;
};

class LocalizeText : public Engine::Component {
 public:
  void SetEntries(std::vector<LocalizationEntry> entries) { _localize = std::move(entries); }
  const std::vector<LocalizationEntry>& Entries() const { return _localize; }

  // Members: "localize", a list of {"key", "textComponent"} where textComponent is the path
  // of a child holding a Label ("" for this object).
  void Configure(const nlohmann::json& json);

 protected:
  void Awake() override;
  void Update() override;
  Engine::Activity UpdateActivity() const override;

 private:
  void Refresh();

  std::vector<LocalizationEntry> _localize;
  std::vector<std::pair<std::string, std::string>> _pendingPaths;  // key, child path
};

}  // namespace Lib::UI
