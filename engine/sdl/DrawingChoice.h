// Who draws the window. A graphics card's renderer is the fastest; but a renderer that is a
// processor pretending to be one (Mesa's llvmpipe or softpipe say they are accelerated)
// burns several cores on a picture our own software painter draws with a fraction of one.
#pragma once

#include <string_view>

namespace Engine {

enum class DrawingPath {
  Renderer,         // SDL's accelerated renderer, on a real graphics card
  SoftwarePainter,  // our painter, straight into the window's surface
};

struct RendererFacts {
  bool created = false;           // whether an accelerated renderer could be made at all
  bool reportsSoftware = false;   // SDL_RENDERER_SOFTWARE in its flags
  std::string_view name;          // SDL_RendererInfo::name: "opengl", "opengles2", "software", ...
  std::string_view glRenderer;    // GL_RENDERER where the renderer runs on OpenGL, else empty
};

// The painter whenever the renderer draws on the processor, whatever it claims.
DrawingPath ChooseDrawingPath(const RendererFacts& facts);

}  // namespace Engine
