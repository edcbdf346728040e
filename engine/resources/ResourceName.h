// Resource names are paths relative to the content folder, written with '/'. A name can
// never reach outside that folder: absolute names, drive letters, backslashes and ".."
// are refused, so a name read from a data file cannot point the game at any other file.
#pragma once

#include <string>
#include <string_view>

namespace Engine::Resources {

// Empty when the name is acceptable; otherwise why it is not, for an error message.
std::string NameProblem(std::string_view name);

}  // namespace Engine::Resources
