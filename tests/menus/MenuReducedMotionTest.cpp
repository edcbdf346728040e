// With reduced motion the main menu rests once its entrance is over: the title's head does
// not bob, its leaf does not wobble and the play button does not squash; switched off, they
// move again. Seen in the drawn picture, which must not change between two frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/OffscreenTarget.h"
#include "engine/sdl/Frame.h"
#include "progress/Settings.h"
#include "tests/menus/MenuFixture.h"

namespace {

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 800;

// Where two pictures differ: the box around every changed pixel, empty when none did.
struct Changed {
  int pixels = 0;
  int left = WIDTH, top = HEIGHT, right = -1, bottom = -1;
};

class MenuReducedMotionTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    host_.GetRuntime().SetScreenSize({WIDTH, HEIGHT});
    Settings::Instance().Reset();
  }
  void TearDown() override { Settings::Instance().Reset(); }

  std::vector<std::uint32_t> Picture() {
    std::string error;
    auto target = Engine::OffscreenTarget::Open(WIDTH, HEIGHT, error);
    EXPECT_NE(target, nullptr) << error;
    if (target == nullptr) {
      return {};
    }
    Engine::DrawFrame(host_.GetRuntime(), target->GetPainter());
    return target->Snapshot()->Pixels().pixels;
  }

  static Changed Compare(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    Changed changed;
    for (int y = 0; y < HEIGHT; ++y) {
      for (int x = 0; x < WIDTH; ++x) {
        const std::size_t i = static_cast<std::size_t>(y) * WIDTH + static_cast<std::size_t>(x);
        if (a[i] != b[i]) {
          ++changed.pixels;
          changed.left = std::min(changed.left, x);
          changed.right = std::max(changed.right, x);
          changed.top = std::min(changed.top, y);
          changed.bottom = std::max(changed.bottom, y);
        }
      }
    }
    return changed;
  }

  // The pointer moved over an empty corner: a mouse player's menu, without the focus ring
  // (whose glow pulses by design).
  void HideFocusRing() {
    host_.PointerMove({5.0f, 400.0f});
    host_.Step(FRAME);
  }
};

std::string Describe(const Changed& changed) {
  return std::to_string(changed.pixels) + " pixels in x " + std::to_string(changed.left) + ".." +
         std::to_string(changed.right) + ", y " + std::to_string(changed.top) + ".." + std::to_string(changed.bottom);
}

TEST_F(MenuReducedMotionTest, TheMenuRestsAfterItsEntranceBetweenAnyTwoFrames) {
  Settings::Instance().SetReducedMotion(true);
  MenuController& menu = OpenSettledMenu();
  HideFocusRing();
  // Past the title's intro, the leaf's first wobble and the play button's first squash.
  host_.StepSeconds(2.0f, FRAME);
  EXPECT_FALSE(menu.HeadTween().IsAlive());
  EXPECT_FALSE(menu.PlayBounceTween().IsPlaying());
  EXPECT_FALSE(menu.LeafTween().IsPlaying());
  const std::vector<std::uint32_t> first = Picture();
  for (const float later : {0.5f, 1.3f, 2.2f}) {
    host_.StepSeconds(later, FRAME);
    const Changed changed = Compare(first, Picture());
    EXPECT_EQ(changed.pixels, 0) << later << " s later: " << Describe(changed);
  }
}

TEST_F(MenuReducedMotionTest, SwitchedOnTheMotionStopsWhereItRestsAndSwitchedOffItGoesOn) {
  MenuController& menu = OpenSettledMenu();
  HideFocusRing();
  host_.StepSeconds(3.0f, FRAME);
  ASSERT_TRUE(menu.HeadTween().IsPlaying()) << "the head bobs without reduced motion";
  const std::vector<std::uint32_t> moving = Picture();
  host_.StepSeconds(0.5f, FRAME);
  EXPECT_GT(Compare(moving, Picture()).pixels, 0) << "nothing moved, so this test sees nothing";

  Settings::Instance().SetReducedMotion(true);
  host_.Step(FRAME);
  const Engine::Vec3 playScale = menu.Parts().playButton->Object().LocalScale();
  EXPECT_EQ(playScale, (Engine::Vec3{1.0f, 1.0f, 1.0f})) << "the button rests at its own size";
  const std::vector<std::uint32_t> still = Picture();
  host_.StepSeconds(6.0f, FRAME);
  const Changed changed = Compare(still, Picture());
  EXPECT_EQ(changed.pixels, 0) << Describe(changed);

  Settings::Instance().SetReducedMotion(false);
  host_.StepSeconds(0.5f, FRAME);
  EXPECT_TRUE(menu.HeadTween().IsPlaying());
  EXPECT_GT(Compare(still, Picture()).pixels, 0);
}

}  // namespace
