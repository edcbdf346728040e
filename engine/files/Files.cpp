#include "engine/files/Files.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#endif

namespace Engine::Files {
namespace {

#if defined(__EMSCRIPTEN__)
// In the browser the player's folder is kept in IndexedDB by the page (web/storage.js), which
// mounts it here before the game starts.
constexpr const char* BROWSER_PLAYER_FOLDER = "/player/";

// The browser's copy is brought up to date after every change: a page can be closed at any
// moment without a word.
void PersistChanges() {
  EM_ASM({
    if (Module.persistPlayerFiles) {
      Module.persistPlayerFiles();
    }
  });
}
#else
// On a real disk the changes are flushed where they are made.
void PersistChanges() {}
#endif

std::string& DirectoryOverride() {
  static std::string directory;
  return directory;
}

BeforeRenameHook& Hook() {
  static BeforeRenameHook hook;
  return hook;
}

std::string Reason(const std::string& what, const std::string& path) {
  return what + " \"" + path + "\": " + std::strerror(errno);
}

bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t result = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (result < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    written += static_cast<std::size_t>(result);
  }
  return true;
}

// Makes a finished rename survive a power cut: the folder's entry is flushed too.
void SyncDirectoryOf(const std::string& path) {
  const std::string directory = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Removes a file that a failed write left, keeping errno for the caller.
void RemoveAfterFailure(const std::string& path) {
  const int reason = errno;
  ::unlink(path.c_str());
  errno = reason;
}

struct FileCloser {
  int fd;
  ~FileCloser() { ::close(fd); }
};

// A temporary file left by a crash (or anything else under its name but a folder, which
// may hold someone's files) is removed; unlinking a link never touches what it points to.
bool RemoveStaleTemporary(const std::string& temporary, std::string& error) {
  struct stat info {};
  if (::lstat(temporary.c_str(), &info) != 0) {
    return true;
  }
  if (S_ISDIR(info.st_mode)) {
    error = "cannot create \"" + temporary + "\": a folder is in the way";
    errno = EISDIR;
    return false;
  }
  if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) {
    error = Reason("cannot remove the stale", temporary);
    return false;
  }
  return true;
}

#if defined(__unix__) && !defined(__APPLE__) && !defined(__EMSCRIPTEN__)
// Makes each missing folder of path for the player alone (0700), as the XDG rules ask of a
// program's data folder, and as SDL made this one before.
bool MakePrivateFolders(const std::string& path, std::string& error) {
  for (std::size_t end = path.find('/', 1); ; end = path.find('/', end + 1)) {
    const std::string part = path.substr(0, end);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
      error = Reason("cannot create the folder", part);
      return false;
    }
    if (end == std::string::npos) {
      break;
    }
  }
  std::error_code code;
  if (!std::filesystem::is_directory(path, code)) {
    error = "cannot create the folder \"" + path + "\": a file is in the way";
    errno = ENOTDIR;
    return false;
  }
  return true;
}
#endif

}  // namespace

std::optional<std::string> XdgDataHome(const char* xdgDataHome, const char* home) {
  const auto absolute = [](const char* path) { return path != nullptr && path[0] == '/'; };
  if (absolute(xdgDataHome)) {
    return std::string(xdgDataHome);
  }
  // The home folder is never made: one that is missing is no place for the player's files.
  std::error_code error;
  if (absolute(home) && std::filesystem::is_directory(home, error)) {
    return Join(home, ".local/share");
  }
  return std::nullopt;
}

DataFolder FindDataDirectory() {
  DataFolder found;
  std::string directory = DirectoryOverride();
  if (directory.empty()) {
#if defined(__EMSCRIPTEN__)
    directory = BROWSER_PLAYER_FOLDER;
#elif defined(__unix__) && !defined(__APPLE__)
    const std::optional<std::string> base = XdgDataHome(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
    if (!base) {
      found.problem = "neither XDG_DATA_HOME nor HOME names a folder";
      return found;
    }
    // The folder SDL_GetPrefPath("Pairadise", "Pairadise") made, where earlier saves are.
    directory = Join(*base, "Pairadise/Pairadise");
    if (!MakePrivateFolders(directory, found.problem)) {
      return found;
    }
#else
    char* preferred = SDL_GetPrefPath("Pairadise", "Pairadise");
    if (preferred == nullptr) {
      found.problem = std::string("there is no folder for the player's files: ") + SDL_GetError();
      return found;
    }
    directory = preferred;
    SDL_free(preferred);
#endif
  }
  if (directory.back() != '/') {
    directory += '/';
  }
  found.path = std::move(directory);
  return found;
}

std::string DataDirectory() { return FindDataDirectory().path; }

void SetDataDirectory(std::string directory) { DirectoryOverride() = std::move(directory); }

std::string Join(std::string_view directory, std::string_view name) {
  std::string path(directory);
  if (!path.empty() && path.back() != '/') {
    path += '/';
  }
  path += name;
  return path;
}

bool Exists(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0;
}

bool CreateDirectories(const std::string& path, std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(path, code);
  if (code || !std::filesystem::is_directory(path, code)) {
    error = "cannot create the folder \"" + path + "\": " + (code ? code.message() : "a file is in the way");
    errno = code ? code.value() : ENOTDIR;
    return false;
  }
  return true;
}

ReadOutcome Read(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t maxBytes,
                 std::string& error) {
  bytes.clear();
  // Without O_NONBLOCK, opening a pipe waits for a writer that never comes.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    const bool missing = errno == ENOENT || errno == ENOTDIR;
    error = Reason("cannot open", path);
    return missing ? ReadOutcome::Missing : ReadOutcome::Unreadable;
  }
  const FileCloser closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    error = Reason("cannot read", path);
    return ReadOutcome::Unreadable;
  }
  if (!S_ISREG(info.st_mode)) {
    error = "\"" + path + "\" is not a regular file";
    return ReadOutcome::NotARegularFile;
  }
  std::uint8_t buffer[16384];
  for (;;) {
    const ssize_t result = ::read(fd, buffer, sizeof buffer);
    if (result < 0 && errno == EINTR) {
      continue;
    }
    if (result < 0) {
      error = Reason("cannot read", path);
      bytes.clear();
      return ReadOutcome::Unreadable;
    }
    if (result == 0) {
      return ReadOutcome::Read;
    }
    if (bytes.size() + static_cast<std::size_t>(result) > maxBytes) {
      error = "\"" + path + "\" is larger than " + std::to_string(maxBytes) + " bytes";
      bytes.clear();
      return ReadOutcome::TooLarge;
    }
    bytes.insert(bytes.end(), buffer, buffer + result);
  }
}

bool Write(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("cannot create", path);
    return false;
  }
  bool written = WriteAll(fd, bytes);
  if (!written) {
    error = Reason("cannot write", path);
  }
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  // A regular file's last blocks may only fail once they are flushed (a full disk).
  if (written && regular && ::fsync(fd) != 0) {
    error = Reason("cannot write", path);
    written = false;
  }
  if (::close(fd) != 0 && written) {
    error = Reason("cannot write", path);
    written = false;
  }
  if (!written && regular) {
    RemoveAfterFailure(path);
  }
  if (written) {
    PersistChanges();
  }
  return written;
}

bool Delete(const std::string& path, std::string& error) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    error = Reason("cannot delete", path);
    return false;
  }
  PersistChanges();
  return true;
}

std::string FreeAsideName(const std::string& path, std::string_view suffix) {
  std::string name = path + std::string(suffix);
  for (int copy = 2; Exists(name); ++copy) {
    name = path + "." + std::to_string(copy) + std::string(suffix);
  }
  return name;
}

bool Rename(const std::string& from, const std::string& to, std::string& error) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    error = Reason("cannot rename \"" + from + "\" to", to);
    return false;
  }
  SyncDirectoryOf(to);
  PersistChanges();
  return true;
}

bool WriteAtomically(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  const std::string temporary = path + ".tmp";
  if (!RemoveStaleTemporary(temporary, error)) {
    return false;
  }
  // O_EXCL also refuses a link planted under the temporary name, dangling or not.
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = Reason("cannot create", temporary);
    return false;
  }
  const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  if (!written) {
    error = Reason("cannot write", temporary);
    const int reason = errno;
    ::close(fd);
    errno = reason;
    RemoveAfterFailure(temporary);
    return false;
  }
  if (::close(fd) != 0) {
    error = Reason("cannot write", temporary);
    RemoveAfterFailure(temporary);
    return false;
  }
  errno = ECANCELED;
  if (Hook() && !Hook()(temporary)) {
    error = "the write of \"" + path + "\" was stopped before its rename";
    return false;
  }
  if (!Rename(temporary, path, error)) {
    RemoveAfterFailure(temporary);
    return false;
  }
  return true;
}

void SetBeforeRenameHook(BeforeRenameHook hook) { Hook() = std::move(hook); }

}  // namespace Engine::Files
