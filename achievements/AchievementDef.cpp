/*
 * Looks the text up afresh at each call, keeping no copy, and cuts the header out of that same
 * text.
 */
#include "achievements/AchievementDef.h"

#include "engine/text/Localization.h"

std::string AchievementDef::GetText() const { return Engine::Localization::Text(id); }

std::string AchievementDef::GetHeader() const {
  std::string text = GetText();
  if (const auto lineFeed = text.find('\n'); lineFeed != std::string::npos) {
    text.resize(lineFeed);
  }
  return text;
}
