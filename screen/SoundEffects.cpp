/*
 * Builds a table of audio clips from a text list and looks them up by position, so a line's place
 * among the non-empty lines is the sound's id. A missing list gives an empty table, for which
 * every lookup returns null.
 */
#include "screen/SoundEffects.h"

#include <optional>
#include <sstream>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

SoundEffects SoundEffects::Load() {
  SoundEffects effects;
  const std::optional<std::string> names = Engine::Resources::Text(IDS_RESOURCE);
  if (!names) {
    Engine::Log::Error(std::string("The list of sound effects \"") + IDS_RESOURCE + "\" is missing; the game is silent.");
    return effects;
  }
  std::istringstream lines(*names);
  std::string name;
  while (std::getline(lines, name)) {
    // getline strips the newline but leaves the carriage return of a CRLF file, which would become
    // part of the clip's name.
    if (!name.empty() && name.back() == '\r') {
      name.pop_back();
    }
    if (!name.empty()) {
      // Pushed even when the clip is null, since skipping it would shift all later ids down by
      // one.
      effects._sfx.push_back(Engine::Audio::Clip("sound/" + name));
    }
  }
  if (effects._sfx.empty()) {
    Engine::Log::Warning(std::string("The list of sound effects \"") + IDS_RESOURCE +
                         "\" names no sounds; the game is silent.");
  }
  return effects;
}

std::shared_ptr<const Engine::AudioClip> SoundEffects::Clip(int id) const {
  if (id < 0 || id >= Count()) {
    return nullptr;
  }
  return _sfx[static_cast<std::size_t>(id)];
}
