#include "lib/FloatText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace Lib {
namespace {

// The value as significant digits d1 d2 ... dn times 10^exponent, the first digit before the
// point: the fewest digits that read back as the same float, rounded to the nearest.
struct Decimal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};

constexpr int MAX_FLOAT_DIGITS = 9;  // always enough to tell two floats apart

// Every float is a finite binary fraction, so a long enough decimal expansion is exact:
// the smallest denormal has 105 significant digits.
struct Expansion {
  std::string digits;
  int exponent = 0;
};

Expansion ExactExpansion(float value) {
  char text[160];
  std::snprintf(text, sizeof text, "%.120e", static_cast<double>(std::fabs(value)));
  Expansion expansion;
  const char* at = text;
  for (; *at != 'e'; ++at) {
    if (*at != '.') {
      expansion.digits += *at;
    }
  }
  expansion.exponent = std::atoi(at + 1);
  return expansion;
}

// The p-digit decimal next to the value that reads back as it, nearer first; the nearest is
// not always one that does, since just above a power of two floats lie twice as far apart as
// just below it.
std::optional<Decimal> DecimalOfDigits(float value, const Expansion& exact, int precision) {
  const auto split = static_cast<std::size_t>(precision);
  const long long below = std::stoll(exact.digits.substr(0, split));
  const std::string rest = exact.digits.substr(split);
  const std::size_t beyondHalf = rest.find_first_not_of('0', 1);
  const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && beyondHalf != std::string::npos);
  const bool tie = rest[0] == '5' && beyondHalf == std::string::npos;
  // A tie goes to the even last digit, as rounding to nearest does.
  const bool belowFirst = !aboveHalf && !(tie && below % 2 != 0);
  const int scale = exact.exponent - (precision - 1);
  for (const long long candidate : belowFirst ? std::array{below, below + 1} : std::array{below + 1, below}) {
    const std::string written = std::to_string(candidate) + "e" + std::to_string(scale);
    if (std::strtof(written.c_str(), nullptr) != std::fabs(value)) {
      continue;
    }
    Decimal decimal;
    decimal.negative = std::signbit(value);
    decimal.digits = std::to_string(candidate);
    decimal.exponent = static_cast<int>(decimal.digits.size()) - 1 + scale;
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
      decimal.digits.pop_back();
    }
    return decimal;
  }
  return std::nullopt;
}

Decimal ShortestDecimal(float value) {
  const Expansion exact = ExactExpansion(value);
  for (int precision = 1; precision < MAX_FLOAT_DIGITS; ++precision) {
    if (std::optional<Decimal> decimal = DecimalOfDigits(value, exact, precision)) {
      return *decimal;
    }
  }
  return *DecimalOfDigits(value, exact, MAX_FLOAT_DIGITS);
}

std::string FixedText(float value, const Decimal& decimal) {
  const int digitCount = static_cast<int>(decimal.digits.size());
  // A whole number is written with all its digits, exactly: as short as the shortest
  // digits padded with zeros, and nearer the value.
  if (digitCount <= decimal.exponent + 1) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    return text;
  }
  std::string text = decimal.negative ? "-" : "";
  if (decimal.exponent >= 0) {
    const auto point = static_cast<std::size_t>(decimal.exponent) + 1;
    text += decimal.digits.substr(0, point) + "." + decimal.digits.substr(point);
  } else {
    text += "0." + std::string(static_cast<std::size_t>(-decimal.exponent - 1), '0') + decimal.digits;
  }
  return text;
}

std::string ExponentText(const Decimal& decimal) {
  std::string text = decimal.negative ? "-" : "";
  text += decimal.digits.substr(0, 1);
  if (decimal.digits.size() > 1) {
    text += "." + decimal.digits.substr(1);
  }
  const int magnitude = std::abs(decimal.exponent);
  text += decimal.exponent < 0 ? "e-" : "e+";
  if (magnitude < 10) {
    text += '0';
  }
  return text + std::to_string(magnitude);
}

}  // namespace

std::string PortableFloatText(float value, FloatStyle style) {
  if (std::isnan(value)) {
    return std::signbit(value) ? "-nan" : "nan";
  }
  if (std::isinf(value)) {
    return value < 0 ? "-inf" : "inf";
  }
  const Decimal decimal = ShortestDecimal(value);
  std::string fixed = FixedText(value, decimal);
  if (style == FloatStyle::Fixed) {
    return fixed;
  }
  // Of two forms equally short, the plain one.
  std::string exponent = ExponentText(decimal);
  return exponent.size() < fixed.size() ? exponent : fixed;
}

std::string FloatText(float value, FloatStyle style) {
#if defined(__cpp_lib_to_chars)
  // The widest float in plain decimals, the smallest denormal, takes about fifty characters.
  char buffer[64];
  const auto result = style == FloatStyle::Fixed
                          ? std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed)
                          : std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
#else
  return PortableFloatText(value, style);
#endif
}

}  // namespace Lib
