/*
 * Finds a member by scanning its class's layout, since the names there stand in the same order as
 * the object's values.
 */
#include "progress/nrbf/Document.h"

namespace Nrbf {

const Value* Document::Member(const Object& object, std::string_view name) const {
  if (object.kind != ObjectKind::Class) {
    return nullptr;
  }
  const ClassLayout& layout = LayoutOf(object);
  for (std::size_t i = 0; i < layout.memberNames.size(); ++i) {
    if (layout.memberNames[i] == name) {
      return &values[object.first + i];
    }
  }
  return nullptr;
}

}  // namespace Nrbf
