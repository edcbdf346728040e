// The sorting layers, declared by name in one place in draw order (back to front). A
// layer's id is its place in this list; an unknown name is the "Default" layer.
#pragma once

#include <string_view>

namespace Engine::SortingLayers {

inline constexpr std::string_view NAMES[] = {"Default", "Background", "Floor Tiles", "Floor Items",
                                             "Items",   "Effects",    "UI"};
inline constexpr int DEFAULT_ID = 0;

int Count();
// The id of a named layer, or -1 when no layer has that name.
int IdOf(std::string_view name);
// The name of a layer id; "Default" for an id outside the list.
std::string_view NameOf(int id);
bool IsValid(int id);

}  // namespace Engine::SortingLayers
