// Keeps a second copy of the game off the player's folder for as long as one holds it: an
// advisory lock (flock) on a lock file in the folder. The kernel drops the lock when the
// holder ends in any way, a crash or a kill -9 included, so no lock is ever left stuck and
// the file itself never needs removing. In the browser one page owns its storage and there
// is no flock: the lock is always held there.
#pragma once

#include <string>

namespace Engine::Files {

class FolderLock {
 public:
  static constexpr const char* FILE_NAME = "pairadise.lock";

  enum class State {
    Held,
    // Another process holds it: the folder is in use.
    Busy,
    // The lock file cannot be made or opened (a read-only folder, one that cannot be made).
    Unavailable,
  };

  // Tries once, never waits; the folder is made if need be.
  explicit FolderLock(const std::string& folder);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  State GetState() const { return state_; }
  // Why the lock is not held; empty while it is.
  const std::string& Problem() const { return problem_; }

 private:
  int fd_ = -1;
  State state_ = State::Unavailable;
  std::string problem_;
};

}  // namespace Engine::Files
