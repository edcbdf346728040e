// A label that shows the text of a key in the current language and follows the language
// when it changes.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Label.h"

class SandboxCaption : public Engine::Component {
 public:
  explicit SandboxCaption(std::string key) : key_(std::move(key)) {}

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh();

  std::string key_;
};
