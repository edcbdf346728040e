#include "engine/sdl/Window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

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

}  // namespace
