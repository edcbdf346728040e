/*
 * Checks one property's rule and value changes, then the achievement that joins several
 * properties, with no manager, host or save. An Achievement holds pointers to its properties, so a
 * test can change a value afterwards and the next Check() sees it. Check() returns true only at
 * the moment of earning, while Unlocked() keeps the result.
 */
#include "achievements/Achievement.h"
#include "achievements/AchievementProperty.h"

#include <gtest/gtest.h>

namespace {

TEST(AchievementProperty, EachRuleComparesExactlyAsWritten) {
  struct Case {
    ePropertyRule rule;
    float value;
    bool active;
  };
  // Each rule is tried around the limit of 10. As a float, 10.000001 is the next value above 10,
  // so EQUAL has no tolerance. The casts 5 and -1 match no rule and must come out inactive.
  const Case cases[] = {
      {ePropertyRule::EQUAL, 10.0f, true},
      {ePropertyRule::EQUAL, 9.0f, false},
      {ePropertyRule::EQUAL, 11.0f, false},
      {ePropertyRule::EQUAL, 10.000001f, false},
      {ePropertyRule::GREATER_THEN, 10.0f, false},
      {ePropertyRule::GREATER_THEN, 10.5f, true},
      {ePropertyRule::GREATER_THEN_OR_EQUAL, 10.0f, true},
      {ePropertyRule::GREATER_THEN_OR_EQUAL, 9.99f, false},
      {ePropertyRule::LESS_THEN, 10.0f, false},
      {ePropertyRule::LESS_THEN, 9.0f, true},
      {ePropertyRule::LESS_THEN_OR_EQUAL, 10.0f, true},
      {ePropertyRule::LESS_THEN_OR_EQUAL, 10.5f, false},
      {static_cast<ePropertyRule>(5), 10.0f, false},
      {static_cast<ePropertyRule>(-1), 10.0f, false},
  };
  for (const Case& c : cases) {
    AchievementProperty property(0, c.rule, 10.0f, 1, 0.0f);
    property.SetValue(c.value);
    EXPECT_EQ(property.IsActive(), c.active) << static_cast<int>(c.rule) << " at " << c.value;
  }
}

// Starts from 2 rather than 0, so that Reset() is seen to return to the initial value and not to
// zero.
TEST(AchievementProperty, ChangesItsValueOnlyAsEachOperationSays) {
  AchievementProperty property(3, ePropertyRule::EQUAL, 10.0f, 4, 2.0f);
  EXPECT_EQ(property.Value(), 2.0f);
  EXPECT_EQ(property.Tag(), 4);
  property.SetValue(5.0f);
  // Neither an equal nor a smaller value changes the 5; only 6 does.
  property.SetValueIfGreater(5.0f);
  EXPECT_EQ(property.Value(), 5.0f);
  property.SetValueIfGreater(4.0f);
  EXPECT_EQ(property.Value(), 5.0f);
  property.SetValueIfGreater(6.0f);
  EXPECT_EQ(property.Value(), 6.0f);
  property.SetValueIfLess(6.0f);
  // Neither 6 nor 7 is less than 6, so one check covers both calls.
  property.SetValueIfLess(7.0f);
  EXPECT_EQ(property.Value(), 6.0f);
  property.SetValueIfLess(1.0f);
  EXPECT_EQ(property.Value(), 1.0f);
  property.AddValue(0.5f);
  EXPECT_EQ(property.Value(), 1.5f);
  property.Reset();
  EXPECT_EQ(property.Value(), 2.0f);
}

TEST(Achievement, IsEarnedOnceWhenAllItsPropertiesAreActive) {
  AchievementProperty first(0, ePropertyRule::EQUAL, 1.0f, 1, 0.0f);
  AchievementProperty second(1, ePropertyRule::GREATER_THEN_OR_EQUAL, 2.0f, 8, 0.0f);
  Achievement achievement(0, {&first, &second});
  // The mask joins the tags of both properties: 1 | 8 = 9.
  EXPECT_EQ(achievement.TagMask(), 9);
  first.SetValue(1.0f);
  EXPECT_FALSE(achievement.Check());
  EXPECT_FALSE(achievement.Unlocked());
  second.SetValue(2.0f);
  EXPECT_TRUE(achievement.Check());
  EXPECT_TRUE(achievement.Unlocked());
  // Both rules still hold, but earning is reported once.
  EXPECT_FALSE(achievement.Check());
  // Losing a condition later does not take the achievement back.
  first.SetValue(0.0f);
  EXPECT_FALSE(achievement.Check());
  EXPECT_TRUE(achievement.Unlocked());
}

// With no property to fail, the condition counts as met, and the mask without tags is 0.
TEST(Achievement, WithoutPropertiesItCountsAsActive) {
  Achievement achievement(0, {});
  EXPECT_EQ(achievement.TagMask(), 0);
  EXPECT_TRUE(achievement.Check());
}

// The count goes 9, 11, 16 and is never exactly 10 at a check, so growing further cannot earn it.
TEST(Achievement, AnEqualRuleSteppedOverIsNeverEarnedByLaterGrowth) {
  AchievementProperty count(0, ePropertyRule::EQUAL, 10.0f, 1, 0.0f);
  Achievement achievement(0, {&count});
  count.SetValue(9.0f);
  EXPECT_FALSE(achievement.Check());
  count.AddValue(2.0f);
  EXPECT_FALSE(achievement.Check());
  count.AddValue(5.0f);
  EXPECT_FALSE(achievement.Check());
  EXPECT_FALSE(achievement.Unlocked());
}

}  // namespace
