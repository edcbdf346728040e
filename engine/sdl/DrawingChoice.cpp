/*
 * Answers two separate questions about how to draw: whether a device folder shows signs of a
 * graphics card, and whether a renderer described by RendererFacts really runs on one. The second
 * works from the facts alone and makes no SDL or OpenGL call.
 */
#include "engine/sdl/DrawingChoice.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace Engine {
namespace {

std::string Lowered(std::string_view text) {
  // The lambda takes unsigned char because std::tolower is undefined for negative values.
  std::string lowered(text);
  std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lowered;
}

// What the processor-bound OpenGL drivers call themselves in GL_RENDERER.
constexpr std::array<std::string_view, 5> SOFTWARE_GL_RENDERERS = {
    "llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe",
};

bool IsSoftwareRenderer(const RendererFacts& facts) {
  if (!facts.created || facts.reportsSoftware || Lowered(facts.name) == "software") {
    return true;
  }
  // The marker may stand anywhere in the string, so "llvmpipe (LLVM, 256 bits)" matches. An empty
  // glRenderer matches none and counts as hardware.
  const std::string gl = Lowered(facts.glRenderer);
  return std::any_of(SOFTWARE_GL_RENDERERS.begin(), SOFTWARE_GL_RENDERERS.end(),
                     [&](std::string_view marker) { return gl.find(marker) != std::string::npos; });
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

}  // namespace

bool HasGraphicsDeviceNodes(const std::filesystem::path& devices) {
  std::error_code error;
  for (const char* node : {"nvidia0", "dxg"}) {
    if (std::filesystem::exists(devices / node, error)) {
      return true;
    }
  }
  // Without a dri folder error is set and the loop is skipped. "card0" and "renderD128" count;
  // "by-path" does not.
  std::filesystem::directory_iterator entries(devices / "dri", error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    if (StartsWith(name, "card") || StartsWith(name, "renderD")) {
      return true;
    }
  }
  return false;
}

DrawingPath ChooseDrawingPath(const RendererFacts& facts) {
  return IsSoftwareRenderer(facts) ? DrawingPath::SoftwarePainter : DrawingPath::Renderer;
}

}  // namespace Engine
