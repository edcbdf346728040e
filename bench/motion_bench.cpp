// CPU time of one frame of the engine's motion in the headless host: 200 animators (a
// looping state with position, scale, rotation and opacity tracks on two parts and an
// event), 200 endless tweens, and both together.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Tweens.h"

namespace {

// The benchmark names registered at the end spell out 200, so a change here has to be made there
// too.
constexpr int kCount = 200;

// The track paths must match the objects AddAnimators creates under each root. With step
// interpolation the opacity holds 1 until 0.9 s, then 0 until the loop ends. Position, scale and
// opacity end on their starting values, while rotation jumps from 10 back to 0.
constexpr const char* kController = R"({
  "default": "Idle",
  "states": {"Idle": {"length": 1.0, "loop": true,
    "tracks": [
      {"path": "Body", "property": "position", "keys": [[0, [0, 0]], [0.5, [0, 0.1]], [1, [0, 0]]]},
      {"path": "Body", "property": "scale", "keys": [[0, [1, 1]], [0.25, [1.1, 0.9]], [0.5, [1, 1]], [1, [1, 1]]]},
      {"path": "Body/Eyes", "property": "rotation", "keys": [[0, 0], [1, 10]]},
      {"path": "Body/Eyes", "property": "opacity", "interpolation": "step", "keys": [[0, 1], [0.9, 0], [1, 1]]}],
    "events": [{"time": 0.5, "method": "OnHalf"}]}}})";

// A content folder holding the benchmark's controller, made once per run.
void UseBenchContent() {
  // A local static is initialised once per process, so the later benchmarks and repeated calls
  // reuse the folder already set.
  static const bool made = [] {
    const auto dir = std::filesystem::temp_directory_path() / "pairadise_motion_bench";
    std::filesystem::create_directories(dir / "anim");
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the folder is handed to Resources.
    std::ofstream(dir / "anim" / "bench.json") << kController;
    return Engine::Resources::SetContentDirectory(dir);
  }();
  (void)made;
}

void AddAnimators() {
  for (int i = 0; i < kCount; ++i) {
    Engine::SceneObject& root = Engine::SceneObject::Create("Animated" + std::to_string(i));
    Engine::SceneObject& body = Engine::SceneObject::Create("Body", &root);
    // The sprite renderer gives the opacity track on Body/Eyes something to fade.
    Engine::SceneObject::Create("Eyes", &body).AddComponent<Engine::SpriteRenderer>();
    auto& animator = root.AddComponent<Engine::Animator>();
    // The controller is set first because Idle is a state defined in it.
    animator.SetController("bench");
    animator.Play("Idle");
  }
}

void AddTweens() {
  for (int i = 0; i < kCount; ++i) {
    Engine::SceneObject& object = Engine::SceneObject::Create("Tweened" + std::to_string(i));
    // The endless loop keeps all the tweens running however long the benchmark lasts.
    Engine::Tweens::Scale(object, {1.2f, 0.8f, 1.0f}, 1.0f).SetLoops(-1).SetEase(Engine::Ease::InOutSine);
  }
}

template <bool Animators, bool Tweens>
void BM_MotionFrame(benchmark::State& state) {
  // The content folder has to be in place before the scene is built, since AddAnimators asks for
  // the controller by name.
  UseBenchContent();
  Engine::HeadlessHost host;
  host.BuildScene("Bench", [] {
    if (Animators) AddAnimators();
    if (Tweens) AddTweens();
  });
  // One untimed step keeps the scene's first frame out of the result.
  host.Step();
  for (auto _ : state) {
    // At this step 60 frames make one pass of the one-second Idle state, so its event falls in
    // roughly one frame of 60 and its cost is averaged in.
    host.Step(1.0f / 60.0f);
  }
}

BENCHMARK(BM_MotionFrame<true, false>)->Name("BM_Frame/200Animators")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MotionFrame<false, true>)->Name("BM_Frame/200Tweens")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MotionFrame<true, true>)->Name("BM_Frame/200Animators200Tweens")->Unit(benchmark::kMicrosecond);

}  // namespace
