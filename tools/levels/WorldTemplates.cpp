/*
 * Gathers the file stems of the prefabs folder into a set once, then looks up each decoration's
 * template name in it. Find returns nothing when the folder is absent or cannot be listed, while a
 * folder without templates gives an empty set, against which every complete triple is a fault.
 */
#include "tools/levels/WorldTemplates.h"

#include <filesystem>
#include <system_error>

namespace {

void AddFaults(const std::vector<int>& triples, const char* member, int world, const std::set<std::string>& names,
               std::vector<std::string>& faults) {
  // The third number of a triple picks the template; an incomplete triple at the end is skipped.
  for (std::size_t i = 0; i + 2 < triples.size(); i += 3) {
    const std::string name = "World" + std::to_string(world) + " Item " + std::to_string(triples[i + 2]);
    if (!names.contains(name)) {
      faults.push_back(std::string("\"") + member + "\" decoration " + std::to_string(i / 3) + " names template " +
                       std::to_string(triples[i + 2]) + ", but world " + std::to_string(world) + " has no \"" +
                       name + "\"");
    }
  }
}

}  // namespace

std::optional<WorldTemplates> WorldTemplates::Find(const std::string& contentDir, const std::string& levelFile) {
  namespace fs = std::filesystem;
  // Made absolute first, since a bare "levels.json" has no parent folders to climb.
  const fs::path content =
      contentDir.empty() ? fs::absolute(fs::path(levelFile)).parent_path().parent_path() : fs::path(contentDir);
  std::error_code error;
  const fs::path prefabs = content / "prefabs";
  if (!fs::is_directory(prefabs, error)) {
    return std::nullopt;
  }
  WorldTemplates templates;
  for (fs::directory_iterator it(prefabs, error), end; !error && it != end; it.increment(error)) {
    if (it->path().extension() == ".json") {
      templates._names.insert(it->path().stem().string());
    }
  }
  // A partly read folder would report templates as lacking that do exist.
  if (error) {
    return std::nullopt;
  }
  return templates;
}

std::vector<std::string> WorldTemplates::Faults(const LevelRecord& level, int levelIndex) const {
  std::vector<std::string> faults;
  // Integer division: level index 43 is in world 2.
  const int world = levelIndex / LEVELS_PER_WORLD;
  AddFaults(level.bottomitems, "bottomitems", world, _names, faults);
  AddFaults(level.freeitems, "freeitems", world, _names, faults);
  return faults;
}
