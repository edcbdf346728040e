// libFuzzer target for templates: any JSON registered as a template must instantiate into
// objects (bad members, unknown component types and broken configurations logged and
// skipped), with every component type of the engine and of the game on offer, and the
// instance must live through a few frames and be destroyed without a fault.
// PAIRADISE_FUZZ_CONTENT names a built content folder, so that sprites, fonts, levels and
// sounds resolve as in the game; without it every lookup of content fails, also cleanly.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/files/Files.h"
#include "engine/prefab/Prefabs.h"
#include "engine/resources/Resources.h"
#include "tests/fuzz/FuzzJson.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzJson::SilenceLog();
  RegisterGameComponents();
  // Components that reach the save must never touch the player's own.
  const std::filesystem::path data = std::filesystem::temp_directory_path() / "pairadise-template-fuzz";
  std::filesystem::create_directories(data);
  Engine::Files::SetDataDirectory(data.string());
  if (const char* content = std::getenv("PAIRADISE_FUZZ_CONTENT")) {
    Engine::Resources::SetContentDirectory(content);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto json = FuzzJson::Parse(data, size);
  if (!json) {
    return 0;
  }
  Engine::Runtime runtime;
  Engine::Prefabs::Register("Fuzzed", std::move(*json), "fuzz");
  Engine::Templates::Instantiate("Fuzzed", nullptr, {1.0f, 2.0f, 0.0f});
  for (int frame = 0; frame < 3; ++frame) {
    runtime.Step(1.0f / 60.0f);
  }
  std::vector<Engine::SceneObject*> roots;
  for (const auto& root : runtime.Roots()) {
    roots.push_back(root.get());
  }
  for (Engine::SceneObject* root : roots) {
    Engine::Destroy(*root);
  }
  runtime.Step(1.0f / 60.0f);
  return 0;
}
