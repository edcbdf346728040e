/*
 * Checks how tweens depend on the objects they move: they wait while the object is inactive in the
 * hierarchy, can be killed through an object or its ancestor, and end when it is destroyed. The
 * fixture builds a small scene, and the tests start tweens, change the scene and step the host by
 * known amounts of time. Completion counters tell a tween that finished from one that was stopped.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/FadeTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::SceneObject;
using Engine::TweenHandle;
namespace Tweens = Engine::Tweens;

constexpr float kFrame = 1.0f / 60.0f;

// A dialog with a panel inside, and a piece of the game beside it.
class TweenOwnerTest : public ::testing::Test {
 protected:
  TweenOwnerTest() {
    // The callback fills the fixture's pointers. It runs in the constructor's body, after the
    // members have been set to null, so the values it assigns are kept.
    host.BuildScene("Owners", [this] {
      dialog = &SceneObject::Create("Dialog");
      panel = &SceneObject::Create("Panel", dialog);
      piece = &SceneObject::Create("Piece");
    });
  }

  Engine::HeadlessHost host;
  SceneObject* dialog = nullptr;
  SceneObject* panel = nullptr;
  SceneObject* piece = nullptr;
};

TEST_F(TweenOwnerTest, ATweenOfASwitchedOffObjectWaitsAndGoesOnOnceItIsBack) {
  int completions = 0;
  // At 60 frames a second the delay takes 6 frames and the move 18, so this tween needs 24 frames
  // with its object switched on.
  TweenHandle tween = Tweens::LocalPositionX(*panel, 1.0f, 0.3f).SetDelay(0.1f).OnComplete([&] { ++completions; });
  Tweens::LocalPositionX(*piece, 1.0f, 0.3f);

  host.StepFrames(12, kFrame);  // 0.2 s: the delay and 0.1 s of the move
  dialog->SetActive(false);     // the parent, so the panel is inactive in the hierarchy
  host.StepFrames(30, kFrame);
  // Of the 12 frames before the pause 6 went to the delay and 6 to the move, so 6/18 of the way is
  // covered. The 30 frames since then count for nothing here, but they let the piece finish.
  EXPECT_NEAR(panel->LocalPosition().x, 1.0f / 3.0f, 1e-4f) << "paused where it was";
  EXPECT_EQ(piece->LocalPosition().x, 1.0f);
  EXPECT_EQ(Tweens::Count(), 1u) << "paused, not killed";
  EXPECT_FALSE(tween.IsPlaying());

  dialog->SetActive(true);
  host.StepFrames(11, kFrame);
  EXPECT_EQ(completions, 0);
  host.Step(kFrame);  // the 24th frame the panel was on: 0.1 s delay and 0.3 s of move
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(panel->LocalPosition().x, 1.0f);
}

TEST_F(TweenOwnerTest, KillAllOfStopsAnObjectsTweensAndThoseOfTheObjectsBelowIt) {
  int completions = 0;
  const auto count = [&completions] { ++completions; };
  auto& rect = panel->AddComponent<Engine::RectTransform>();
  auto& image = panel->AddComponent<Engine::Image>();
  TweenHandle own = Tweens::Scale(*dialog, {2, 2, 1}, 1.0f).SetKept().OnComplete(count);
  TweenHandle slide = Tweens::AnchoredPositionX(rect, 100.0f, 1.0f).OnComplete(count);
  TweenHandle fade = Tweens::Opacity(image, 0.0f, 1.0f).OnComplete(count);
  TweenHandle other = Tweens::Rotation(*piece, 90.0f, 1.0f);
  host.Step(0.25f);

  // With false only the object's own tweens die. The call without it also reaches the panel below.
  // Being kept does not protect a tween from either.
  Tweens::KillAllOf(*dialog, false);
  EXPECT_FALSE(own.IsAlive());
  EXPECT_TRUE(slide.IsAlive());
  Tweens::KillAllOf(*dialog);
  EXPECT_FALSE(slide.IsAlive());
  EXPECT_FALSE(fade.IsAlive());
  EXPECT_TRUE(other.IsAlive());
  const float x = rect.AnchoredPosition().x;
  // These 2 s are twice the duration, so a tween that survived would have completed and moved its
  // object.
  host.StepFrames(8, 0.25f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(rect.AnchoredPosition().x, x);
  EXPECT_FLOAT_EQ(piece->LocalRotation(), 90.0f);
}

TEST_F(TweenOwnerTest, APausedTweenStillDiesWithItsObject) {
  int completions = 0;
  Tweens::Scale(*panel, {2, 2, 1}, 0.5f).OnComplete([&] { ++completions; });
  dialog->SetActive(false);
  host.Step(kFrame);
  // The dialog is destroyed, not the panel itself, so the tween must notice that its object went
  // along with the parent, even though it is paused.
  Engine::Destroy(*dialog);
  host.StepFrames(60, kFrame);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(Tweens::Count(), 0u);
}

TEST_F(TweenOwnerTest, FadesDriveTheOpacityOfRenderersGraphicsAndGroups) {
  auto& renderer = piece->AddComponent<Engine::SpriteRenderer>();
  auto& image = panel->AddComponent<Engine::Image>();
  image.SetColor({1.0f, 0.5f, 0.25f, 1.0f});
  auto& group = dialog->AddComponent<Engine::CanvasGroup>();
  Tweens::Opacity(renderer, 0.0f, 0.5f);
  Tweens::Opacity(image, 0.5f, 0.5f);
  Tweens::Alpha(group, 0.0f, 0.5f).From();  // a dialog fading in from nothing

  // From mode applies its start value at once, before any step, and then runs back to the alpha of
  // 1 that the group had.
  EXPECT_EQ(group.Alpha(), 0.0f);
  // 15 frames are 0.25 s, half of each fade: the image goes from 1 to 0.5 and so stands at 0.75.
  host.StepFrames(15, kFrame);
  EXPECT_NEAR(renderer.Opacity(), 0.5f, 1e-4f);
  EXPECT_NEAR(image.GetColor().a, 0.75f, 1e-4f);
  EXPECT_EQ(image.GetColor().g, 0.5f) << "only the alpha moves";
  EXPECT_NEAR(group.Alpha(), 0.5f, 1e-4f);
  host.StepFrames(15, kFrame);
  EXPECT_EQ(renderer.Opacity(), 0.0f);
  EXPECT_EQ(image.GetColor().a, 0.5f);
  EXPECT_EQ(group.Alpha(), 1.0f);
}

}  // namespace
