// libFuzzer target for the settings file: any bytes in the player's settings.json must end
// in settings the game can use. A file that is a JSON object is accepted: every member of the
// right type is taken (volumes clamped to 0..1), every other keeps its default, and what is
// accepted writes and reads back to the same settings, in the same text. Any other file is
// refused: the defaults hold and the file is kept aside, byte for byte, never lost. Both go
// through the real file: Load, Save and a second Load in a folder of the fuzzer's own.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/files/Files.h"
#include "progress/Settings.h"
#include "tests/fuzz/FuzzJson.h"

namespace {

std::filesystem::path& Folder() {
  static std::filesystem::path folder;
  return folder;
}

std::filesystem::path FilePath(std::string_view suffix = {}) {
  return Folder() / (std::string(Settings::FILE_NAME) + std::string(suffix));
}

void Require(bool holds) {
  if (!holds) {
    std::abort();
  }
}

std::optional<std::string> ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  Require(out.good());
}

void RemoveFiles() {
  std::error_code error;
  for (const char* suffix : {"", Settings::KEPT_ASIDE_SUFFIX, ".tmp"}) {
    std::filesystem::remove(FilePath(suffix), error);
  }
}

bool InRange(float volume) { return std::isfinite(volume) && volume >= 0.0f && volume <= SettingsValues::FULL_VOLUME; }

// A bool or string member of the right type is taken as it is; any other keeps the default.
template <class T>
void RequireTaken(const nlohmann::json& json, const char* member, const T& read, const T& fallback) {
  const auto found = json.find(member);
  if (found != json.end() && (std::is_same_v<T, bool> ? found->is_boolean() : found->is_string())) {
    Require(read == found->get<T>());
  } else {
    Require(read == fallback);
  }
}

// A volume that is a number, however large, is taken, clamped; any other keeps the default.
void RequireVolume(const nlohmann::json& json, const char* member, float read) {
  Require(InRange(read));
  const auto found = json.find(member);
  if (found == json.end() || !found->is_number()) {
    Require(read == SettingsValues::FULL_VOLUME);
    return;
  }
  const double number = found->get<double>();
  const double expected = number < 0.0 ? 0.0 : number > 1.0 ? 1.0 : number;
  Require(std::fabs(static_cast<double>(read) - expected) <= 1e-7);
}

void CheckAccepted(std::string_view text, const SettingsValues& values) {
  const nlohmann::json json = nlohmann::json::parse(CapOverflowingNumbers(text), nullptr, false);
  Require(json.is_object());
  const SettingsValues defaults;
  RequireTaken(json, "fullscreen", values.fullscreen, defaults.fullscreen);
  RequireTaken(json, "reducedMotion", values.reducedMotion, defaults.reducedMotion);
  RequireTaken(json, "language", values.language, defaults.language);
  RequireVolume(json, "soundVolume", values.soundVolume);
  RequireVolume(json, "musicVolume", values.musicVolume);

  const std::string written = FormatSettings(values);
  const std::optional<SettingsValues> reread = ParseSettings(written);
  Require(reread && *reread == values && FormatSettings(*reread) == written);
}

// The file as the game meets it at start-up, then saved and met again by the next run.
void CheckFile(std::string_view text, const std::optional<SettingsValues>& accepted) {
  RemoveFiles();
  WriteText(FilePath(), text);
  Settings& settings = Settings::Instance();
  settings.Reset();
  settings.Load();
  if (accepted) {
    Require(settings.Values() == *accepted);
    Require(ReadText(FilePath()) == std::string(text));
    Require(!std::filesystem::exists(FilePath(Settings::KEPT_ASIDE_SUFFIX)));
  } else {
    Require(settings.Values() == SettingsValues{});
    Require(!std::filesystem::exists(FilePath()));
    Require(ReadText(FilePath(Settings::KEPT_ASIDE_SUFFIX)) == std::string(text));
  }
  const SettingsValues loaded = settings.Values();
  Require(settings.Save());
  Require(ReadText(FilePath()) == FormatSettings(loaded));
  settings.Reset();
  settings.Load();
  Require(settings.Values() == loaded);
  settings.Reset();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FuzzJson::SilenceLog();
  // Saving flushes to disk; a memory-backed folder keeps that cheap where there is one.
  const std::filesystem::path base =
      std::filesystem::is_directory("/dev/shm") ? std::filesystem::path("/dev/shm") : std::filesystem::temp_directory_path();
  std::string pattern = (base / "pairadise-settings-fuzz-XXXXXX").string();
  Require(::mkdtemp(pattern.data()) != nullptr);
  Folder() = pattern;
  Engine::Files::SetDataDirectory(Folder().string());
  std::atexit([] {
    std::error_code error;
    std::filesystem::remove_all(Folder(), error);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (size > Settings::MAX_FILE_BYTES) {
    return 0;  // refused unread, as too large; the reader never sees it
  }
  const std::optional<SettingsValues> accepted = ParseSettings(text);
  // A number beyond the range of a double costs only its own member, not the whole file.
  const std::string capped = CapOverflowingNumbers(text);
  const auto* cappedData = reinterpret_cast<const std::uint8_t*>(capped.data());
  Require(accepted.has_value() == FuzzJson::Parse(cappedData, capped.size()).value_or(nullptr).is_object());
  if (accepted) {
    CheckAccepted(text, *accepted);
  }
  CheckFile(text, accepted);
  return 0;
}
