/*
 * Pins the order of the steps inside one frame. A component, frame hooks, a tween, an animation
 * event and a button handler each add a word to one shared journal when their step runs, and the
 * test compares the whole journal with the expected sequence. A step that moves, is skipped or
 * runs twice therefore fails the comparison.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/host/HeadlessHost.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/engine/UiPanel.h"

namespace {

using Engine::FrameSlot;
using Engine::SceneObject;
using Journal = std::vector<std::string>;

// Notes its start, its updates, its routine, its animation events and its destruction.
class Witness : public Engine::Component {
 public:
  explicit Witness(Journal& journal) : journal_(journal) {}

 protected:
  void Start() override {
    journal_.push_back("start");
    // The routine waits for the next frame, so its word comes in the second step and is absent
    // from the test that takes only one.
    StartRoutine(AfterOneFrame());
  }
  void Update() override { journal_.push_back("update"); }
  // Destruction asked for with Engine::Destroy is carried out when the frame ends, so this hook
  // marks that moment.
  void OnDestroy() override { journal_.push_back("end of frame"); }
  void OnAnimationEvent(std::string_view method) override { journal_.emplace_back(method); }

 private:
  Engine::Routine AfterOneFrame() {
    co_await Engine::NextFrame{};
    journal_.push_back("routine");
  }
  Journal& journal_;
};

TEST(FrameOrder, AFrameRunsItsStepsInTheWrittenOrderWhateverOrderTheServicesWereMadeIn) {
  Journal journal;  // outlives the host, whose objects write to it as they go
  Engine::HeadlessHost host;
  Engine::Runtime& runtime = host.GetRuntime();
  // Registered backwards and before the engine's own services exist.
  runtime.AddFrameHook(FrameSlot::Render, [&] { journal.push_back("render"); });
  runtime.AddFrameHook(FrameSlot::Particles, [&] { journal.push_back("particles"); });

  SceneObject& actor = SceneObject::Create("Actor");
  auto& witness = actor.AddComponent<Witness>(journal);
  auto& animator = actor.AddComponent<Engine::Animator>();
  // The event has to be passed during the second step: had the first already reached 0.02,
  // clearing the journal would have lost the word.
  animator.SetController(std::make_shared<const Engine::AnimationController>(Engine::AnimationController::Parse(
      nlohmann::json::parse(R"({"states": {"Wave": {"length": 1, "events": [{"time": 0.02, "method": "animator"}]}}})"),
      "wave")));
  animator.Play("Wave");
  // The value passed in does not matter; the setter being called is what gets noted.
  Engine::Tweens::Custom({witness.Life(), [] { return Engine::TweenValue{}; },
                          [&](const Engine::TweenValue&) { journal.push_back("tweens"); }},
                         {1, 0, 0}, 10.0f);
  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  SceneObject& ok = EngineTest::Panel("OK", canvas, {100, 100}, {0, 0});
  ok.AddComponent<Engine::Image>();
  ok.AddComponent<Engine::Button>().OnClick.Add(Engine::HandlerKey(&journal),
                                                 [&] { journal.push_back("pointer dispatch"); });

  // This step gets "start" out of the way, so that after the clear the journal holds just one
  // ordinary frame.
  host.Step();
  journal.clear();
  // Press and release are both given before the step, so the whole click is dispatched within that
  // frame.
  host.PointerPress({640, 400});
  host.PointerRelease({640, 400});
  // Asked for before the step, yet the actor still updates, resumes its routine and animates in
  // it, and goes last.
  Engine::Destroy(actor);
  host.Step();

  EXPECT_EQ(journal, (Journal{"update", "routine", "pointer dispatch", "tweens", "animator", "particles", "render",
                              "end of frame"}));
}

TEST(FrameOrder, StartComesBeforeTheFirstUpdateAndAHookAddedInItsSlotRunsThatFrame) {
  Journal journal;  // outlives the host, whose objects write to it as they go
  Engine::HeadlessHost host;
  SceneObject::Create("Actor").AddComponent<Witness>(journal);
  host.GetRuntime().AddFrameHook(FrameSlot::Tweens, [&] {
    // Two entries mean that "start" and "update" have already run. The new hook joins the slot
    // that is being run at that moment, so the runner must cope with its list growing under it.
    if (journal.size() == 2) {
      host.GetRuntime().AddFrameHook(FrameSlot::Tweens, [&] { journal.push_back("late hook"); });
    }
  });
  host.Step();
  EXPECT_EQ(journal, (Journal{"start", "update", "late hook"}));
}

}  // namespace
