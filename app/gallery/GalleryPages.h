// The gallery's pages: the characters in every state, the effects, each world's templates
// and every other picture of the game, a page at a time, so that one screenshot per page
// shows the whole look.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"

struct GalleryPage {
  std::string title;
  std::function<void(Engine::SceneObject& root)> build;
  bool darkBackdrop = false;  // its captions are written in cream over a dusk or night background
};

// The pages for the content folder in use: the fixed pages, then the pictures of the
// interface, sky and sea groups in sheets of at most SHEET_SIZE.
std::vector<GalleryPage> GalleryPages();

inline constexpr int SHEET_COLUMNS = 6;
inline constexpr int SHEET_ROWS = 4;
inline constexpr int SHEET_SIZE = SHEET_COLUMNS * SHEET_ROWS;
