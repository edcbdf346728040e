// Which renderer draws the window: a real graphics card's, or our painter when the
// "accelerated" renderer is a processor in disguise.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/sdl/DrawingChoice.h"
#include "tests/TemporaryFolder.h"

namespace {

using Engine::DrawingPath;

// The graphics driver's own description decides where the renderer's name does not: "opengl"
// appears with both outcomes. An empty description, as with "metal", is no sign of software.
TEST(DrawingChoice, SoftwareInDisguiseIsDrawnByThePainterAndARealCardKeepsItsRenderer) {
  struct Case {
    Engine::RendererFacts facts;
    DrawingPath path;
  };
  // The software names are recognised inside longer text, such as a version and a bit width after
  // "llvmpipe". The renderer name "software" is enough even when the flag before it is false.
  const Case cases[] = {
      {{true, false, "opengl", "NVIDIA GeForce RTX 3060/PCIe/SSE2"}, DrawingPath::Renderer},
      {{true, false, "opengles2", "Mali-G78"}, DrawingPath::Renderer},
      {{true, false, "direct3d11", ""}, DrawingPath::Renderer},
      {{true, false, "metal", ""}, DrawingPath::Renderer},
      {{true, false, "opengl", "llvmpipe (LLVM 15.0.6, 256 bits)"}, DrawingPath::SoftwarePainter},
      {{true, false, "opengles2", "softpipe"}, DrawingPath::SoftwarePainter},
      {{true, false, "opengl", "Mesa X11 Software Rasterizer"}, DrawingPath::SoftwarePainter},
      {{true, false, "opengl", "Gallium 0.4 on SWRAST"}, DrawingPath::SoftwarePainter},
      {{true, true, "software", ""}, DrawingPath::SoftwarePainter},
      {{true, false, "software", ""}, DrawingPath::SoftwarePainter},
      {{false, false, "", ""}, DrawingPath::SoftwarePainter},  // no renderer could be made
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.facts.name) + " / " + std::string(c.facts.glRenderer));
    EXPECT_EQ(Engine::ChooseDrawingPath(c.facts), c.path);
  }
}

TEST(DrawingChoice, AGraphicsCardIsOnlyRuledOutWhenNoDeviceNodeCouldReachOne) {
  struct Case {
    std::vector<std::string> nodes;  // files made under the device folder
    bool card;
  };
  // A "dri" folder alone proves nothing: the second case has one, but without a card or render
  // node in it. One matching node is enough.
  const Case cases[] = {
      {{}, false},
      {{"dri/by-path-placeholder", "null", "tty0"}, false},
      {{"dri/card0"}, true},
      {{"dri/renderD128"}, true},
      {{"nvidia0"}, true},
      {{"dxg"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nodes.empty() ? std::string("(none)") : c.nodes.front());
    // Made anew in each round and removed at its end, so no node carries over to the next case.
    TestSupport::TemporaryFolder devices("pairadise-devices");
    for (const std::string& node : c.nodes) {
      // Creates "dri" for nested names. For a name such as "dxg" the parent is the device folder
      // itself, which already exists.
      std::filesystem::create_directories((devices.Path() / node).parent_path());
      // Ordinary one-byte files are enough, so the answer rests on names and not on the kind of
      // file.
      std::ofstream(devices.Path() / node).put('\0');
    }
    EXPECT_EQ(Engine::HasGraphicsDeviceNodes(devices.Path()), c.card);
  }
  // A folder that does not exist counts as no card rather than as an error.
  EXPECT_FALSE(Engine::HasGraphicsDeviceNodes("/no/such/device/folder"));
}

}  // namespace
