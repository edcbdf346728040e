// What the player sees of one achievement: the key of its text and its picture. The text
// is a title line, a line feed and a description.
#pragma once

#include <string>

struct AchievementDef {
  std::string id;     // the text's key
  std::string image;  // the picture's sprite name

  // The text in the current language.
  std::string GetText() const;
  // The title line: the text up to its first line feed (all of it when it has none).
  std::string GetHeader() const;
};
