#include "progress/SaveNotices.h"

#include "engine/core/Event.h"
#include "engine/text/Localization.h"
#include "progress/Notice.h"
#include "progress/SaveGame.h"

namespace SaveNotices {
namespace {

const int installKey = 0;

}  // namespace

std::optional<std::string_view> NoticeKey(SaveTrouble before, SaveTrouble now) {
  switch (now) {
    case SaveTrouble::None:
      if (before == SaveTrouble::NoFolder) {
        return std::nullopt;
      }
      return "notice.saved_again";
    case SaveTrouble::DiskFull: return "notice.save_failed_disk_full";
    case SaveTrouble::ReadOnly: return "notice.save_failed_read_only";
    case SaveTrouble::WriteFailed: return "notice.save_failed";
    case SaveTrouble::NoFolder: return "notice.no_save_folder";
  }
  return std::nullopt;
}

void Install() {
  auto& changed = SaveGame::TroubleChanged();
  changed.Remove(Engine::HandlerKey(&installKey));
  changed.Add(Engine::HandlerKey(&installKey), [](SaveTrouble before, SaveTrouble now) {
    if (const auto key = NoticeKey(before, now)) {
      Notice::Instance().Show(Engine::Localization::Text(*key));
    }
  });
}

}  // namespace SaveNotices
