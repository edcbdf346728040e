// One frame of a scene with 1,000 objects, each moved by one component, in the headless host.
#include <benchmark/benchmark.h>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"

namespace {

struct Mover : Engine::Component {
  void Update() override {
    Engine::Vec3 p = Object().LocalPosition();
    p.x += Engine::Time::DeltaTime();
    Object().SetLocalPosition(p);
  }
};

void BM_FrameWith1000MovingObjects(benchmark::State& state) {
  Engine::HeadlessHost host;
  host.BuildScene("Bench", [] {
    for (int i = 0; i < 1000; ++i) {
      Engine::SceneObject::Create("o" + std::to_string(i)).AddComponent<Mover>();
    }
  });
  host.Step();
  for (auto _ : state) {
    host.Step(1.0f / 60.0f);
  }
}
BENCHMARK(BM_FrameWith1000MovingObjects)->Unit(benchmark::kMicrosecond);

}  // namespace
