// Test names for parameterised cases, made from each case's readable "name".
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& param) {
  std::string name = param.param.name;
  for (char& ch : name) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return name;
}
