#include "lib/utils/Yielders.h"

#include <unordered_map>

namespace Lib::Utils {
namespace {

const Engine::NextFrame _endOfFrame{};
const Engine::NextFrame _fixedUpdate{};

std::unordered_map<float, Engine::WaitForSeconds>& TimeIntervals() {
  // Values of an unordered_map keep their address when it grows, so handed-out
  // references stay valid.
  static std::unordered_map<float, Engine::WaitForSeconds> _timeInterval = [] {
    std::unordered_map<float, Engine::WaitForSeconds> made;
    made.reserve(100);
    return made;
  }();
  return _timeInterval;
}

}  // namespace

const Engine::NextFrame& Yielders::EndOfFrame() { return _endOfFrame; }

const Engine::NextFrame& Yielders::FixedStep() { return _fixedUpdate; }

const Engine::WaitForSeconds& Yielders::GetWaitForSeconds(float seconds) {
  return TimeIntervals().try_emplace(seconds, Engine::WaitForSeconds{seconds}).first->second;
}

}  // namespace Lib::Utils
