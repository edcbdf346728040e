// The start-up refuses a content folder that lacks a run-wide service's template, naming the
// file, instead of failing when the service is first asked for in the middle of play.
#include "app/ServiceTemplates.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "app/PrepareGame.h"
#include "engine/host/HeadlessHost.h"
#include "tests/engine/ContentFolder.h"

namespace {

constexpr const char* MUSIC_PLAYER = "prefabs/Music Player.json";

std::string GameFile(const std::string& name) {
  std::ifstream in(std::string(PAIRADISE_SOURCE_CONTENT_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ServiceTemplates, AContentFolderWithoutTheMusicPlayersTemplateIsRefusedByName) {
  const std::string good = GameFile(MUSIC_PLAYER);
  ASSERT_FALSE(good.empty());
  const struct {
    const char* what;
    std::optional<std::string> musicPlayer;  // nothing: no such file
    std::string missing;
  } cases[] = {
      {"the game's own", good, ""},
      {"no file", std::nullopt, MUSIC_PLAYER},
      {"an empty file", "", MUSIC_PLAYER},
      {"half a file", good.substr(0, good.size() / 2), MUSIC_PLAYER},
      {"random bytes", "\x89\xfe\x01\x7f{\x80\xff", MUSIC_PLAYER},
      {"JSON that is no object", R"(["Music Player"])", MUSIC_PLAYER},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EngineTest::ContentFolder content;
    if (c.musicPlayer) {
      content.WriteText(MUSIC_PLAYER, *c.musicPlayer);
    }
    Engine::HeadlessHost host;
    PrepareGame(host.GetRuntime());
    EXPECT_EQ(MissingServiceTemplate(), c.missing);
  }
}

}  // namespace
