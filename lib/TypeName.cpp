#include "lib/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace Lib {
namespace {

std::string Demangled(const std::type_info& type) {
  int status = 0;
  const std::unique_ptr<char, decltype(&std::free)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
  std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(type.name());
  for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) {
    name.replace(at, 2, ".");
  }
  return name;
}

}  // namespace

// Messages ask for their class name each time one is made: demangle each class once.
// Main thread only, like everything that names types.
const std::string& QualifiedTypeName(const std::type_info& type) {
  static std::unordered_map<std::type_index, std::string> names;
  auto found = names.find(type);
  if (found == names.end()) {
    found = names.emplace(type, Demangled(type)).first;
  }
  return found->second;
}

std::string ShortTypeName(const std::type_info& type) {
  const std::string qualified = QualifiedTypeName(type);
  // Only a dot outside template arguments separates a namespace from the class.
  std::size_t start = 0;
  int depth = 0;
  for (std::size_t i = 0; i < qualified.size(); ++i) {
    const char c = qualified[i];
    if (c == '<') {
      ++depth;
    } else if (c == '>') {
      --depth;
    } else if (c == '.' && depth == 0) {
      start = i + 1;
    }
  }
  return qualified.substr(start);
}

}  // namespace Lib
