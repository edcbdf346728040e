// What the runtime reports of the frames to come, which the window loop sleeps by: each
// part that may change the picture says so, and the loop is told the liveliest of them.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/AnimationController.h"
#include "engine/anim/Animator.h"
#include "engine/core/Activity.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tween/Tweens.h"

namespace {

using Engine::Activity;
using Engine::SceneObject;

constexpr float FRAME = 1.0f / 60.0f;

// Overrides nothing, so once started it gives the runtime no reason for another frame.
class Plain : public Engine::Component {};

// Overrides Update without saying how often it needs it. The runtime must then assume the
// liveliest answer, Moving.
class Busy : public Engine::Component {
 protected:
  void Update() override { ++updates; }

 public:
  int updates = 0;
};

// Inherits the Update of Busy, so UpdateActivity is the only difference between the two and must
// be what turns Moving into Resting.
class Calm : public Busy {
 public:
  Activity UpdateActivity() const override { return Activity::Resting(); }
};

// The routine must be set between AddComponent and the first frame, because Start calls it then
// and calling an empty std::function throws.
class Waiter : public Engine::Component {
 public:
  std::function<Engine::Routine()> routine;

 protected:
  void Start() override { StartRoutine(routine()); }
};

Engine::Routine WaitASecond() { co_await Engine::WaitForSeconds{1.0f}; }
Engine::Routine WaitAnUnscaledSecond() { co_await Engine::WaitForUnscaledSeconds{1.0f}; }
// Never ends, so it is waiting for a next frame whenever the test looks.
Engine::Routine WaitAFrame() {
  for (;;) {
    co_await Engine::NextFrame{};
  }
}

// A state of one track on the animated object itself.
std::shared_ptr<const Engine::AnimationController> OneTrack(const char* property, const char* keys, bool loop,
                                                             float length) {
  // The property goes in as a JSON string, but keys is pasted in raw and must itself be valid
  // JSON, such as [[0, 0], [2, 0]]. The empty path makes the track act on the object that carries
  // the Animator.
  const nlohmann::json json = nlohmann::json::parse(std::string(R"({"default": "S", "states": {"S": {"length": )") +
                                                    std::to_string(length) + R"(, "loop": )" +
                                                    (loop ? "true" : "false") + R"(, "tracks": [{"path": "", "property": ")" +
                                                    property + R"(", "keys": )" + keys + "}]}}}");
  return std::make_shared<const Engine::AnimationController>(Engine::AnimationController::Parse(json, "test"));
}

void Animate(SceneObject& object, const char* property, const char* keys, bool loop, float length) {
  object.AddComponent<Engine::Animator>().SetController(OneTrack(property, keys, loop, length));
}

struct Case {
  const char* name;
  std::function<void(SceneObject&)> build;
  Activity expected;  // a moment is on the unscaled clock, which starts with the scene
  float timeScale = 1.0f;
  float seconds = FRAME;  // of frames stepped before the check
};

TEST(Activity, TheRuntimeReportsTheLiveliestPartAndTheEarliestTimer) {
  // Routine waits begin in the first frame, so their moments count from FRAME: one game second at
  // half speed lasts two real ones, giving FRAME + 2. With the game paused, an unscaled wait still
  // ends at FRAME + 1, while a scaled one never comes due and counts as rest. A tween's delay
  // counts from the scene's start, hence 3.0 without FRAME. Animations wake at their next key: 1.2
  // for the scale, and 2.0 for the rotation, whose first two keys are equal and so hold the pose.
  const Case cases[] = {
      {"components without an Update of their own", [](SceneObject& o) { o.AddComponent<Plain>(); },
       Activity::Resting()},
      {"an Update that does not say what it needs", [](SceneObject& o) { o.AddComponent<Busy>(); },
       Activity::Moving()},
      {"an Update that says it rests", [](SceneObject& o) { o.AddComponent<Calm>(); }, Activity::Resting()},
      {"a routine waiting a second of game time at half speed",
       [](SceneObject& o) { o.AddComponent<Waiter>().routine = WaitASecond; }, Activity::Until(FRAME + 2.0), 0.5f},
      {"a routine waiting a second of real time, the game paused",
       [](SceneObject& o) { o.AddComponent<Waiter>().routine = WaitAnUnscaledSecond; }, Activity::Until(FRAME + 1.0), 0.0f},
      {"a routine waiting on game time while the game is paused",
       [](SceneObject& o) { o.AddComponent<Waiter>().routine = WaitASecond; }, Activity::Resting(), 0.0f},
      {"a routine waiting for the next frame", [](SceneObject& o) { o.AddComponent<Waiter>().routine = WaitAFrame; },
       Activity::Moving()},
      {"a tween on its way", [](SceneObject& o) { Engine::Tweens::LocalPositionX(o, 5.0f, 2.0f); },
       Activity::Moving()},
      {"a tween in its delay", [](SceneObject& o) { Engine::Tweens::LocalPositionX(o, 5.0f, 2.0f).SetDelay(3.0f); },
       Activity::Until(3.0)},
      {"a slow tween", [](SceneObject& o) { Engine::Tweens::LocalPositionX(o, 5.0f, 2.0f).SetDrift(); },
       Activity::Drifting()},
      {"a tween of a switched-off object",
       [](SceneObject& o) {
         Engine::Tweens::LocalPositionX(o, 5.0f, 2.0f);
         // The tween is made first and stays on its way, so only the switched-off object can
         // account for the rest reported.
         o.SetActive(false);
       },
       Activity::Resting()},
      {"an animation moving fast", [](SceneObject& o) { Animate(o, "position", "[[0, [0, 0]], [1, [3, 0]]]", false, 1.0f); },
       Activity::Moving()},
      {"an animation breathing slowly until its next key",
       [](SceneObject& o) { Animate(o, "scale", "[[0, [1, 1]], [1.2, [1.03, 0.97]], [2.4, [1, 1]]]", true, 2.4f); },
       Activity::DriftingAt(2.5).With(Activity::Until(1.2))},
      {"an animation holding its pose until its next key",
       [](SceneObject& o) { Animate(o, "rotation", "[[0, 0], [2, 0], [2.5, 90]]", true, 3.0f); },
       Activity::Until(2.0)},
      {"an animation played to its end", [](SceneObject& o) { Animate(o, "rotation", "[[0, 0], [0.5, 90]]", false, 0.5f); },
       Activity::Resting(), 1.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new host for each case starts the unscaled clock at zero, which the expected moments rely
    // on, and keeps the parts of one case out of the next.
    Engine::HeadlessHost host;
    // Set before the first frame, so that waits started in it are already measured at this speed.
    host.GetRuntime().GetClock().SetTimeScale(c.timeScale);
    host.BuildScene("Parts", [&c] { c.build(SceneObject::Create("Part")); });
    // The half rounds to the nearest whole frame before the cast cuts off the fraction: one second
    // gives 60 steps even if the division lands just under 60, and the default of FRAME gives 1.
    host.StepFrames(static_cast<int>(c.seconds / FRAME + 0.5f), FRAME);
    const Activity reported = host.GetRuntime().NextActivity();
    EXPECT_EQ(reported.GetKind(), c.expected.GetKind());
    // NEVER is a marker and must match exactly; a tolerance is only for real durations, which
    // carry rounding from float frame times.
    if (c.expected.DriftSeconds() == Activity::NEVER) {
      EXPECT_EQ(reported.DriftSeconds(), Activity::NEVER);
    } else {
      EXPECT_NEAR(reported.DriftSeconds(), c.expected.DriftSeconds(), 1e-3);
    }
    if (c.expected.WakeAt() == Activity::NEVER) {
      EXPECT_EQ(reported.WakeAt(), Activity::NEVER);
    } else {
      // The tolerance is far below a frame of about 0.0167 s, so a moment that is off by one frame
      // still fails.
      EXPECT_NEAR(reported.WakeAt(), c.expected.WakeAt(), 1e-4);
    }
  }
}

TEST(Activity, InputAndWhatIsLeftToStartAskForTheNextFrame) {
  Engine::HeadlessHost host;
  host.BuildScene("Parts", [] { SceneObject::Create("Part").AddComponent<Plain>(); });
  // Asked before any step: the component has yet to start, so a loop that slept here would never
  // start it.
  EXPECT_EQ(host.GetRuntime().NextActivity(), Activity::Moving()) << "not started yet";
  host.Step(FRAME);
  EXPECT_EQ(host.GetRuntime().NextActivity(), Activity::Resting());
  host.PressKey(Engine::Key::Space);
  host.Step(FRAME);
  EXPECT_EQ(host.GetRuntime().NextActivity(), Activity::Moving()) << "a key went down";
  host.Step(FRAME);
  EXPECT_EQ(host.GetRuntime().NextActivity(), Activity::Moving()) << "a key is held";
  host.ReleaseKey(Engine::Key::Space);
  // Two steps are needed: the first frame takes in the release, which is itself input, and the
  // second has no key down and no change.
  host.Step(FRAME);
  host.Step(FRAME);
  EXPECT_EQ(host.GetRuntime().NextActivity(), Activity::Resting());
  // No step follows, so what is checked is the request to load, not the loaded scene.
  host.GetRuntime().LoadScene("Parts");
  EXPECT_EQ(host.GetRuntime().NextActivity(), Activity::Moving()) << "a scene to load";
}

// The window loop's sleep counts in full: the game's clocks stand where frames at the
// display's pace would have left them, and only a stall beyond the sleep is clamped.
TEST(Activity, TimeSleptThroughCountsInFullAndOnlyAStallIsClamped) {
  // One call of Advance: raw is the time since the last frame, idle the part of it the loop meant
  // to sleep, and delta the unscaled time that should count.
  struct Step {
    float raw;
    float idle;
    float delta;
  };
  // The delta is the smaller of raw and idle + MAX_FRAME_TIME. With 2 s raw and 1.9 s idle, the
  // 0.1 s left over is within the limit and all 2 s count; with 1 s idle, the rest is cut to
  // MAX_FRAME_TIME. The last row wakes early, after 0.5 s of a 3 s sleep, and must count only the
  // time that really passed.
  const Step steps[] = {
      {1.0f / 60.0f, 0.0f, 1.0f / 60.0f},
      {2.0f, 0.0f, Engine::MAX_FRAME_TIME},
      {2.0f, 1.9f, 2.0f},
      {2.0f, 1.0f, 1.0f + Engine::MAX_FRAME_TIME},
      {0.5f, 3.0f, 0.5f},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(testing::Message() << step.raw << " s, " << step.idle << " idle");
    Engine::Clock clock;
    // A scale other than 1 tells the two deltas apart: 2 s counted in full must give 1 s of game
    // time.
    clock.SetTimeScale(0.5f);
    clock.Advance(step.raw, step.idle);
    EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), step.delta);
    EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.5f * step.delta);
    // The clock is new and advanced once, so its total must equal this single delta.
    EXPECT_DOUBLE_EQ(clock.UnscaledTime(), static_cast<double>(step.delta));
  }
}

}  // namespace
