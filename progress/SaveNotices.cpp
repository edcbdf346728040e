/*
 * Turns a change of save trouble into at most one notice: the handler Install hooks to the save
 * service's event shows the text NoticeKey picks.
 */
#include "progress/SaveNotices.h"

#include "engine/core/Event.h"
#include "engine/text/Localization.h"
#include "progress/Notice.h"
#include "progress/SaveGame.h"

namespace SaveNotices {
namespace {

// Only its address counts: it identifies the handler Install adds.
const int installKey = 0;

}  // namespace

std::optional<std::string_view> NoticeKey(eSaveTrouble before, eSaveTrouble now) {
  switch (now) {
    case eSaveTrouble::NONE:
      // NO_FOLDER to NONE shows nothing, while DISK_FULL to NONE gives "notice.saved_again".
      if (before == eSaveTrouble::NO_FOLDER) {
        return std::nullopt;
      }
      return "notice.saved_again";
    case eSaveTrouble::DISK_FULL: return "notice.save_failed_disk_full";
    case eSaveTrouble::READ_ONLY: return "notice.save_failed_read_only";
    case eSaveTrouble::WRITE_FAILED: return "notice.save_failed";
    case eSaveTrouble::NO_FOLDER: return "notice.no_save_folder";
  }
  return std::nullopt;
}

void Install() {
  auto& changed = SaveGame::TroubleChanged();
  // Removing first keeps a second Install from doubling each notice.
  changed.Remove(Engine::HandlerKey(&installKey));
  changed.Add(Engine::HandlerKey(&installKey), [](eSaveTrouble before, eSaveTrouble now) {
    if (const auto key = NoticeKey(before, now)) {
      Notice::Instance().Show(Engine::Localization::Text(*key));
    }
  });
}

}  // namespace SaveNotices
