#include "progress/Settings.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/Files.h"
#include "engine/resources/JsonMember.h"

namespace {

constexpr std::string_view WHERE = "the settings file";

float Volume(double volume) {
  return static_cast<float>(std::clamp(volume, 0.0, static_cast<double>(SettingsValues::FULL_VOLUME)));
}

// Any number is a volume, however far out of range: it is clamped, never dropped (a float
// member would refuse -1e308 and fall back to full volume).
std::optional<float> VolumeMember(const nlohmann::json& json, std::string_view name) {
  const auto found = json.find(name);
  if (found != json.end() && found->is_number()) {
    return Volume(found->get<double>());
  }
  return Engine::JsonMember<float>(json, name, WHERE);
}

}  // namespace

// The JSON reader refuses a whole document over one number beyond the double range (1e400),
// which would cost every other setting in the file. Such a number is written as the largest
// double of its sign before the text is read, so only its own member is clamped. Outside a
// string, a '-' or a digit can only begin a number.
std::string CapOverflowingNumbers(std::string_view text) {
  std::string capped;
  capped.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '"') {
      const std::size_t start = i++;
      while (i < text.size() && text[i] != '"') {
        i += text[i] == '\\' ? 2 : 1;
      }
      i = std::min(i + 1, text.size());
      capped.append(text.substr(start, i - start));
      continue;
    }
    if (c != '-' && std::isdigit(static_cast<unsigned char>(c)) == 0) {
      capped += c;
      ++i;
      continue;
    }
    const std::size_t start = i++;
    while (i < text.size() && (std::isdigit(static_cast<unsigned char>(text[i])) != 0 || text[i] == '.' ||
                               text[i] == 'e' || text[i] == 'E' || text[i] == '+' || text[i] == '-')) {
      ++i;
    }
    const std::string number(text.substr(start, i - start));
    if (std::isinf(std::strtod(number.c_str(), nullptr))) {
      capped += nlohmann::json(std::copysign(std::numeric_limits<double>::max(), c == '-' ? -1.0 : 1.0)).dump();
    } else {
      capped += number;
    }
  }
  return capped;
}

std::optional<SettingsValues> ParseSettings(std::string_view text) {
  const nlohmann::json json = nlohmann::json::parse(CapOverflowingNumbers(text), nullptr, false);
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
  if (const auto volume = VolumeMember(json, "soundVolume")) {
    values.soundVolume = *volume;
  }
  if (const auto volume = VolumeMember(json, "musicVolume")) {
    values.musicVolume = *volume;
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
  const std::string folder = Engine::Files::DataDirectory();
  _loaded = true;
  _values = {};
  // With no folder for the player's files the run keeps its choices in memory; the save
  // tells the player once that nothing is kept.
  _blocked = folder.empty();
  _filePath = _blocked ? std::string() : Engine::Files::Join(folder, FILE_NAME);
  if (_blocked) {
    return;
  }
  std::vector<std::uint8_t> bytes;
  std::string error;
  switch (Engine::Files::Read(_filePath, bytes, MAX_FILE_BYTES, error)) {
    case Engine::Files::ReadOutcome::Missing: return;
    case Engine::Files::ReadOutcome::Read: break;
    case Engine::Files::ReadOutcome::Unreadable: KeepUnreadable(error); return;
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

// No permission or a failing disk says nothing about the file's content: the player's
// choices may all be in it, so it stays where it is and is never written over this run.
void Settings::KeepUnreadable(const std::string& reason) {
  _blocked = true;
  Engine::Log::Warning("The settings file " + _filePath + " cannot be read (" + reason +
                       "); it is left as it is, and the default settings are used and not saved.");
}

bool Settings::SetAside(const std::string& reason) {
  const std::string aside = Engine::Files::FreeAsideName(_filePath, KEPT_ASIDE_SUFFIX);
  std::string error;
  if (Engine::Files::Rename(_filePath, aside, error)) {
    Engine::Log::Warning("The settings file " + _filePath + " cannot be used (" + reason + "); it is kept as " +
                         aside + " and the default settings are used.");
    return true;
  }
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
  values.soundVolume = Volume(static_cast<double>(volume));
  Change(std::move(values));
}

void Settings::SetMusicVolume(float volume) {
  SettingsValues values = _values;
  values.musicVolume = Volume(static_cast<double>(volume));
  Change(std::move(values));
}
