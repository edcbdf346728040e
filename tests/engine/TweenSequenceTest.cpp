/*
 * Checks sequences: chains of tweens, callbacks and pauses that run in order on one clock. Each
 * test builds a chain, steps the host by a known time and compares the object's state with the
 * entries its callbacks left in a journal. The journal matters because it shows both that a
 * callback ran and in which order. Later tests switch off, kill or destroy the objects of single
 * steps to see what becomes of the whole chain.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tween/Tweens.h"

namespace {

using Engine::SceneObject;
using Engine::SequenceHandle;
namespace Tweens = Engine::Tweens;

constexpr float kFrame = 1.0f / 60.0f;

class TweenSequenceTest : public ::testing::Test {
 protected:
  TweenSequenceTest() {
    host.BuildScene("Sequences", [this] { star = &SceneObject::Create("Star"); });
  }
  float ScaleX() const { return star->LocalScale().x; }

  Engine::HeadlessHost host;
  SceneObject* star = nullptr;
  std::vector<std::string> journal;
};

TEST_F(TweenSequenceTest, StepsRunOneAfterAnotherAndEachStartsFromWhereTheLastEnded) {
  // A pop: up to twice the size in 0.3 s, back in 0.2 s, a rest, then the callback.
  Tweens::Sequence()
      .Append(Tweens::Scale(*star, {2, 2, 1}, 0.3f))
      .Append(Tweens::Scale(*star, {1, 1, 1}, 0.2f))
      .AppendCallback([&] { journal.emplace_back("popped"); })
      .AppendInterval(0.1f)
      .OnComplete([&] { journal.emplace_back("done"); });

  // 18 frames are the 0.3 s of the first step. Six more are half of the second, which runs from 2
  // to 1 and so stands at 1.5; had it read its start when it was created, it would have stayed at
  // 1.
  host.StepFrames(18, kFrame);
  EXPECT_NEAR(ScaleX(), 2.0f, 1e-4f);
  host.StepFrames(6, kFrame);
  EXPECT_NEAR(ScaleX(), 1.5f, 1e-3f) << "the second step read its start when the first ended";
  host.StepFrames(5, kFrame);
  EXPECT_TRUE(journal.empty());
  host.Step(kFrame);  // the 30th frame: 0.5 s
  EXPECT_EQ(ScaleX(), 1.0f);
  EXPECT_EQ(journal, (std::vector<std::string>{"popped"}));
  host.StepFrames(5, kFrame);
  EXPECT_EQ(journal.size(), 1u);
  host.Step(kFrame);  // the 36th frame: the rest is over
  EXPECT_EQ(journal, (std::vector<std::string>{"popped", "done"}));
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenSequenceTest, AStepEndingMidFrameHandsItsLeftoverTimeToTheNext) {
  star->SetLocalPosition({0, 0, 0});
  Tweens::Sequence()
      .Append(Tweens::LocalPositionX(*star, 1.0f, 0.1f))
      .Append(Tweens::LocalPositionY(*star, 1.0f, 1.0f));
  // One long frame covers both steps: 0.1 s finishes the move in x, and the remaining 0.15 s moves
  // y by 0.15 of its one-second way.
  host.Step(0.25f);
  EXPECT_EQ(star->LocalPosition().x, 1.0f);
  EXPECT_NEAR(star->LocalPosition().y, 0.15f, 1e-5f);
}

TEST_F(TweenSequenceTest, AnUnscaledSequenceMovesWhileTheGameIsPaused) {
  SceneObject& other = SceneObject::Create("Other");
  Tweens::Sequence().Append(Tweens::LocalPositionX(*star, 1.0f, 1.0f)).SetUnscaledTime();
  // Here the setting is on the step and not on the sequence, so it has no effect and the object
  // stands still with the game's clock.
  Tweens::Sequence().Append(Tweens::LocalPositionX(other, 1.0f, 1.0f).SetUnscaledTime());
  Engine::Time::SetTimeScale(0.0f);
  host.Step(0.25f);
  EXPECT_NEAR(star->LocalPosition().x, 0.25f, 1e-5f);
  EXPECT_EQ(other.LocalPosition().x, 0.0f) << "a step runs on its sequence's clock";
}

TEST_F(TweenSequenceTest, ASequenceStopsWithTheObjectsOfItsSteps) {
  SceneObject& badge = SceneObject::Create("Badge", star);
  SceneObject& piece = SceneObject::Create("Piece", star);
  SceneObject& banner = SceneObject::Create("Banner");
  // Builds a callback that writes the given text to the journal. The inner function copies the
  // pointer because it runs long after this call has returned; the texts are literals, which live
  // as long as the program.
  const auto note = [this](const char* what) { return [this, what] { journal.emplace_back(what); }; };
  SequenceHandle held =
      Tweens::Sequence().Append(Tweens::Scale(badge, {2, 2, 1}, 0.2f)).AppendCallback(note("held done"));
  SequenceHandle destroyed =
      Tweens::Sequence().Append(Tweens::Scale(piece, {2, 2, 1}, 0.2f)).OnComplete(note("destroyed done"));
  SequenceHandle killed = Tweens::Sequence()
                              .AppendInterval(1.0f)
                              .Append(Tweens::Rotation(banner, 90.0f, 0.2f))
                              .OnComplete(note("killed done"));

  star->SetActive(false);
  // 30 frames are 0.5 s, more than the 0.2 s step needs, so an unchanged scale can only mean that
  // the sequence is waiting.
  host.StepFrames(30, kFrame);
  EXPECT_EQ(badge.LocalScale().x, 1.0f) << "held by its switched-off step";
  // The sequence is still in its opening interval, yet killing the tweens of an object that a
  // later step uses ends all of it.
  Tweens::KillAllOf(banner);  // its step is still to come
  EXPECT_FALSE(killed.IsAlive());
  EXPECT_TRUE(held.IsAlive());
  Engine::Destroy(piece);
  host.Step(kFrame);
  star->SetActive(true);
  // 12 frames are exactly the 0.2 s of the held step, none of which had been used up while its
  // parent was off.
  host.StepFrames(12, kFrame);

  EXPECT_FALSE(held.IsAlive());
  EXPECT_FALSE(destroyed.IsAlive());
  EXPECT_EQ(banner.LocalRotation(), 0.0f);
  // Only the held sequence reports its end: neither killing a sequence nor destroying the object
  // of its step runs the completion callback.
  EXPECT_EQ(journal, (std::vector<std::string>{"held done"}));
  EXPECT_EQ(Tweens::Count(), 0u);
}

}  // namespace
