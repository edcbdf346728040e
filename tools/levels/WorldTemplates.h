// The world templates a level's decorations name: "World<w> Item <k>" in a content folder's
// prefabs/. The check command compares every decoration triple against them.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/LevelRecord.h"

class WorldTemplates {
 public:
  static constexpr int LEVELS_PER_WORLD = 21;

  // The templates of contentDir, or, when it is empty, of the content folder that holds the
  // level file (the folder above its own, as in content/levels/levels.json); nothing when
  // that folder has no prefabs/.
  static std::optional<WorldTemplates> Find(const std::string& contentDir, const std::string& levelFile);

  // One line per decoration whose template the level's world lacks.
  std::vector<std::string> Faults(const LevelRecord& level, int levelIndex) const;

 private:
  std::set<std::string> _names;
};
