/*
 * Asks each service class for its template name and stops at the first one not registered, so the
 * music player is reported before the achievement manager.
 */
#include "app/ServiceTemplates.h"

#include <string_view>

#include "achievements/AchievementManager.h"
#include "engine/core/Runtime.h"
#include "lib/Singleton.h"
#include "progress/MusicPlayer.h"

std::string MissingServiceTemplate() {
  for (const std::string_view name : {Lib::Singleton::PrefabNameOf<MusicPlayer>(),
                                      Lib::Singleton::PrefabNameOf<AchievementManager>()}) {
    if (!Engine::Templates::Exists(name)) {
      return "prefabs/" + std::string(name) + ".json";
    }
  }
  return {};
}
