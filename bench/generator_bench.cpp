// Making the generated levels, seed to a proven and dressed record: every day of a year and
// the first 500 levels of the endless road, each timed alone, with the worst and the median
// and the minimums by weekday as counters (the same counters in every run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

#include "core/generator/ProvenLevels.h"

namespace {

struct Timings {
  std::vector<double> ms;
  double Worst() const { return ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end()); }
  double Median() {
    if (ms.empty()) return 0.0;
    std::nth_element(ms.begin(), ms.begin() + static_cast<std::ptrdiff_t>(ms.size() / 2), ms.end());
    return ms[ms.size() / 2];
  }
};

double TimeOne(const std::function<void()>& make) {
  const auto start = std::chrono::steady_clock::now();
  make();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void BM_DailyYear(benchmark::State& state) {
  const CalendarDay first = *CalendarDay::Parse("2027-01-04");
  Timings timings;
  std::vector<int> minimums(ProvenLevels::DIFFICULTIES, 0);
  std::vector<int> days(ProvenLevels::DIFFICULTIES, 0);
  for (auto _ : state) {
    for (int offset = 0; offset < 365; ++offset) {
      ProvenLevel made;
      timings.ms.push_back(TimeOne([&] { made = ProvenLevels::Daily(first.Plus(offset)); }));
      minimums[static_cast<std::size_t>(made.difficulty)] += made.record.moves;
      ++days[static_cast<std::size_t>(made.difficulty)];
    }
  }
  state.counters["worst_ms"] = timings.Worst();
  state.counters["median_ms"] = timings.Median();
  const char* names[] = {"mon_moves", "tue_moves", "wed_moves", "thu_moves", "fri_moves", "sat_moves", "sun_moves"};
  for (std::size_t d = 0; d < days.size(); ++d) {
    state.counters[names[d]] = days[d] ? static_cast<double>(minimums[d]) / days[d] : 0.0;
  }
}
BENCHMARK(BM_DailyYear)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_EndlessFirst500(benchmark::State& state) {
  Timings timings;
  double moves = 0;
  for (auto _ : state) {
    for (int number = 1; number <= 500; ++number) {
      timings.ms.push_back(TimeOne([&] { moves += ProvenLevels::Endless(number)->record.moves; }));
    }
  }
  state.counters["worst_ms"] = timings.Worst();
  state.counters["median_ms"] = timings.Median();
  state.counters["mean_moves"] = moves / 500;
}
BENCHMARK(BM_EndlessFirst500)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
