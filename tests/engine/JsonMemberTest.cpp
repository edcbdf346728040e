/*
 * Checks how one typed member is read from a JSON object: a fitting value is returned, an absent
 * one gives nothing silently, and a wrong one gives nothing and logs one error.
 */
#include "engine/resources/JsonMember.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/host/HeadlessHost.h"

namespace {

using Engine::JsonMember;
using Engine::LogLevel;

// "big" is 2 to the 32nd, too large for a 32-bit int, and "huge" is far beyond a float's maximum
// of about 3.4e38.
const nlohmann::json kObject = nlohmann::json::parse(R"({
  "flag": true, "count": -7, "big": 4294967296, "ratio": 0.5, "huge": 1e300, "name": "x", "list": [1, 2]})");

TEST(JsonMember, AMemberOfTheRightTypeIsReadAndAnAbsentOneIsNothingWithoutAWord) {
  Engine::HeadlessHost host;
  EXPECT_EQ(JsonMember<bool>(kObject, "flag", "here"), true);
  EXPECT_EQ(JsonMember<int>(kObject, "count", "here"), -7);
  EXPECT_EQ(JsonMember<float>(kObject, "ratio", "here"), 0.5f);
  // A whole number may be read as a float, but 0.5 is refused as an int rather than cut to 0.
  EXPECT_EQ(JsonMember<float>(kObject, "count", "here"), -7.0f);
  EXPECT_EQ(JsonMember<std::string>(kObject, "name", "here"), "x");
  EXPECT_FALSE(JsonMember<int>(kObject, "absent", "here"));
  // Asking an array for a named member counts as absent, not as an error.
  EXPECT_FALSE(JsonMember<int>(nlohmann::json::array(), "count", "here"));
  EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());
}

TEST(JsonMember, AWrongTypeOrAValueBeyondTheTypeIsNothingWithOneErrorNamingTheMember) {
  const std::pair<std::function<bool()>, std::string> cases[] = {
      {[] { return JsonMember<bool>(kObject, "name", "T").has_value(); }, "T: \"name\" must be true or false, not \"x\"."},
      {[] { return JsonMember<int>(kObject, "ratio", "T").has_value(); }, "T: \"ratio\" must be a whole number, not 0.5."},
      {[] { return JsonMember<int>(kObject, "big", "T").has_value(); },
       "T: \"big\" must be a whole number, not 4294967296."},
      {[] { return JsonMember<float>(kObject, "huge", "T").has_value(); }, "T: \"huge\" must be a number, not 1e+300."},
      {[] { return JsonMember<std::string>(kObject, "list", "T").has_value(); },
       "T: \"list\" must be a string, not [1,2]."},
  };
  for (const auto& [read, error] : cases) {
    // A fresh host per case keeps earlier errors out of the log. The reads are wrapped in
    // functions so that they run only once this host exists.
    Engine::HeadlessHost host;
    EXPECT_FALSE(read()) << error;
    EXPECT_EQ(host.LogTexts(LogLevel::Error), std::vector<std::string>{error});
  }
}

}  // namespace
