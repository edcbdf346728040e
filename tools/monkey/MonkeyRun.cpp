/*
 * Drives one seeded session frame by frame and gathers the verdict. Setup draws the game's seed,
 * the language and the saved progress from one random stream, in that order, and the chaos input
 * goes on drawing from the same stream, so an added or moved draw changes all later choices. Each
 * frame either the rescue or the chaos input acts, due events are delivered, the game steps, and
 * then the log and screen are examined. A log error or an overlong rescue ends the run.
 */
#include "tools/monkey/MonkeyRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>

#include "engine/text/Localization.h"
#include "progress/Globals.h"
#include "progress/LevelSave.h"
#include "tools/monkey/ChaosInput.h"
#include "tools/monkey/EventLog.h"
#include "tools/monkey/FrameWatchdog.h"
#include "tools/monkey/Hands.h"
#include "tools/monkey/LogWatch.h"
#include "tools/monkey/MonkeyGame.h"
#include "tools/monkey/MonkeyRandom.h"
#include "tools/monkey/Rescue.h"
#include "tools/monkey/ScreenProbe.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The test is nested because a preprocessor without __has_feature could not parse the call on the
// same line as the defined check.
#define MONKEY_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
// Both checks may hold at once: repeating an identical macro definition is legal.
#define MONKEY_SANITIZED 1
#endif
#if defined(MONKEY_SANITIZED)
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

// Where the run is, for the last words of a run that dies (a sanitizer report, an uncaught
// exception): the seed, the frame and the screen, so the death can be replayed.
struct Whereabouts {
  std::uint64_t seed = 0;
  std::uint64_t frame = 0;
  std::string screen;
};
// Static storage, because the death callback and the terminate handler take no arguments and can
// only reach the state this way.
Whereabouts& Now() {
  static Whereabouts now;
  return now;
}

void PrintWhereabouts() {
  std::fprintf(stderr, "monkey: died at frame %llu of seed %llu on screen \"%s\"\n",
               static_cast<unsigned long long>(Now().frame), static_cast<unsigned long long>(Now().seed),
               Now().screen.c_str());
  std::fflush(stderr);
}

void InstallLastWords() {
#if defined(MONKEY_SANITIZED)
  __sanitizer_set_death_callback(PrintWhereabouts);
#endif
  // A terminate handler must not return, hence the abort after the message.
  std::set_terminate([] {
    PrintWhereabouts();
    std::abort();
  });
}

std::string Fail(const std::string& what, std::uint64_t frame, const std::string& screen) {
  return what + " (frame " + std::to_string(frame) + ", screen \"" + screen + "\")";
}

// A language per seed, so the texts of every language get laid out under the monkey too.
void ChooseLanguage(MonkeyRandom& random, EventLog& log) {
  const std::vector<std::string> languages = Engine::Localization::Languages();
  if (!languages.empty()) {
    const std::string& language = random.Pick(languages);
    Engine::Localization::SetLanguage(language);
    log.Write(0, "language " + language);
  }
}

// A player at some point of the game: new to it, part of the way through, or with every
// level open; the save is written and the game started again on it.
void ChooseProgress(MonkeyRandom& random, EventLog& log, MonkeyGame& game) {
  // Weights out of 100: a draw of 0 to 39 gives profile 0, 40 to 69 profile 1, and 70 to 99
  // profile 2.
  const std::size_t profile = random.Weighted({40, 30, 30});
  if (profile == 0) {
    log.Write(0, "progress new");
    return;
  }
  // For profile 2 this equals LEVELS_COUNT, so the level == won case below never occurs.
  const int won = profile == 1 ? random.Between(1, Globals::LEVELS_COUNT - 1) : Globals::LEVELS_COUNT;
  Globals& globals = Globals::Instance();
  for (int level = 0; level < Globals::LEVELS_COUNT; ++level) {
    LevelSave* save = globals.GetLevelStats(level);
    if (level < won) {
      // With won = 5 in profile 1, levels 0 to 4 get 1 to 3 stars, level 5 gets 0, and later
      // levels keep what the save held. Profile 2 also allows 0 stars on a level.
      save->stars = random.Between(profile == 1 ? 1 : 0, 3);
    } else if (level == won) {
      save->stars = 0;
    }
  }
  // The save must be written before the relaunch, which starts the game on it.
  globals.Save();
  log.Write(0, "progress " + std::to_string(won) + " levels open");
  game.Relaunch();
}

}  // namespace

MonkeyReport RunMonkey(const MonkeyOptions& options) {
  MonkeyReport report;
  Now().seed = options.seed;
  InstallLastWords();

  MonkeyRandom random(options.seed);
  EventLog log(options.tracePath);
  Hands hands(log);
  ChaosInput chaos(random, hands, log);
  Rescue rescue(hands, log);
  LogWatch logWatch;

  MonkeyGame game(static_cast<std::uint32_t>(random.Next()), {1280, 800});
  ChooseLanguage(random, log);
  ChooseProgress(random, log, game);
  // Attached only now, since ChooseProgress may have replaced the host.
  hands.Attach(game.Host());

  // Seconds become whole frames, with the fraction dropped. The result serves as a modulus below,
  // so the option must be long enough to give at least one frame.
  const auto rescueEvery = static_cast<std::uint64_t>(options.rescueEvery / MonkeyGame::FRAME_SECONDS);
  const auto rescueWithin = static_cast<std::uint64_t>(options.rescueWithin / MonkeyGame::FRAME_SECONDS);
  const auto wallStart = std::chrono::steady_clock::now();
  FrameWatchdog watchdog(options.seed, options.hangSeconds);
  bool rescuing = false;
  std::string screen = ScreenProbe::Name();
  bool congratulated = false;

  std::uint64_t frame = 0;
  for (; frame < options.frames; ++frame) {
    // The clock is read once per 60 frames, so a run can overshoot its budget by up to that many.
    // Stopping here leaves the report passed.
    if (options.wallSeconds && frame % 60 == 0 &&
        std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count() >= *options.wallSeconds) {
      break;
    }
    Now().frame = frame;
    watchdog.FrameStarts(frame);
    hands.SetFrame(frame);
    if (!rescuing && frame > 0 && frame % rescueEvery == 0) {
      rescuing = true;
      ++report.rescues;
      rescue.Begin(frame);
    }
    // A rescue that begins on this frame also gets its first Frame call on it, and chaos stays
    // silent until the rescue reports home.
    if (rescuing) {
      if (rescue.Frame(frame)) {
        rescuing = false;
      } else if (frame - rescue.Started() > rescueWithin) {
        report.passed = false;
        report.failure = Fail("soft-lock: the way back did not reach " + ScreenProbe::Home() +
                                  " within " + std::to_string(static_cast<int>(options.rescueWithin)) +
                                  " s of game time (rescue from frame " + std::to_string(rescue.Started()) + ")",
                              frame, screen);
        break;
      }
    } else {
      // The second argument counts the frames left until the next rescue is due: with rescueEvery
      // at 1800, frame 1790 passes 10.
      chaos.Frame(frame, rescueEvery - frame % rescueEvery);
    }
    // Delivered before the step, so that this frame already sees the input.
    hands.DeliverDue();
    game.Step();
    if (options.drawEvery > 0 && frame % options.drawEvery == 0) {
      game.Draw();
    }

    // Read after the draw too, so what the step and the draw logged is judged together, then
    // cleared to keep lines from being counted twice.
    if (const auto error = logWatch.Read(game.Host().LogLines())) {
      report.passed = false;
      report.failure = Fail("unexpected error in the log: " + *error, frame, screen);
      break;
    }
    game.Host().ClearLog();
    if (game.QuitRequested()) {
      log.Write(frame, "quit; relaunch");
      ++report.relaunches;
      game.Relaunch();
      // The relaunch destroyed the host the hands were using; they need the new one before the
      // next delivery.
      hands.Attach(game.Host());
    }
    const std::string now = ScreenProbe::Name();
    if (now != screen) {
      screen = now;
      Now().screen = screen;
      log.Write(frame, "screen " + screen);
    }
    ++report.screenFrames[screen];
    if (const int level = ScreenProbe::LevelShown(); level >= 0) {
      report.levels.insert(level);
    }
    const bool congratulating = ScreenProbe::CongratulationShown();
    // Counts only the change from hidden to shown, so a congratulation lasting many frames adds
    // one.
    if (congratulating && !congratulated) {
      ++report.congratulations;
      log.Write(frame, "congratulation");
    }
    congratulated = congratulating;
  }
  // After a break this is the index of the frame that stopped the run, which equals the number of
  // frames completed before it.
  report.frames = frame;
  report.hash = log.Hash();
  report.events = log.Lines();
  report.warnings = logWatch.Warnings();
  return report;
}
