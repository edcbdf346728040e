#include "app/ScreenshotFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

std::string ScreenshotFileProblem(const std::filesystem::path& path) {
  std::error_code ignored;
  const bool existed = std::filesystem::exists(path, ignored);
  // Opening to append writes nothing: an earlier screenshot stays as it is until replaced.
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) {
    return errno != 0 ? std::strerror(errno) : "it cannot be opened for writing";
  }
  std::fclose(file);
  if (!existed) {
    std::filesystem::remove(path, ignored);
  }
  return {};
}
