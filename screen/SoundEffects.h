// The game screen's sound effects, one clip per sound id. The content lists the clips'
// names in id order (sound/ids.txt), so the ids and the files cannot drift apart.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"

class SoundEffects {
 public:
  static constexpr const char* IDS_RESOURCE = "sound/ids.txt";

  // Every clip the list names, in order; a missing list or clip is logged as an error and
  // that id plays nothing, a list that names none as a warning.
  static SoundEffects Load();

  // The clip of a sound id; null for an id the list does not name or a clip that is missing.
  std::shared_ptr<const Engine::AudioClip> Clip(int id) const;
  int Count() const { return static_cast<int>(_sfx.size()); }

 private:
  std::vector<std::shared_ptr<const Engine::AudioClip>> _sfx;
};
