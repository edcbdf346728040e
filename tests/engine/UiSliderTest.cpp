// The slider's value: clamped to 0..1, stepped to the marks at multiples of its step, and
// reported only when it changes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "tests/engine/UiPanel.h"

namespace {

TEST(UiSlider, StepsGoToTheNextMarkAndStopAtTheEnds) {
  struct Case {
    const char* name;
    float from;
    int steps;
    float to;
    bool changed;
  };
  // The step is a tenth here. Between marks the value goes to the neighbouring mark and not a full
  // step on: 0.55 goes up to 0.6, not 0.65. Three steps from 0.9 would reach 1.2 and stop at 1.
  const Case cases[] = {
      {"on a mark, up", 0.5f, 1, 0.6f, true},
      {"on a mark, down", 0.5f, -1, 0.4f, true},
      {"between marks, up to the next", 0.55f, 1, 0.6f, true},
      {"between marks, down to the one before", 0.55f, -1, 0.5f, true},
      {"at the top", 1.0f, 1, 1.0f, false},
      {"at the bottom", 0.0f, -1, 0.0f, false},
      {"three at once, clamped", 0.9f, 3, 1.0f, true},
  };
  Engine::HeadlessHost host;
  Engine::SceneObject& canvas = Engine::SceneObject::Create("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  auto& slider = EngineTest::Panel("Volume", canvas, {400, 40}, {0, 0}).AddComponent<Engine::Slider>();
  std::vector<float> reported;
  slider.OnValueChanged.Add(slider, [&](float value) { reported.push_back(value); });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slider.SetValueWithoutNotify(c.from);
    reported.clear();
    // The result says whether the value moved and must agree with the listener: one report for a
    // change, even over several steps, and none at an end.
    EXPECT_EQ(slider.StepBy(c.steps), c.changed);
    EXPECT_NEAR(slider.Value(), c.to, 1e-5f);
    EXPECT_EQ(reported.size(), c.changed ? 1u : 0u);
  }
  // The last case left the slider at 1, so a 0 here shows that the value was replaced, not
  // ignored.
  slider.SetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(slider.Value(), 0.0f) << "a value that is no number is taken as silence";
  slider.SetValue(7.0f);
  EXPECT_EQ(slider.Value(), 1.0f);
}

}  // namespace
