/*
 * Holds the settings in memory, reads them from a JSON file and writes them back when they change.
 * Each setter copies the current values, alters one member and passes the copy to Change, which
 * compares, stores, saves and then raises the event. Load has to run before anything can be saved,
 * as it sets the file path and the loaded flag.
 */
#include "progress/Settings.h"

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/resources/JsonMember.h"

namespace {

constexpr std::string_view WHERE = "the settings file";

// Applied both when parsing and in the setters: 1.5 becomes 1 and -0.2 becomes 0.
float Volume(float volume) { return std::clamp(volume, 0.0f, SettingsValues::FULL_VOLUME); }

}  // namespace

std::optional<SettingsValues> ParseSettings(std::string_view text) {
  // With exceptions turned off by the last argument, malformed text gives a discarded value, which
  // is not an object and so fails the next test.
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object()) {
    return std::nullopt;
  }
  SettingsValues values;
  if (const auto fullscreen = Engine::JsonMember<bool>(json, "fullscreen", WHERE)) {
    values.fullscreen = *fullscreen;
  }
  if (const auto language = Engine::JsonMember<std::string>(json, "language", WHERE)) {
    values.language = *language;
  }
  if (const auto reduced = Engine::JsonMember<bool>(json, "reducedMotion", WHERE)) {
    values.reducedMotion = *reduced;
  }
  if (const auto volume = Engine::JsonMember<float>(json, "soundVolume", WHERE)) {
    values.soundVolume = Volume(*volume);
  }
  if (const auto volume = Engine::JsonMember<float>(json, "musicVolume", WHERE)) {
    values.musicVolume = Volume(*volume);
  }
  return values;
}

std::string FormatSettings(const SettingsValues& values) {
  // Every element is a pair starting with a string, which makes the library build an object and
  // not an array. The keys must match those in ParseSettings.
  const nlohmann::json json = {
      {"fullscreen", values.fullscreen},   {"language", values.language},
      {"reducedMotion", values.reducedMotion}, {"soundVolume", values.soundVolume},
      {"musicVolume", values.musicVolume},
  };
  return json.dump(2) + "\n";
}

Settings& Settings::Instance() {
  static Settings settings;
  return settings;
}

void Settings::Reset() {
  // Listeners of the changed event stay attached and are not told.
  _values = {};
  _filePath.clear();
  _loaded = false;
  _blocked = false;
}

void Settings::Load() {
  _filePath = Engine::Files::Join(Engine::Files::DataDirectory(), FILE_NAME);
  _loaded = true;
  _blocked = false;
  // Set before the file is read, so every early return leaves the defaults and not the values of
  // an earlier Load. Loading does not raise the changed event.
  _values = {};
  std::vector<std::uint8_t> bytes;
  std::string error;
  switch (Engine::Files::Read(_filePath, bytes, MAX_FILE_BYTES, error)) {
    // The loaded flag is already set, so the first change can create the file.
    case Engine::Files::ReadOutcome::Missing: return;
    case Engine::Files::ReadOutcome::Read: break;
    case Engine::Files::ReadOutcome::Unreadable:
    case Engine::Files::ReadOutcome::NotARegularFile:
    case Engine::Files::ReadOutcome::TooLarge: SetAside(error); return;
  }
  const std::string text(bytes.begin(), bytes.end());
  if (const std::optional<SettingsValues> values = ParseSettings(text)) {
    _values = *values;
  } else {
    SetAside("it holds no JSON object");
  }
}

bool Settings::SetAside(const std::string& reason) {
  const std::string aside = _filePath + KEPT_ASIDE_SUFFIX;
  std::string error;
  if (Engine::Files::Rename(_filePath, aside, error)) {
    Engine::Log::Warning("The settings file " + _filePath + " cannot be used (" + reason + "); it is kept as " +
                         aside + " and the default settings are used.");
    return true;
  }
  // Makes Save decline until the next Load, which clears the flag and tries the file again.
  _blocked = true;
  Engine::Log::Warning("The settings file " + _filePath + " cannot be used (" + reason +
                       ") nor set aside (" + error + "); the default settings are used and not saved.");
  return false;
}

bool Settings::Save() {
  if (!_loaded || _blocked) {
    return false;
  }
  const std::string text = FormatSettings(_values);
  std::string error;
  const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
  if (!Engine::Files::WriteAtomically(_filePath, std::span(data, text.size()), error)) {
    Engine::Log::Error("The settings could not be saved: " + error);
    return false;
  }
  return true;
}

void Settings::Change(SettingsValues values) {
  // Setting the value already held neither writes the file nor calls the listeners.
  if (values == _values) {
    return;
  }
  _values = std::move(values);
  // The new values hold for this run even when saving fails, and the listeners are called in
  // either case.
  Save();
  _changed.Invoke();
}

void Settings::SetFullscreen(bool fullscreen) {
  SettingsValues values = _values;
  values.fullscreen = fullscreen;
  Change(std::move(values));
}

void Settings::SetLanguage(std::string language) {
  SettingsValues values = _values;
  values.language = std::move(language);
  Change(std::move(values));
}

void Settings::SetReducedMotion(bool reduced) {
  SettingsValues values = _values;
  values.reducedMotion = reduced;
  Change(std::move(values));
}

void Settings::SetSoundVolume(float volume) {
  SettingsValues values = _values;
  // Clamped before Change compares, so asking for 1.2 at full volume counts as no change.
  values.soundVolume = Volume(volume);
  Change(std::move(values));
}

void Settings::SetMusicVolume(float volume) {
  SettingsValues values = _values;
  values.musicVolume = Volume(volume);
  Change(std::move(values));
}
