// Where the level the game screen plays comes from: one of the shipped levels, the puzzle of
// a day, a number of the endless road, or a level code passed on by a player. The generated
// ones are made afresh from the day or the number, the same on every device; a code's level is
// read and proven afresh from the code.
#pragma once

#include <optional>
#include <string>

#include "core/LevelRecord.h"
#include "core/generator/CalendarDay.h"

struct LevelSource {
  enum class eKind { SHIPPED, DAILY, ENDLESS, CODE };

  eKind kind = eKind::SHIPPED;
  // The shipped level's index, the day's count since 1970-01-01, or the endless number.
  int number = 0;
  std::string code;  // the level code, for a code's level

  static LevelSource Shipped(int index) { return {eKind::SHIPPED, index, {}}; }
  static LevelSource Daily(const CalendarDay& day) { return {eKind::DAILY, day.DaysSinceEpoch(), {}}; }
  static LevelSource Endless(int number) { return {eKind::ENDLESS, number, {}}; }
  static LevelSource Code(std::string code) { return {eKind::CODE, 0, std::move(code)}; }

  bool Generated() const { return kind != eKind::SHIPPED; }
  CalendarDay Day() const { return CalendarDay::FromDaysSinceEpoch(number); }
  // A number no other level shares (for what is remembered per level across a reload): the
  // shipped levels keep their index, the days count down below zero and the endless road
  // counts on after the shipped levels; a code's level, by its code, lies below them all.
  int Key() const;

  bool operator==(const LevelSource&) const = default;
};

struct PlayableLevel {
  LevelRecord record;
  int world = 0;
};

// The source's level: a shipped one from the level data, a generated one made now. Nothing,
// with an error logged, when there is no such level.
std::optional<PlayableLevel> MakePlayableLevel(const LevelSource& source);
