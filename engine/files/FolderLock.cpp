#include "engine/files/FolderLock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/files/Files.h"

#if !defined(__EMSCRIPTEN__)
#include <sys/file.h>
#endif

namespace Engine::Files {

#if defined(__EMSCRIPTEN__)
FolderLock::FolderLock(const std::string&) : state_(State::Held) {}
#else
FolderLock::FolderLock(const std::string& folder) {
  if (!CreateDirectories(folder, problem_)) {
    return;
  }
  const std::string path = Join(folder, FILE_NAME);
  fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  // A lock on a file opened for reading only holds as well: a copy that finds the folder
  // read-only still keeps others out if an earlier run left the file.
  if (fd_ < 0 && (errno == EROFS || errno == EACCES)) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd_ < 0) {
    problem_ = "cannot open the lock file \"" + path + "\": " + std::strerror(errno);
    return;
  }
  int result = 0;
  do {
    result = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (result != 0 && errno == EINTR);
  if (result == 0) {
    state_ = State::Held;
    return;
  }
  const bool busy = errno == EWOULDBLOCK;
  problem_ = busy ? "\"" + path + "\" is locked by another process"
                  : "cannot lock \"" + path + "\": " + std::strerror(errno);
  state_ = busy ? State::Busy : State::Unavailable;
  ::close(fd_);
  fd_ = -1;
}
#endif

FolderLock::~FolderLock() {
  if (fd_ >= 0) {
    ::close(fd_);
  }
}

}  // namespace Engine::Files
