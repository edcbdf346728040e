// Every variable of the tests' environment reaches the process of a test, not only the first.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

TEST(TestProcessEnvironment, HoldsEveryVariableOfTheTestEnvironment) {
  std::istringstream entries(PAIRADISE_TEST_ENVIRONMENT);
  std::string entry;
  int checked = 0;
  while (std::getline(entries, entry, '|')) {
    const auto equals = entry.find('=');
    ASSERT_NE(equals, std::string::npos) << entry;
    const std::string name = entry.substr(0, equals);
    const char* value = std::getenv(name.c_str());
    ASSERT_NE(value, nullptr) << name << " is not set in the test's process";
    EXPECT_EQ(value, entry.substr(equals + 1)) << name;
    ++checked;
  }
  EXPECT_GE(checked, 3) << "the list names the video and the audio driver and the data folder";
}

}  // namespace
