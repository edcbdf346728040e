// A float as players and logs read it: plain decimal digits, never an exponent
// ("0.00001", "20000000"), and no more digits than it takes to read the value back.
#pragma once

#include <string>

namespace Lib {

std::string PlainNumber(float value);

}  // namespace Lib
