/*
 * Hands the value to FloatText in its fixed style, whatever its magnitude.
 */
#include "lib/PlainNumber.h"

#include "lib/FloatText.h"

namespace Lib {

std::string PlainNumber(float value) { return FloatText(value, FloatStyle::Fixed); }

}  // namespace Lib
