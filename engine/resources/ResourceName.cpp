/*
 * Tests a name against each refused form in turn and returns the first reason that applies,
 * working on the text alone without touching the disk.
 */
#include "engine/resources/ResourceName.h"

namespace Engine::Resources {

std::string NameProblem(std::string_view name) {
  if (name.empty()) {
    return "the name is empty";
  }
  if (name.front() == '/') {
    return "absolute names are not allowed";
  }
  if (name.find('\\') != std::string_view::npos) {
    return "names use '/' between folders, not '\\'";
  }
  if (name.find(':') != std::string_view::npos) {
    return "names cannot contain ':'";
  }
  if (name.find('\0') != std::string_view::npos) {
    return "names cannot contain a NUL character";
  }
  std::size_t start = 0;
  // The <= lets the part after a trailing slash be seen: for "a/" start reaches 2, the size, and
  // the empty part is refused.
  while (start <= name.size()) {
    const std::size_t end = std::min(name.find('/', start), name.size());
    const std::string_view part = name.substr(start, end - start);
    if (part == "..") {
      return "\"..\" is not allowed";
    }
    if (part.empty()) {
      return "the name has an empty folder part";
    }
    start = end + 1;
  }
  return {};
}

}  // namespace Engine::Resources
