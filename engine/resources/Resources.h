// Game content by name, read from the one content folder the build makes. A name is the
// path inside that folder ("levels/levels.json"; see ResourceName.h for what is refused).
// Look-ups that fail log an error naming the resource and the folder, and return nothing;
// the game decides what to do without it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Resources {

// The folder in use. Until one is set, it is found on first use (see FindContentDirectory).
const std::filesystem::path& ContentDirectory();
// Uses dir from now on (the --content option, tests); false with an error logged when it
// is not a folder, in which case the folder in use does not change.
bool SetContentDirectory(const std::filesystem::path& dir);

// Chooses the folder at start-up: dir when it is not empty (the --content option),
// otherwise the one FindContentDirectory finds; false with an error logged when neither is.
bool ChooseContentDirectory(const std::filesystem::path& dir);

struct ContentSearch {
  std::optional<std::filesystem::path> found;
  std::vector<std::filesystem::path> tried;  // in the order looked at
};
// Looks for "content" beside the executable, then in the install location
// (<prefix>/share/pairadise/content for an executable in <prefix>/bin), and last in the
// content folder of the build tree the engine was built in (the game is built in app/).
ContentSearch FindContentDirectory();

// True when the name is acceptable and a file of that name exists; logs nothing.
bool Exists(std::string_view name);

// The file's path, or nothing with an error logged.
std::optional<std::filesystem::path> Locate(std::string_view name);
// The first of name + extension that exists, for resources named without their extension
// ("sound/pair" with {".ogg", ".wav"}); nothing with an error logged when none does.
std::optional<std::filesystem::path> LocateWithExtension(std::string_view name,
                                                        const std::vector<std::string>& extensions);

std::optional<std::string> Text(std::string_view name);
std::optional<std::vector<std::uint8_t>> Bytes(std::string_view name);

// Names of the files directly in a folder whose names end in extension, sorted, e.g.
// List("prefabs", ".json") -> {"prefabs/Fruit0.json", ...}. Empty when the folder is missing.
std::vector<std::string> List(std::string_view folder, std::string_view extension);

}  // namespace Engine::Resources
