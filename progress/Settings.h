// The player's choices that are not progress: fullscreen, the language, reduced motion and the
// sound and music volumes. They live in "settings.json" beside the save, so the save file keeps
// the format other programs read (the sound and music on/off stay there). The file is
// replaced atomically, as the save is. A file that is damaged (not JSON, not an object, not a
// regular file, too large) is set aside under the first free ".bad" name, never deleted, and
// the defaults are used, with one warning; a member of the wrong type is reported and takes
// its default. A file that cannot be read (no permission, a read error) may be whole: it is
// left in place and the defaults of the run are not written over it.
// Nothing is written before the first Load, so code that reads a setting before start-up (or
// in a test) never touches the player's folder.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

struct SettingsValues {
  static constexpr float FULL_VOLUME = 1.0f;

  bool fullscreen = false;
  // A language code with a table ("en", "de", ...); empty asks the device.
  std::string language;
  // The scenery stands still and screen-wide pops become fades.
  bool reducedMotion = false;
  float soundVolume = FULL_VOLUME;  // 0..1
  float musicVolume = FULL_VOLUME;  // 0..1

  bool operator==(const SettingsValues&) const = default;
};

// The values held by a settings file's text: members that are missing keep their default,
// members of the wrong type keep it too, with an error naming them; any number given for a
// volume is clamped to 0..1, even one beyond the range of a double. Nothing when the text is
// not a JSON object.
std::optional<SettingsValues> ParseSettings(std::string_view text);
// The text with every number beyond the range of a double (1e400) written as the largest
// double of its sign: what ParseSettings reads, so that one such number costs only its member.
std::string CapOverflowingNumbers(std::string_view text);
std::string FormatSettings(const SettingsValues& values);

class Settings {
 public:
  static constexpr const char* FILE_NAME = "settings.json";
  static constexpr const char* KEPT_ASIDE_SUFFIX = ".bad";
  // Far beyond any settings file; a bigger one is foreign and is not read into memory.
  static constexpr std::size_t MAX_FILE_BYTES = 64 * 1024;

  // The one instance of the run.
  static Settings& Instance();

  // Reads the file in the data directory; a missing file gives the defaults without a
  // word and is written only when a setting changes. Without a data directory nothing is
  // read or written.
  void Load();
  // Writes the values; false with one error logged when that failed, and false without a
  // word before the first Load or while a damaged file could not be set aside.
  bool Save();

  const SettingsValues& Values() const { return _values; }
  const std::string& FilePath() const { return _filePath; }
  bool ReducedMotion() const { return _values.reducedMotion; }

  // Each setter saves when the value changes and then raises Changed.
  void SetFullscreen(bool fullscreen);
  void SetLanguage(std::string language);
  void SetReducedMotion(bool reduced);
  void SetSoundVolume(float volume);
  void SetMusicVolume(float volume);

  Engine::Event<>& Changed() { return _changed; }

  // Back to the defaults, not loaded, nothing to write (tests).
  void Reset();

 private:
  void Change(SettingsValues values);
  void KeepUnreadable(const std::string& reason);
  // Moves a damaged file out of the way; false when it could not be moved.
  bool SetAside(const std::string& reason);

  SettingsValues _values;
  std::string _filePath;
  bool _loaded = false;
  // A damaged file is still in the way, or an unreadable one is kept, so writing would
  // destroy it.
  bool _blocked = false;
  Engine::Event<> _changed;
};
