// Who draws the window. A graphics card's renderer is the fastest; but a renderer that is a
// processor pretending to be one (Mesa's llvmpipe or softpipe say they are accelerated)
// burns several cores on a picture our own software painter draws with a fraction of one.
#pragma once

#include <filesystem>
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

// Whether the device folder (/dev on Linux) holds a node a graphics card is reached
// through: a DRM card or render node, NVIDIA's or WSL's device. Without one every OpenGL
// renderer is a software one, so asking a renderer to prove it (loading OpenGL and making a
// context costs about as much as building the menu) can be skipped.
bool HasGraphicsDeviceNodes(const std::filesystem::path& devices);

// The painter whenever the renderer draws on the processor, whatever it claims.
DrawingPath ChooseDrawingPath(const RendererFacts& facts);

}  // namespace Engine
