// The support library's hot paths: service access, the message queue's frame, pools,
// the shared wait descriptors and the bounce curve.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "lib/Singleton.h"
#include "lib/easing/GravityBounceEasing.h"
#include "lib/messages/CustomMessage.h"
#include "lib/messages/MessagingSystem.h"
#include "lib/pooling/FastPool.h"
#include "lib/pooling/PrefabPoolingSystem.h"
#include "lib/utils/Yielders.h"

namespace {

class BenchService : public Lib::Singleton::Singleton<BenchService> {};

void BM_SingletonInstance(benchmark::State& state) {
  Engine::HeadlessHost host;
  // The first call comes before the loop, so whatever happens only once stays out of the timing
  // and the loop measures repeated access.
  BenchService::Instance();
  for (auto _ : state) {
    benchmark::DoNotOptimize(&BenchService::Instance());
  }
}
BENCHMARK(BM_SingletonInstance);

// Eleven queued messages (the per-frame budget at 60 frames per second) delivered in one frame.
void BM_MessagingFrameOfElevenMessages(benchmark::State& state) {
  Engine::HeadlessHost host;
  auto& messaging = Lib::Messages::MessagingSystem::Instance();
  int handled = 0;
  // The listener's key is the address of handled, which it also counts in by reference, so handled
  // has to outlive the last step. The count is above zero after the first increment, so the
  // handler returns true for each message.
  messaging.AttachListener<Lib::Messages::CustomMessage>(
      {Engine::HandlerKey(&handled), [&](const Lib::Messages::BaseMessage&) { return ++handled > 0; }});
  host.Step();
  for (auto _ : state) {
    // Creating and queueing the messages happens inside the timed loop, so the result covers
    // eleven allocations as well as the delivery in the step that follows.
    for (int i = 0; i < 11; ++i) {
      messaging.QueueMessage(std::make_unique<Lib::Messages::CustomMessage>(i, 1.0f));
    }
    host.Step(1.0f / 60.0f);
  }
  benchmark::DoNotOptimize(handled);
}
BENCHMARK(BM_MessagingFrameOfElevenMessages)->Unit(benchmark::kMicrosecond);

class Coin : public Engine::Component {};

void BM_FastPoolSpawnDespawn(benchmark::State& state) {
  Engine::HeadlessHost host;
  // Registered before the pool is built, because the pool refers to the template by this name. The
  // template adds a Coin component, the type that Spawn hands back.
  Engine::Templates::Register("Coin", [](Engine::SceneObject& root) { root.AddComponent<Coin>(); });
  Lib::PrefabPooling::FastPool<Coin> pool("Coin", 16);
  for (auto _ : state) {
    Coin* coin = pool.Spawn();
    // Each coin goes back before the next is taken, so one at most is out at a time, however many
    // iterations run.
    pool.Despawn(*coin);
  }
}
BENCHMARK(BM_FastPoolSpawnDespawn);

void BM_PrefabPoolingSystemSpawnDespawn(benchmark::State& state) {
  Engine::HeadlessHost host;
  Engine::Templates::Register("Coin", [](Engine::SceneObject& root) { root.AddComponent<Coin>(); });
  Lib::PrefabPooling::PrefabPoolingSystem::Prespawn("Coin", 16);
  for (auto _ : state) {
    Engine::SceneObject* coin = Lib::PrefabPooling::PrefabPoolingSystem::Spawn("Coin", {1.0f, 2.0f, 0.0f}, 0.0f);
    Lib::PrefabPooling::PrefabPoolingSystem::Despawn(*coin);
  }
  // Called while the host is still alive: host is a local and is destroyed only after this line.
  Lib::PrefabPooling::PrefabPoolingSystem::Reset();
}
BENCHMARK(BM_PrefabPoolingSystemSpawnDespawn);

void BM_YieldersGetWaitForSeconds(benchmark::State& state) {
  for (auto _ : state) {
    // The same duration is asked for every time, so this measures repeated requests for one value,
    // not a spread of different ones.
    benchmark::DoNotOptimize(&Lib::Utils::Yielders::GetWaitForSeconds(0.35f));
  }
}
BENCHMARK(BM_YieldersGetWaitForSeconds);

void BM_GravityBounceEasing(benchmark::State& state) {
  const Lib::Easing::GravityBounceEasing bounce(0, 0.5f, true);
  float time = 0.0f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(bounce.Easing(time, 1.0f, 0.0f, 0.0f));
    // Sweeping the time spreads the measurement over the whole curve instead of one point. It
    // takes about 1000 iterations to go from 0 to 1, then starts again at 0; the last value before
    // the restart can lie just past 1, by less than one step.
    time = time >= 1.0f ? 0.0f : time + 0.001f;
  }
}
BENCHMARK(BM_GravityBounceEasing);

}  // namespace
