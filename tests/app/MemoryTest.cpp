// The game's memory across scene loads: two hundred restarts of a level, and fifty round
// trips through every screen, leave exactly the objects, components, routines, tweens,
// textures and sprites that the first one left, and the heap and the resident memory within
// a small margin of what they were after it. Each load is played the way a player leaves
// it (the menu and the level selection part way through their entrances, the game screen
// in the middle of a move), and each count is taken on an empty scene, where only the
// services that live for the whole run remain.
// The figures are printed, and the time of a restart (headless, nothing drawn).
#include <gtest/gtest.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/PrepareGame.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Sprite.h"
#include "engine/render/Sprites.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenRunner.h"
#include "field/GameField.h"
#include "menus/LevelsController.h"
#include "menus/LevelsScene.h"
#include "menus/MenuScene.h"
#include "progress/Globals.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "tests/progress/DataDirectory.h"

#if defined(__SANITIZE_ADDRESS__)
#define PAIRADISE_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PAIRADISE_ADDRESS_SANITIZER 1
#endif
#endif

#ifdef PAIRADISE_ADDRESS_SANITIZER
// From the sanitizer runtime (sanitizer/allocator_interface.h, which GCC does not install):
// the bytes the program holds, without those waiting in the quarantine.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();

// AddressSanitizer holds freed memory back (256 MB of it) to catch late uses, so the resident
// size would grow with every load whatever the game keeps. Here it is reused at once; the
// other tests keep the quarantine.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=0"; }
#endif

namespace {

using Engine::HeadlessHost;

constexpr float FRAME = 1.0f / 60.0f;
// Screens are left after game time has passed, in frames of this length to keep it short.
constexpr float SETTLE_FRAME = 1.0f / 30.0f;
// Nothing in it: what is left there is what the run keeps.
constexpr const char* EMPTY_SCENE = "Empty";
// A level of the sea world: waves, clouds and the most scenery of the three.
constexpr int RESTARTED_LEVEL = 50;
constexpr int RESTARTS = 200;
constexpr int ALL_TUTORIAL_PAGES = 31;
constexpr int ROUND_TRIPS = 50;
constexpr std::size_t HEAP_MARGIN_BYTES = 1 << 20;
constexpr std::size_t RESIDENT_MARGIN_BYTES = 2 << 20;

struct Figures {
  std::size_t objects = 0;
  std::size_t components = 0;
  std::size_t routines = 0;
  std::size_t tweens = 0;
  std::size_t textures = 0;
  std::size_t sprites = 0;
  std::size_t heapBytes = 0;
  std::size_t residentBytes = 0;
};

std::size_t CountObjects(const Engine::SceneObject& object) {
  std::size_t count = 1;
  for (std::size_t i = 0; i < object.ChildCount(); ++i) {
    count += CountObjects(object.Child(i));
  }
  return count;
}

std::size_t HeapBytes() {
#ifdef PAIRADISE_ADDRESS_SANITIZER
  return __sanitizer_get_current_allocated_bytes();
#else
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
#endif
}

std::size_t ResidentBytes() {
#ifndef PAIRADISE_ADDRESS_SANITIZER
  // glibc raises its mmap threshold once a large block (a decoded background) is freed, so
  // the next one comes from the heap and its pages stay mapped after it is freed: a plateau
  // of some 16 MB reached in the first few loads, which is no memory the game holds. Free
  // pages go back to the system before the count, as they would under memory pressure.
  malloc_trim(0);
#endif
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  std::size_t resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

Figures Measure(Engine::Runtime& runtime) {
  Figures figures;
  for (const auto& root : runtime.Roots()) {
    figures.objects += CountObjects(*root);
  }
  figures.components = runtime.LiveComponents(true).size();
  figures.routines = runtime.RunningRoutineCount();
  figures.tweens = runtime.Service<Engine::TweenRunner>().Count();
  figures.textures = Engine::Texture::LiveCount();
  figures.sprites = Engine::Sprite::LiveCount();
  figures.heapBytes = HeapBytes();
  figures.residentBytes = ResidentBytes();
  return figures;
}

// Sprites are loaded on first use and kept for the whole run: one first met in a later
// restart (a random cloud, a rare state) would look like growth, so every sprite of the
// content is loaded before the first figures, its pixels decoded (the workers would
// otherwise fill them in while the restarts run). Backgrounds are read as bytes, not cached.
void LoadEverySprite() {
  const std::filesystem::path art = Engine::Resources::ContentDirectory() / "art";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(art)) {
    const std::filesystem::path relative = entry.path().lexically_relative(art);
    const std::string extension = relative.extension().string();
    if (entry.is_regular_file() && (extension == ".png" || extension == ".jpg") &&
        *relative.begin() != "backgrounds") {
      const auto sprite = Engine::Sprites::Get((relative.parent_path() / relative.stem()).generic_string());
      if (sprite != nullptr) {
        sprite->GetTexture()->FinishDecoding(true);
      }
    }
  }
}

double Megabytes(std::size_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

void Print(const char* when, const Figures& f) {
  std::printf("%-24s objects %zu, components %zu, routines %zu, tweens %zu, textures %zu, sprites %zu, "
              "heap %.2f MB, resident %.2f MB\n",
              when, f.objects, f.components, f.routines, f.tweens, f.textures, f.sprites, Megabytes(f.heapBytes),
              Megabytes(f.residentBytes));
}

void ExpectWithinMargin(const Figures& first, const Figures& last) {
  std::printf("growth: heap %+lld bytes, resident %+lld KB\n",
              static_cast<long long>(last.heapBytes) - static_cast<long long>(first.heapBytes),
              (static_cast<long long>(last.residentBytes) - static_cast<long long>(first.residentBytes)) / 1024);
  EXPECT_EQ(last.objects, first.objects);
  EXPECT_EQ(last.components, first.components);
  EXPECT_EQ(last.routines, first.routines);
  EXPECT_EQ(last.tweens, first.tweens);
  EXPECT_EQ(last.textures, first.textures);
  EXPECT_EQ(last.sprites, first.sprites);
  EXPECT_LE(last.heapBytes, first.heapBytes + HEAP_MARGIN_BYTES)
      << "the heap grew by " << Megabytes(last.heapBytes - first.heapBytes) << " MB";
  EXPECT_LE(last.residentBytes, first.residentBytes + RESIDENT_MARGIN_BYTES)
      << "the resident memory grew by " << Megabytes(last.residentBytes - first.residentBytes) << " MB";
}

class MemoryTest : public ::testing::Test {
 protected:
  // The game's screens, each with the way a player leaves it. A screen that lands joins
  // the list with its own way out.
  struct Screen {
    const char* scene;
    std::function<void()> play;
  };

  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    Engine::Random::Seed(17);
    PrepareGame(host_.GetRuntime());
    host_.GetRuntime().RegisterScene(EMPTY_SCENE, [] {});
    Globals::Instance().SetLevelIndexToLoad(RESTARTED_LEVEL);
    // Every tutorial page seen, so that none holds the board the first time round.
    Globals::Instance().SetTutorialMask(ALL_TUTORIAL_PAGES);
    LoadEverySprite();
  }
  ~MemoryTest() override { Globals::SaveLoaded().Clear(); }

  std::vector<Screen> Screens() {
    return {{MENU_SCENE, [this] { host_.StepSeconds(1.0f, SETTLE_FRAME); }},
            {LEVELS_SCENE, [this] { host_.StepSeconds(LevelsController::TRANSITION_TIME + 0.1f, SETTLE_FRAME); }},
            GameScreen()};
  }
  Screen GameScreen() {
    return {GAME_SCENE, [this] { LeaveTheGameMidMove(); }};
  }

  // Opens the scene the way the game does (a load at the end of the frame) and plays it.
  void Visit(const Screen& screen) {
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(Engine::Scenes::Load(screen.scene));
    host_.Step(FRAME);
    host_.Step(FRAME);
    loadSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(Engine::Scenes::ActiveName(), screen.scene);
    screen.play();
  }

  // Past the opening, one move, and away while the pieces slide.
  void LeaveTheGameMidMove() {
    for (int frame = 0; frame < 150 && !GameIdle(); ++frame) {
      host_.Step(SETTLE_FRAME);
    }
    ASSERT_TRUE(GameIdle()) << "the level never took a move";
    host_.PressKey(Engine::Key::Right);
    host_.Step(FRAME);
    host_.ReleaseKey(Engine::Key::Right);
    host_.StepFrames(5, FRAME);
  }

  static bool GameIdle() {
    const auto controllers = Engine::FindAll<GameController>();
    return controllers.size() == 1 && controllers.front()->Field().State() == eFieldState::IDLE &&
           !controllers.front()->InputBlocked();
  }

  // The figures with only the run's services left, on the empty scene.
  Figures MeasureBetweenScenes() {
    EXPECT_TRUE(Engine::Scenes::Load(EMPTY_SCENE));
    host_.StepFrames(2, FRAME);
    return Measure(host_.GetRuntime());
  }

  void ExpectNoErrors() const {
    const auto errors = host_.LogTexts(Engine::LogLevel::Error);
    EXPECT_TRUE(errors.empty()) << errors.front();
  }

  SaveTest::TemporaryDataDirectory dir_;
  HeadlessHost host_;
  // Wall time of the loads: the frame that ends with the old scene torn down and the new one
  // built, and the new scene's first frame.
  double loadSeconds_ = 0.0;
};

TEST_F(MemoryTest, TwoHundredRestartsOfALevelLeaveTheMemoryOfTheFirst) {
  const Screen game = GameScreen();
  Visit(game);
  const Figures first = MeasureBetweenScenes();
  loadSeconds_ = 0.0;
  for (int restart = 2; restart <= RESTARTS && !HasFatalFailure(); ++restart) {
    Visit(game);
  }
  const Figures last = MeasureBetweenScenes();
  Print("after the first restart", first);
  Print("after 200 restarts", last);
  std::printf("restart of level %d (old scene torn down, new one built, its first frame): %.2f ms\n",
              RESTARTED_LEVEL, 1000.0 * loadSeconds_ / (RESTARTS - 1));
  ExpectWithinMargin(first, last);
  ExpectNoErrors();
}

TEST_F(MemoryTest, FiftyRoundTripsThroughEveryScreenLeaveTheMemoryOfTheFirst) {
  const std::vector<Screen> screens = Screens();
  auto roundTrip = [&] {
    for (const Screen& screen : screens) {
      Visit(screen);
    }
  };
  roundTrip();
  const Figures first = MeasureBetweenScenes();
  for (int trip = 2; trip <= ROUND_TRIPS && !HasFatalFailure(); ++trip) {
    roundTrip();
  }
  const Figures last = MeasureBetweenScenes();
  Print("after the first round trip", first);
  Print("after 50 round trips", last);
  ExpectWithinMargin(first, last);
  ExpectNoErrors();
}

}  // namespace
