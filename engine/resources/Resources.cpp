/*
 * Resolves content names to files under one folder and reads them. ChosenDirectory holds that
 * folder for the whole process: SetContentDirectory stores it, or ContentDirectory searches for it
 * on first use. Text and Bytes go through ReadFile, which goes through Locate and CheckedPath, so
 * a name is checked before it becomes a path. Failures are logged at the step that finds them, and
 * the callers above just pass the empty result on.
 */
#include "engine/resources/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/resources/ResourceName.h"

namespace Engine::Resources {
namespace {

namespace fs = std::filesystem;

// Empty until a folder is chosen. As a function's static it is built on first call, so it can be
// used during start-up in any order.
std::optional<fs::path>& ChosenDirectory() {
  static std::optional<fs::path> directory;
  return directory;
}

fs::path ExecutableDirectory() {
  char* base = SDL_GetBasePath();
  // SDL returns null where it cannot tell the folder; the working directory then stands in.
  // Otherwise the string belongs to the caller and is freed once copied.
  if (base == nullptr) {
    std::error_code error;
    return fs::current_path(error);
  }
  std::string directory(base);
  SDL_free(base);
  // SDL ends the folder with a separator; without it, parent_path() is the folder above.
  while (directory.size() > 1 && directory.back() == '/') {
    directory.pop_back();
  }
  return fs::path(directory);
}

// The error_code overload makes a missing or unreachable path answer false instead of throwing.
bool IsDirectory(const fs::path& path) {
  std::error_code error;
  return fs::is_directory(path, error);
}

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// The check has to precede the join: operator/ drops the left side when the right one is absolute,
// which would leave the content folder.
std::optional<fs::path> CheckedPath(std::string_view name) {
  if (const std::string problem = NameProblem(name); !problem.empty()) {
    Log::Error("Resource name \"" + std::string(name) + "\" refused: " + problem + ".");
    return std::nullopt;
  }
  return ContentDirectory() / fs::path(std::string(name));
}

void LogMissing(std::string_view name) {
  Log::Error("Resource \"" + std::string(name) + "\" was not found in the content folder " +
             ContentDirectory().string() + ".");
}

std::optional<std::string> ReadFile(std::string_view name) {
  const auto path = Locate(name);
  if (!path) {
    return std::nullopt;
  }
  // Opening at the end makes tellg() the file's size, and binary mode keeps the bytes as they are
  // on disk.
  std::ifstream in(*path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  std::string data(size > 0 ? static_cast<std::size_t>(size) : 0, '\0');
  // An empty file skips the read and comes back as an empty string, which is a success and not
  // nothing.
  if (size > 0) {
    in.seekg(0);
    in.read(data.data(), size);
  }
  // A read that falls short sets the stream's fail bit, so a file cut short meanwhile is reported
  // and not returned padded with NULs.
  if (!in || size < 0) {
    Log::Error("Resource \"" + std::string(name) + "\" could not be read from " + path->string() + ".");
    return std::nullopt;
  }
  return data;
}

}  // namespace

ContentSearch FindContentDirectory() {
  const fs::path executable = ExecutableDirectory();
  ContentSearch search;
  // Beside the executable; the install location; and the content folder of the build tree
  // this was built in, for the game, tools and tests run from there.
  search.tried = {executable / "content", executable.parent_path() / "share" / "pairadise" / "content"};
#ifdef PAIRADISE_BUILD_CONTENT_DIR
  search.tried.emplace_back(PAIRADISE_BUILD_CONTENT_DIR);
#endif
  // The first folder that exists wins. The whole list is filled beforehand, so tried also names
  // the places after the one found.
  for (const fs::path& candidate : search.tried) {
    if (IsDirectory(candidate)) {
      search.found = candidate.lexically_normal();
      break;
    }
  }
  return search;
}

const fs::path& ContentDirectory() {
  std::optional<fs::path>& chosen = ChosenDirectory();
  if (!chosen) {
    const ContentSearch search = FindContentDirectory();
    if (search.found) {
      chosen = *search.found;
    } else {
      std::string places;
      for (const fs::path& place : search.tried) {
        places += (places.empty() ? "" : ", ") + place.string();
      }
      Log::Error("The game's content folder was not found (looked in " + places +
                 "). Build the game or pass --content DIR.");
      // The first candidate is kept even though it does not exist, so the search and its error are
      // not repeated on every look-up; those then fail one by one as missing files.
      chosen = search.tried.front();
    }
  }
  return *chosen;
}

bool SetContentDirectory(const fs::path& dir) {
  if (!IsDirectory(dir)) {
    Log::Error("The content folder " + dir.string() + " does not exist or is not a folder.");
    return false;
  }
  // An absolute path keeps its meaning if the working directory changes later. If it cannot be
  // made absolute, dir is used as given.
  std::error_code error;
  const fs::path absolute = fs::absolute(dir, error);
  ChosenDirectory() = (error ? dir : absolute).lexically_normal();
  return true;
}

bool ChooseContentDirectory(const fs::path& dir) {
  if (!dir.empty()) {
    return SetContentDirectory(dir);
  }
  const ContentSearch search = FindContentDirectory();
  if (!search.found) {
    // Forgets any earlier choice; otherwise ContentDirectory would return that one without
    // searching or logging.
    ChosenDirectory().reset();
    ContentDirectory();  // reports where it looked
    return false;
  }
  return SetContentDirectory(*search.found);
}

bool Exists(std::string_view name) {
  // Calls NameProblem directly because CheckedPath would log a refused name.
  return NameProblem(name).empty() && IsFile(ContentDirectory() / fs::path(std::string(name)));
}

std::optional<fs::path> Locate(std::string_view name) {
  auto path = CheckedPath(name);
  if (!path) {
    return std::nullopt;
  }
  if (!IsFile(*path)) {
    LogMissing(name);
    return std::nullopt;
  }
  return path;
}

std::optional<fs::path> LocateWithExtension(std::string_view name, const std::vector<std::string>& extensions) {
  const auto base = CheckedPath(name);
  if (!base) {
    return std::nullopt;
  }
  for (const std::string& extension : extensions) {
    fs::path candidate = *base;
    // += appends plain text, where / would start a new folder: "sound/pair" becomes
    // "sound/pair.ogg". The order of extensions is their priority.
    candidate += extension;
    if (IsFile(candidate)) {
      return candidate;
    }
  }
  std::string tried;
  for (const std::string& extension : extensions) {
    tried += (tried.empty() ? "" : ", ") + extension;
  }
  Log::Error("Resource \"" + std::string(name) + "\" (" + tried + ") was not found in the content folder " +
             ContentDirectory().string() + ".");
  return std::nullopt;
}

std::optional<std::string> Text(std::string_view name) { return ReadFile(name); }

std::optional<std::vector<std::uint8_t>> Bytes(std::string_view name) {
  auto data = ReadFile(name);
  if (!data) {
    return std::nullopt;
  }
  // Each char converts to an unsigned byte, so a char of -1 becomes 255.
  return std::vector<std::uint8_t>(data->begin(), data->end());
}

std::vector<std::string> List(std::string_view folder, std::string_view extension) {
  std::vector<std::string> names;
  if (!NameProblem(folder).empty()) {
    Log::Error("Resource folder \"" + std::string(folder) + "\" refused: " + NameProblem(folder) + ".");
    return names;
  }
  std::error_code error;
  // A missing folder sets error in the constructor, so the loop never starts and the list stays
  // empty without a log entry.
  for (fs::directory_iterator it(ContentDirectory() / fs::path(std::string(folder)), error), end;
       !error && it != end; it.increment(error)) {
    const std::string file = it->path().filename().string();
    // The strict size test leaves out a file whose whole name is the extension, such as ".json".
    if (it->is_regular_file(error) && file.size() > extension.size() && file.ends_with(extension)) {
      names.push_back(std::string(folder) + "/" + file);
    }
  }
  // Directory iteration has no defined order; sorting gives the same list on every system.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace Engine::Resources
