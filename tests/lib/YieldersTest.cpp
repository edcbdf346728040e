/*
 * Checks a cache of wait descriptors: equal durations share one object, its address stays valid as
 * the cache grows, and a coroutine awaiting it waits in game time.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "lib/utils/Yielders.h"

namespace {

using Engine::HeadlessHost;
using Lib::Utils::Yielders;

TEST(Yielders, HandsOutOneDescriptorPerDuration) {
  const Engine::WaitForSeconds& first = Yielders::GetWaitForSeconds(1.3f);
  EXPECT_EQ(&Yielders::GetWaitForSeconds(1.3f), &first);
  EXPECT_NE(&Yielders::GetWaitForSeconds(0.35f), &first);
  // These literals are different floats, so the lookup must neither round nor use a tolerance.
  EXPECT_NE(&Yielders::GetWaitForSeconds(0.3500001f), &Yielders::GetWaitForSeconds(0.35f));
  EXPECT_FLOAT_EQ(first.seconds, 1.3f);
  EXPECT_EQ(&Yielders::EndOfFrame(), &Yielders::EndOfFrame());
  EXPECT_EQ(&Yielders::FixedStep(), &Yielders::FixedStep());
}

TEST(Yielders, DescriptorsStayValidWhileTheCacheGrows) {
  const Engine::WaitForSeconds& kept = Yielders::GetWaitForSeconds(2.5f);
  for (int i = 0; i < 500; ++i) {
    // Hundreds of new durations force the cache to grow; the reference taken earlier must still
    // point to the same entry.
    Yielders::GetWaitForSeconds(100.0f + static_cast<float>(i));
  }
  EXPECT_EQ(&Yielders::GetWaitForSeconds(2.5f), &kept);
  EXPECT_FLOAT_EQ(kept.seconds, 2.5f);
}

class Stars : public Engine::Component {
 public:
  int shown = 0;
  int frames = 0;

 protected:
  void Start() override { StartRoutine(ShowStars()); }

 private:
  Engine::Routine ShowStars() {
    for (int star = 0; star < 3; ++star) {
      co_await Yielders::GetWaitForSeconds(0.35f);
      ++shown;
    }
    // Adds a second kind of wait after the last star.
    co_await Yielders::EndOfFrame();
    ++frames;
  }
};

TEST(Yielders, ARoutineWaitsTheGameTimeOfTheSharedDescriptor) {
  HeadlessHost host;
  Stars& stars = Engine::SceneObject::Create("Win").AddComponent<Stars>();
  // Frames of 0.125 s, exact in binary: the routine starts at 0.125 s and each star
  // follows in the first frame at least 0.35 s after the previous one.
  const int shownAfterFrame[] = {0, 0, 0, 1, 1, 1, 2, 2, 2, 3};
  for (int frame = 0; frame < 10; ++frame) {
    host.Step(0.125f);
    EXPECT_EQ(stars.shown, shownAfterFrame[frame]) << "frame " << frame + 1;
  }
  // The third star appears in frame 10, but the end-of-frame wait begun there completes only
  // within the following step.
  EXPECT_EQ(stars.frames, 0);
  host.Step(0.125f);
  EXPECT_EQ(stars.frames, 1);
}

}  // namespace
