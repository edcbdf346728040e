// A scene of the built content with a camera at the reference screen and the scenery's
// templates, stepped with a fixed frame time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/prefab/Prefabs.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "scenery/SceneryComponents.h"

namespace SceneryTest {

inline constexpr float FRAME = 1.0f / 60.0f;

class SceneryFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    Engine::Prefabs::RegisterAll();
    RegisterSceneryComponents();
  }

  // Builds a scene of a camera of the given half-height and an instance of the template.
  Engine::SceneObject& Build(const std::string& templateName, float halfHeight = 4.0f) {
    host.BuildScene("Scenery", [this, templateName, halfHeight] {
      Engine::SceneObject::Create("Main Camera").AddComponent<Engine::Camera>().SetOrthographicSize(halfHeight);
      built = Engine::Templates::Instantiate(templateName);
    });
    EXPECT_NE(built, nullptr) << templateName;
    return *built;
  }

  // Errors logged that name a text, such as a component type.
  std::vector<std::string> ErrorsNaming(std::string_view text) const {
    std::vector<std::string> found;
    for (const std::string& line : host.LogTexts(Engine::LogLevel::Error)) {
      if (line.find(text) != std::string::npos) {
        found.push_back(line);
      }
    }
    return found;
  }

  Engine::HeadlessHost host;
  Engine::SceneObject* built = nullptr;
};

}  // namespace SceneryTest
