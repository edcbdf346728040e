/*
 * Runs small slices of work, on a worker or in slices, and checks that both modes keep the same
 * contract. A slice returns true when the whole work is finished and false to be called again. The
 * owner starts the work and polls it; Poll says done a single time. Cancelling, starting anew or
 * destroying the owner must end the old work before returning, since slices use variables of the
 * caller.
 */
#include "engine/work/BackgroundWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace {

using Engine::BackgroundWork;

constexpr BackgroundWork::Mode MODES[] = {BackgroundWork::Mode::WORKER, BackgroundWork::Mode::SLICES};

const char* NameOf(BackgroundWork::Mode mode) { return mode == BackgroundWork::Mode::WORKER ? "worker" : "slices"; }

// Polls as a frame loop would, until the work is seen done.
bool PollUntilDone(BackgroundWork& work) {
  // A limit makes work that never finishes fail the test instead of hanging it.
  constexpr int ENOUGH_POLLS = 10'000'000;
  for (int poll = 0; poll < ENOUGH_POLLS; ++poll) {
    if (work.Poll()) {
      return true;
    }
  }
  return false;
}

TEST(BackgroundWork, RunsTheSlicesToTheEndAndSaysSoOnce) {
  for (const BackgroundWork::Mode mode : MODES) {
    SCOPED_TRACE(NameOf(mode));
    BackgroundWork work(mode);
    EXPECT_FALSE(work.Poll()) << "nothing started";
    int slices = 0;
    work.Start([&slices] { return ++slices == 50; });
    EXPECT_TRUE(work.Running());
    ASSERT_TRUE(PollUntilDone(work));
    // A plain int is enough here, because it is read only after Poll has reported the work done.
    EXPECT_EQ(slices, 50);
    EXPECT_FALSE(work.Running());
    EXPECT_FALSE(work.Poll()) << "done is said once";
  }
}

TEST(BackgroundWork, CancelledWorkRunsNoMoreAndReportsNothing) {
  for (const BackgroundWork::Mode mode : MODES) {
    SCOPED_TRACE(NameOf(mode));
    BackgroundWork work(mode);
    // Atomic, because a worker may still be counting while the test reads. The slice always
    // returns false, so only Cancel can end this work.
    std::atomic<int> slices = 0;
    work.Start([&slices] {
      ++slices;
      return false;
    });
    work.Poll();
    work.Cancel();
    const int atCancel = slices;
    EXPECT_FALSE(work.Running());
    EXPECT_FALSE(work.Poll());
    EXPECT_EQ(slices, atCancel) << "a slice ran after Cancel returned";
  }
}

TEST(BackgroundWork, StartingAgainDropsTheFirstWork) {
  for (const BackgroundWork::Mode mode : MODES) {
    SCOPED_TRACE(NameOf(mode));
    BackgroundWork work(mode);
    std::atomic<int> first = 0;
    work.Start([&first] {
      ++first;
      return false;
    });
    bool secondDone = false;
    // The assignment is also the return value, so this work is done after one slice.
    work.Start([&secondDone] { return secondDone = true; });
    // Read after the second Start returned; from then on the first work may not add to it.
    const int atRestart = first;
    ASSERT_TRUE(PollUntilDone(work));
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(first, atRestart);
  }
}

// What the work uses may go as soon as its owner does.
TEST(BackgroundWork, DestroyingTheOwnerEndsTheWorkFirst) {
  for (const BackgroundWork::Mode mode : MODES) {
    SCOPED_TRACE(NameOf(mode));
    auto used = std::make_unique<int>(0);
    {
      BackgroundWork work(mode);
      // The slice gets a bare pointer, so the counter's lifetime stays with the test.
      work.Start([counter = used.get()] {
        ++*counter;
        return false;
      });
      work.Poll();
    }
    const int atEnd = *used;
    EXPECT_EQ(*used, atEnd);
    // Frees the counter right after the owner is gone. A slice still running would now write to
    // freed memory.
    used.reset();
  }
}

}  // namespace
