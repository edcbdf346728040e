#include "engine/sdl/GameLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "tests/TemporaryFolder.h"

namespace {

// The loop both drivers share, on SDL's dummy display: the offscreen one loads graphics
// libraries that never free what they hold, which the leak checker would count.
class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    window_ = Engine::Window::Open({}, error);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    ASSERT_NE(window_, nullptr) << error;
  }

  Engine::Runtime runtime_;
  std::unique_ptr<Engine::Window> window_;
};

TEST_F(GameLoopTest, EndsAfterTheFramesAskedFor) {
  Engine::GameLoop loop(runtime_, *window_, 3);
  EXPECT_TRUE(loop.Step());
  EXPECT_TRUE(loop.Step());
  EXPECT_TRUE(loop.Step());
  EXPECT_FALSE(loop.Step());
}

TEST_F(GameLoopTest, EndsOnTheFrameTheGameAsksToQuit) {
  Engine::GameLoop loop(runtime_, *window_, 0);
  EXPECT_TRUE(loop.Step());
  runtime_.RequestQuit();
  EXPECT_FALSE(loop.Step());
}

TEST_F(GameLoopTest, StepsTheGameByTheTimeBetweenFrames) {
  Engine::GameLoop loop(runtime_, *window_, 0);
  ASSERT_TRUE(loop.Step());
  const std::uint64_t framesBefore = Engine::Time::FrameCount();
  ASSERT_TRUE(loop.Step());
  EXPECT_EQ(Engine::Time::FrameCount(), framesBefore + 1);
}

std::int64_t SteadyNanoseconds() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The start-up benchmark reads this file instead of the game's output: it must hold the
// moment the first frame was shown, and keep it when later frames are shown.
TEST_F(GameLoopTest, WritesTheClockOfTheFirstFramePresentedToTheFileNamed) {
  const TestSupport::TemporaryFolder folder("pairadise-first-frame");
  const std::string file = (folder.Path() / "first-frame").string();
  setenv("PAIRADISE_FIRST_FRAME_FILE", file.c_str(), 1);
  Engine::GameLoop loop(runtime_, *window_, 0);
  unsetenv("PAIRADISE_FIRST_FRAME_FILE");
  const std::int64_t before = SteadyNanoseconds();
  ASSERT_TRUE(loop.Step());
  const std::int64_t after = SteadyNanoseconds();
  ASSERT_TRUE(loop.Step());

  std::ifstream written(file);
  std::int64_t presented = 0;
  ASSERT_TRUE(written >> presented);
  EXPECT_GE(presented, before);
  EXPECT_LE(presented, after);
}

}  // namespace
