// The definitions of every achievement, entry i for achievement id i, as the template
// "Achievement Defs" holds them; the pop-up and the trophy list show them.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <vector>

#include "achievements/AchievementDef.h"
#include "engine/core/Component.h"

class AchievementDefs : public Engine::Component {
 public:
  static constexpr const char* PREFAB = "Achievement Defs";

  const std::vector<AchievementDef>& Achievements() const { return _achievementDefs; }
  void SetAchievements(std::vector<AchievementDef> defs) { _achievementDefs = std::move(defs); }
  // Entry index; an index out of range is logged and gives an empty definition.
  const AchievementDef& GetDef(int index) const;

  // Members: "achievements", a list of {"id", "image"} in achievement id order.
  void Configure(const nlohmann::json& json);

 private:
  std::vector<AchievementDef> _achievementDefs;
};
