// The dialog sequences on top of play: pause, the win presentation and its buttons, the
// congratulation after the last level, the tutorial pages and the achievement pop-ups, and
// every departure from the screen through the black overlay.
#include <array>
#include <exception>
#include <optional>
#include <string_view>
#include <utility>

#include "achievements/AchievementManager.h"
#include "core/Board.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "field/GameField.h"
#include "progress/Ads.h"
#include "progress/Globals.h"
#include "screen/GameController.h"
#include "screen/GameScene.h"
#include "screen/LevelProgress.h"
#include "screen/ResumeKeeper.h"
#include "screen/dialogs/ControlsPage.h"
#include "screen/dialogs/DialogAchievement.h"
#include "screen/dialogs/DialogCongrats.h"
#include "screen/dialogs/DialogPause.h"
#include "screen/dialogs/DialogTutorial.h"
#include "screen/dialogs/DialogWin.h"

namespace {

using Achievements = AchievementManager;

constexpr const char* LEVELS_SCENE = "Levels";
constexpr const char* MENU_SCENE = "Menu";

// Each world's "finished" and "perfect" properties.
constexpr std::array<std::pair<int, int>, GameController::WORLDS_COUNT> WORLD_PROPERTIES = {{
    {Achievements::PROPERTY_WORLD1_FINISHED, Achievements::PROPERTY_WORLD1_PERFECT},
    {Achievements::PROPERTY_WORLD2_FINISHED, Achievements::PROPERTY_WORLD2_PERFECT},
    {Achievements::PROPERTY_WORLD3_FINISHED, Achievements::PROPERTY_WORLD3_PERFECT},
}};
// CheckAchievements writes the same total, the perfect levels of the whole game, to each of these
// properties.
constexpr int PERFECT_PROPERTIES[] = {Achievements::PROPERTY_PERFECT_1, Achievements::PROPERTY_PERFECT_3,
                                      Achievements::PROPERTY_PERFECT_10, Achievements::PROPERTY_PERFECT_25,
                                      Achievements::PROPERTY_PERFECT_50};
constexpr float QUICK_SOLUTION_SECONDS = 7.0f;
constexpr float LONG_SOLUTION_SECONDS = 180.0f;
constexpr int PERFECT_STARS = 3;

// A missing record reads as -1, below the 0 that CheckAchievements takes as the sign of an open
// level.
int StoredStars(int level) {
  const LevelSave* save = Globals::Instance().GetLevelStats(level);
  return save != nullptr ? save->stars : -1;
}

// Whether the board shows a tutorial page's mechanic.
bool PageApplies(int page, const Board& board) {
  switch (page) {
    case 0: return true;
    case 1: return board.HasArrow();
    case 2: return board.HasAnteater();
    case 3: return board.HasMud();
    case 4: return board.HasHedgehog();
    default: return false;
  }
}

}  // namespace

// Catches the standard exceptions of a failed save, so a full or locked disk does not break off
// the dialog or departure that asked for it. Callers get no result and carry on either way.
void GameController::SaveProgress() {
  try {
    if (Achievements::IsAlive()) {
      Achievements::Instance().Save();
    }
    Globals::Instance().Save();
  } catch (const std::exception& error) {
    static bool logged = false;
    // The exchange returns the flag's old value: the first failure finds false and is logged,
    // later ones find true and stay quiet. The flag is static, so it outlives the controller,
    // which is rebuilt with every level.
    if (!std::exchange(logged, true)) {
      Engine::Log::Error(std::string("The game could not be saved: ") + error.what());
    }
  }
}

// Callbacks of dialogs can still arrive after a departure has begun. Once _leaving is set they no
// longer reopen input, so nothing can be clicked while the screen goes black.
void GameController::ReleaseInput() {
  if (!_leaving) {
    _blockInput = false;
  }
}

// --- Pause ---

void GameController::OnGuiPause() {
  if (_blockInput || _leaving || DialogVisible() || _setup.dialogPause == nullptr) {
    return;
  }
  PlaySound(SFX_MENU_CLICK);
  ShowGameGui(false);
  // Stays set until the fade back into play has ended. HandleFocus reads it so as not to queue a
  // second pause, and OnAchievementClose so as not to free input for a pop-up closed over the
  // pause.
  _paused = true;
  Fade(DIM, FADE_TIME, [this] { _setup.dialogPause->PopIn([this] { ReleaseInput(); }); }, _setup.dialogPause);
}

// Serves the dialog's buttons and the back keys, for which HandleKeys passes "Continue". Any name
// other than "Controls", "Levels" or "Replay" ends the pause.
void GameController::OnPauseButton(const std::string& buttonName) {
  if (_blockInput || _leaving) {
    return;
  }
  PlaySound(SFX_MENU_CLICK);
  if (buttonName == "Controls") {
    // The page opens over the dialog, which stays paused beneath it.
    if (_setup.controlsPage != nullptr) {
      _setup.controlsPage->Open();
    }
    return;
  }
  // Set before the pop-out starts, so a second click during the animation is stopped by the check
  // at the top and cannot start another action.
  _blockInput = true;
  _setup.dialogPause->PopOut([this, buttonName] {
    if (buttonName == "Levels") {
      Leave(LEVELS_SCENE, nullptr);
    } else if (buttonName == "Replay") {
      // OnGuiRestart would return at once here, because the block is already set; the click has
      // also been played already.
      DoOnGuiRestart();
    } else {
      Fade(0.0f, FADE_TIME, [this] {
        _paused = false;
        ShowGameGui(true);
      });
    }
  });
}

// --- Restart ---

void GameController::OnGuiRestart() {
  if (_blockInput || _leaving) {
    return;
  }
  PlaySound(SFX_MENU_CLICK);
  DoOnGuiRestart();
}

// The part of a restart shared by the in-game control and the pause dialog's "Replay". It leaves
// the input block to its callers and checks just for a departure already under way.
void GameController::DoOnGuiRestart() {
  if (_leaving) {
    return;
  }
  Achievements& achievements = Achievements::Instance();
  if (CountsForAchievements()) {
    achievements.AddPropertyValue(Achievements::PROPERTY_RESTART_10, 1.0f);
    achievements.AddPropertyValue(Achievements::PROPERTY_RESTART_20, 1.0f);
  }
  const bool reached = CountsForAchievements() && achievements.CheckBatchAchievement(255);
  if (reached) {
    SaveProgress();
  }
  // The flag is changed at the end of the fade, right before the scene loads. The win dialog's
  // "Replay" leaves without this step.
  Leave(GAME_SCENE, _setup.dialogCongrats, [] { Globals::Instance().SetResetRestartAchievement(false); });
  // Comes after Leave on purpose: _leaving is already set, so closing the pop-up cannot release
  // input during the departure.
  if (reached) {
    ShowAchievement();
  }
}

// --- Departures ---

void GameController::Leave(const char* sceneName, Engine::Component* anchor, std::function<void()> beforeLoad) {
  // Everything that could interfere checks this flag, so it is set before the fade begins. The
  // scene name is captured as a bare pointer and read after the fade; it must point to text that
  // lives that long, such as the scene constants.
  _leaving = true;
  _resume->Forget();
  _blockInput = true;
  Fade(1.0f, FADE_TIME, [sceneName, beforeLoad = std::move(beforeLoad)] {
    if (beforeLoad) {
      beforeLoad();
    }
    LoadScene(sceneName);
  }, anchor);
}

// Uses no controller state, so the callbacks of a fade or an advert can call it without holding on
// to the controller.
void GameController::LoadScene(const char* sceneName) {
  // Whatever leads back into play from another screen starts from the shipped levels.
  if (std::string_view(sceneName) != GAME_SCENE) {
    Globals& globals = Globals::Instance();
    globals.SetLevelSourceToLoad(LevelSource::Shipped(globals.LevelIndexToLoad()));
  }
  if (Engine::Scenes::Load(sceneName)) {
    return;
  }
  // A build without that screen: the player gets a level rather than a black window.
  Engine::Log::Error(std::string("There is no scene \"") + sceneName + "\" to go to; the level starts again.");
  Engine::Scenes::Load(GAME_SCENE);
}

// --- Win ---

void GameController::StartWinSequence(int stars) {
  DialogWin* dialog = _setup.dialogWin;
  if (dialog == nullptr) {
    return;
  }
  // Each stage starts from the callback of the one before: dim, pop in, present the result. Input
  // stays blocked until Show calls back.
  Fade(DIM, FADE_TIME, [this, dialog, stars] {
    dialog->PopIn([this, dialog, stars] {
      dialog->Show(_levelStats.Moves(), _levelStats.MinMoves(), stars, [this] {
        // Release first, then show: a pop-up sets the block again for itself, and the opposite
        // order would undo that.
        ReleaseInput();
        ShowAchievement();
      });
    });
  }, dialog);
}

// "Levels" and "Replay" are matched by name; any other button means going on, and where that leads
// depends on the kind of level just won.
void GameController::OnWinButton(const std::string& buttonName) {
  if (_blockInput || _leaving) {
    Engine::Log::Info("input blocked...");
    return;
  }
  PlaySound(SFX_MENU_CLICK);
  _blockInput = true;
  _setup.dialogWin->PopOut([this, buttonName] {
    if (buttonName == "Levels") {
      Leave(LEVELS_SCENE, nullptr);
    } else if (buttonName == "Replay") {
      Leave(GAME_SCENE, _setup.dialogCongrats);
    } else if (_source.kind == LevelSource::eKind::DAILY || _source.kind == LevelSource::eKind::CODE) {
      Leave(MENU_SCENE, nullptr);
    } else {
      const std::optional<LevelSource> next = NextLevelSource();
      if (!next) {
        DialogCongrats* congrats = _setup.dialogCongrats;
        Fade(DIM, FADE_TIME, {}, congrats);
        // Removing before adding keeps a single handler on the dialog, however often it is opened.
        congrats->OnCloseCongrats.Remove(*this);
        congrats->OnCloseCongrats.Add(*this, [this] { OnCongratsClose(); });
        congrats->PopIn();
        return;
      }
      // Stored before the fade, since LoadScene leaves the source alone when the target is the
      // game scene.
      Globals::Instance().SetLevelSourceToLoad(*next);
      // Leave would load as soon as the screen is black. Here an advert may have to come between,
      // so this branch runs its own fade, and when an advert is due the load waits for its
      // callback, which also resumes the audio.
      _leaving = true;
      Fade(1.0f, FADE_TIME, [] {
        if (Ads::AdvertDue()) {
          Ads::Instance().Show([] {
            Engine::Audio::SetPaused(false);
            LoadScene(GAME_SCENE);
          });
        } else {
          LoadScene(GAME_SCENE);
        }
      }, _setup.dialogCongrats);
    }
  });
}

// An endless level n is followed by n + 1 without limit. Otherwise the level index decides: 5
// leads to 6, while the last one, 62, gives -1 and so an empty result, which OnWinButton answers
// with the congratulation.
std::optional<LevelSource> GameController::NextLevelSource() const {
  if (_source.kind == LevelSource::eKind::ENDLESS) {
    return LevelSource::Endless(_source.number + 1);
  }
  const int next = LevelProgress::GetNextLevel(LevelIndex());
  return next < 0 ? std::nullopt : std::optional<LevelSource>(LevelSource::Shipped(next));
}

void GameController::OnCongratsClose() {
  // Notes the frame if a back key closed the dialog; HandleKeys then ignores that same press
  // instead of acting on it twice.
  EscapeTakenByDialog();
  _setup.dialogCongrats->PopOut([this] { Leave(MENU_SCENE, nullptr); });
}

// --- Tutorial ---

bool GameController::ShowTutorial() {
  DialogTutorial* dialog = _setup.dialogTutorial;
  if (dialog == nullptr || _leaving) {
    return false;
  }
  Globals& globals = Globals::Instance();
  // One bit per page already shown. With mask 3, pages 0 and 1 are done; on a board with an
  // anteater and mud the loop stops at page 2 and stores 3 | 4 = 7. The mud page is left for a
  // later call.
  const int mask = globals.TutorialMask();
  int page = -1;
  for (int candidate = 0; candidate < TUTORIAL_PAGES; ++candidate) {
    if ((mask & (1 << candidate)) == 0 && PageApplies(candidate, _gameField->Board())) {
      page = candidate;
      break;
    }
  }
  if (page < 0) {
    return false;
  }
  // Recorded and saved before the dialog opens, so a page counts as shown even if the game is
  // closed while it is up.
  globals.SetTutorialMask(mask | (1 << page));
  SaveProgress();
  _tutorial = true;
  _blockInput = true;
  ShowGameGui(false);
  Fade(DIM, FADE_TIME, [this, dialog, page] {
    dialog->OnCloseTutorial.Remove(*this);
    dialog->OnCloseTutorial.Add(*this, [this] { OnCloseTutorial(); });
    dialog->SetAnim(page);
    dialog->PopIn([dialog] { dialog->PlayAnim(); });
  }, dialog);
  return true;
}

void GameController::OnCloseTutorial() {
  EscapeTakenByDialog();
  if (_leaving) {
    return;
  }
  DialogTutorial* dialog = _setup.dialogTutorial;
  dialog->PopOut([this, dialog] {
    dialog->StopAnim();
    // _tutorial holds until the overlay is clear again; an achievement pop-up closed before that
    // keeps input blocked.
    Fade(0.0f, FADE_TIME, [this] {
      _tutorial = false;
      ShowGameGui(true);
      ReleaseInput();
    });
  });
}

// --- Achievements ---

void GameController::ShowAchievement() {
  DialogAchievement* dialog = _setup.dialogAchievement;
  Achievements& achievements = Achievements::Instance();
  // One pop-up at a time: the open one shows the next when it closes.
  if (dialog == nullptr || achievements.GetNewAchievementsCount() == 0 || dialog->Object().ActiveSelf()) {
    return;
  }
  _blockInput = true;
  PlaySound(SFX_ACHIEVEMENT);
  dialog->Object().SetActive(true);
  // Takes one waiting achievement from the manager. The rest follow one by one, as
  // OnAchievementClose calls ShowAchievement again.
  dialog->SetAchievement(achievements.ConsumeNewAchievement());
  dialog->OnCloseAchievement.Remove(*this);
  dialog->OnCloseAchievement.Add(*this, [this] { OnAchievementClose(); });
  dialog->SlideIn();
}

void GameController::OnAchievementClose() {
  EscapeTakenByDialog();
  // Must precede the ShowAchievement call below, which does nothing while the dialog is still
  // active.
  _setup.dialogAchievement->Object().SetActive(false);
  // The block belongs to the pop-up only in play or at the win's choice; a pause, the
  // tutorial, the win's presentation or a departure keep it.
  const bool interrupted = _paused || _tutorial || (_won && _setup.dialogWin->Running());
  if (!interrupted) {
    ReleaseInput();
  }
  ShowAchievement();
}

// Expects the level's best stars to be stored already: the perfect counts read storage alone,
// while the finished count adds the level just won by itself. Both are recounted and set, not
// added to, so winning a level again does not raise them.
void GameController::CheckAchievements(bool firstTime) {
  Achievements& achievements = Achievements::Instance();
  const int first = _world * LEVELS_PER_WORLD;
  const int last = Globals::LEVELS_COUNT - 1;
  // A level is finished once won: the next one is open, or it is the game's last level won
  // now or before; the level just won counts before its next one is unlocked.
  const auto won = [&](int level) {
    if (level == LevelIndex()) {
      return true;
    }
    // Level 10 is finished once level 11 has a record of 0 stars or more. Level 62 has no
    // successor to look at, so its own stars must be above 0.
    return level < last ? StoredStars(level + 1) >= 0 : StoredStars(level) > 0;
  };
  int finished = 0;
  int perfect = 0;
  for (int level = first; level < first + LEVELS_PER_WORLD; ++level) {
    finished += won(level) ? 1 : 0;
    perfect += StoredStars(level) == PERFECT_STARS ? 1 : 0;
  }
  // A world outside the table makes at() throw instead of reading past its end.
  const auto [finishedProperty, perfectProperty] = WORLD_PROPERTIES.at(static_cast<std::size_t>(_world));
  achievements.SetPropertyValue(finishedProperty, static_cast<float>(finished));
  achievements.SetPropertyValue(perfectProperty, static_cast<float>(perfect));
  int perfectAll = 0;
  for (int level = 0; level <= last; ++level) {
    perfectAll += StoredStars(level) == PERFECT_STARS ? 1 : 0;
  }
  for (const int property : PERFECT_PROPERTIES) {
    achievements.SetPropertyValue(property, static_cast<float>(perfectAll));
  }
  const float time = _levelStats.LevelTime();
  // A quick win counts on the first win alone, so repeating a known solution adds nothing: 6.9
  // seconds counts, 7.0 does not. The long solution below has no such condition.
  if (time < QUICK_SOLUTION_SECONDS && firstTime) {
    achievements.AddPropertyValue(Achievements::PROPERTY_QUICKSOLUTION_1, 1.0f);
    achievements.AddPropertyValue(Achievements::PROPERTY_QUICKSOLUTION_3, 1.0f);
  }
  if (time >= LONG_SOLUTION_SECONDS) {
    achievements.SetPropertyValue(Achievements::PROPERTY_SOLVED_3MIN, 1.0f);
  }
  // A win clears what DoOnGuiRestart has added up, so restarts from before it do not count towards
  // the next run.
  achievements.ResetProperty(Achievements::PROPERTY_RESTART_10);
  achievements.ResetProperty(Achievements::PROPERTY_RESTART_20);
  if (achievements.CheckBatchAchievement(255)) {
    achievements.Save();
  }
}
