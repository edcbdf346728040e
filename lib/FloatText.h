// Floats as std::to_chars writes them: the shortest text that reads back as the same float,
// in plain decimals or whichever of plain and exponent form is shorter. Standard libraries
// without a floating-point to_chars (the browser build's) get a portable stand-in that writes
// the same text.
#pragma once

#include <string>

namespace Lib {

enum class FloatStyle {
  Shortest,  // std::to_chars(first, last, value)
  Fixed,     // std::to_chars(first, last, value, std::chars_format::fixed)
};

std::string FloatText(float value, FloatStyle style);

// The stand-in itself, built everywhere so it can be held to the standard library's text.
std::string PortableFloatText(float value, FloatStyle style);

}  // namespace Lib
