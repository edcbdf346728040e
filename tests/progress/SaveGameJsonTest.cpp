/*
 * Turns save records into JSON text and parses it again, to check the names and order of the
 * fields, the exactness of floats and the treatment of values JSON has no form for.
 */
#include "progress/SaveGameJson.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/progress/SaveStreams.h"

namespace {

TEST(SaveGameJson, NamesEveryFieldInFileOrder) {
  const auto data = SaveTest::PlayedRecord();
  // ordered_json keeps the keys as they stand in the text; the plain json type sorts them and
  // would hide a wrong order.
  const nlohmann::ordered_json json = nlohmann::ordered_json::parse(SaveGameToJson(*data));
  std::vector<std::string> keys;
  for (const auto& item : json.items()) keys.push_back(item.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"version", "adsRemoved", "musicOn", "soundOn", "lastLoadedLevel",
                                            "tutorialMask", "levelSave", "achievementStats"}));
  EXPECT_EQ(json["version"].get<double>(), 2.5);
  EXPECT_EQ(json["adsRemoved"], true);
  EXPECT_EQ(json["musicOn"], false);
  EXPECT_EQ(json["lastLoadedLevel"], 41);
  EXPECT_EQ(json["tutorialMask"], 22);
  ASSERT_EQ(json["levelSave"].size(), 63u);
  EXPECT_EQ(json["levelSave"][0], nlohmann::ordered_json::parse(R"({"stars": -1})"));
  ASSERT_EQ(json["achievementStats"].size(), 24u);
  EXPECT_EQ(json["achievementStats"][0]["unlocked"], true);
}

TEST(SaveGameJson, FloatsReadBackToTheSame32BitValue) {
  auto data = SaveTest::FreshRecord();
  // Covers fractions without an exact binary form, the largest finite float, the smallest
  // denormal, negative zero and whole numbers. Each value takes one achievement entry, so there
  // can be at most 24.
  const float values[] = {0.1f, 1.0f / 3.0f, 1799.9999f, 16777216.0f, 3.4028235e38f, -0.0f,
                          std::numeric_limits<float>::denorm_min(), 7.0f, 1e-7f, 123456.78f};
  for (std::size_t i = 0; i < std::size(values); ++i) data->achievementStats[i]->value = values[i];
  const std::string text = SaveGameToJson(*data);
  const nlohmann::json json = nlohmann::json::parse(text);
  for (std::size_t i = 0; i < std::size(values); ++i) {
    const auto back = static_cast<float>(json["achievementStats"][i]["value"].get<double>());
    // Compares bits because -0.0f == 0.0f would let a lost sign pass.
    EXPECT_TRUE(SaveTest::SameBits(back, values[i])) << i << ": " << json["achievementStats"][i]["value"].dump();
  }
  // The closing brace pins the end of the number: 0.1f must be written as 0.1, not with the
  // further digits it has as a double.
  EXPECT_NE(text.find("\"value\": 0.1}"), std::string::npos);
}

TEST(SaveGameJson, ValuesJsonCannotHoldAreNull) {
  auto data = SaveTest::FreshRecord();
  // JSON has no NaN or infinity, and writing them as they are would make the text unreadable for a
  // parser.
  data->achievementStats[0]->value = std::numeric_limits<float>::quiet_NaN();
  data->achievementStats[1]->value = -std::numeric_limits<float>::infinity();
  const nlohmann::json json = nlohmann::json::parse(SaveGameToJson(*data));
  EXPECT_TRUE(json["achievementStats"][0]["value"].is_null());
  EXPECT_TRUE(json["achievementStats"][1]["value"].is_null());
}

}  // namespace
