// The readable, namespace-qualified name of a class, written with dots
// ("Lib.Messages.MessagingSystem"): services are named after it in logs and in the scene.
#pragma once

#include <string>
#include <typeinfo>

namespace Lib {

const std::string& QualifiedTypeName(const std::type_info& type);

// The class name without its namespaces ("CustomMessage").
std::string ShortTypeName(const std::type_info& type);

}  // namespace Lib
