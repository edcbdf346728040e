/*
 * Checks that a quit request made by a component during an update is recorded, and that it ends an
 * offscreen run early. The component raises a counter owned by the test in each update, so the
 * count shows how many frames ran.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/sdl/Window.h"
#include "tests/TemporaryFolder.h"

namespace {

using Engine::HeadlessHost;
using Engine::SceneObject;

// Asks the game to end in its nth update.
class QuitOnUpdate : public Engine::Component {
 public:
  QuitOnUpdate(int& updates, int quitAt) : updates_(updates), quitAt_(quitAt) {}

 protected:
  void Update() override {
    // Equality makes the request happen once: with quitAt 2, the third update counts on without
    // asking again.
    if (++updates_ == quitAt_) {
      Engine::Application::Quit();
    }
  }

 private:
  int& updates_;
  int quitAt_;
};

TEST(Application, QuitIsRecordedAndLastsForTheRun) {
  HeadlessHost host;
  int updates = 0;
  SceneObject::Create("menu").AddComponent<QuitOnUpdate>(updates, 2);
  host.Step();
  EXPECT_FALSE(Engine::Application::QuitRequested());
  host.Step();
  EXPECT_TRUE(Engine::Application::QuitRequested());
  EXPECT_TRUE(host.GetRuntime().QuitRequested());
  // The headless host has no loop to end: it steps on when told to, and the request stays.
  host.Step();
  EXPECT_EQ(updates, 3);
  EXPECT_TRUE(Engine::Application::QuitRequested());
}

TEST(Application, OffscreenRunEndsInTheFrameTheGameQuits) {
  HeadlessHost host;
  int updates = 0;
  host.BuildScene("Menu", [&] { SceneObject::Create("menu").AddComponent<QuitOnUpdate>(updates, 3); });
  const TestSupport::TemporaryFolder folder("pairadise-quit");
  const std::filesystem::path picture = folder.Path() / "quit.png";
  std::string error;
  // Sixty frames are allowed, but the third is the last, and the picture is still written.
  ASSERT_TRUE(Engine::RunOffscreen(host.GetRuntime(), 60, picture.string(), error)) << error;
  EXPECT_EQ(updates, 3);
  EXPECT_TRUE(std::filesystem::exists(picture));
}

}  // namespace
