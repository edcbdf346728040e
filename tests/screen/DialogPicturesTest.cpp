// Pictures of the dialogs as the player sees them, over the dimmed screen, in the five
// languages, for a look at whether every text fits its box. Written only when asked:
//   PAIRADISE_DIALOG_PICTURES=<folder> screen_tests --gtest_filter='DialogPictures*'
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/sdl/Frame.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screen/dialogs/ControlsPage.h"
#include "screen/dialogs/DialogAchievement.h"
#include "screen/dialogs/DialogPause.h"
#include "screen/dialogs/DialogTutorial.h"
#include "screen/dialogs/DialogWin.h"
#include "tests/screen/DialogFixture.h"

namespace {

// Renders each dialog in each language to a PNG when an environment variable names a folder, and
// skips otherwise. SetUp prepares the folder, the base fixture's canvas, a camera and a
// half-transparent overlay. Picture then switches the language, lets the caller's function place
// and start a dialog, steps the host until the animation has settled, draws one frame offscreen
// and destroys the dialog before the next. The images are for a person to look at; the assertions
// cover setting up and writing them, not the layout.
class DialogPicturesTest : public DialogFixture {
 protected:
  void SetUp() override {
    const char* folder = std::getenv("PAIRADISE_DIALOG_PICTURES");
    // Checked before any other work: GTEST_SKIP returns from SetUp and the test body is not run,
    // so an ordinary run creates neither a folder nor a scene.
    if (folder == nullptr || *folder == '\0') {
      GTEST_SKIP() << "set PAIRADISE_DIALOG_PICTURES to a folder to write the pictures";
    }
    folder_ = folder;
    std::filesystem::create_directories(folder_);
    // Has to come before the overlay, since it creates the canvas the overlay is placed on.
    DialogFixture::SetUp();
    Engine::SceneObject& camera = Engine::SceneObject::Create("Main Camera");
    camera.SetLocalPosition({0, 0, -10});
    camera.AddComponent<Engine::Camera>().SetBackgroundColor({0.55f, 0.78f, 0.45f, 1.0f});
    if (Engine::SceneObject* overlay = Engine::Templates::Instantiate("Black Overlay", canvas_)) {
      overlay->SetActive(true);
      overlay->GetComponent<Engine::CanvasGroup>()->SetAlpha(0.5f);
    }
  }

  // Shows a dialog by show, lets it settle for seconds, and writes <name>_<language>.png.
  void Picture(const std::string& name, const std::function<Engine::SceneObject&()>& show, float seconds) {
    for (const char* language : {"en", "de", "fr", "es", "pl"}) {
      // A failed ASSERT leaves this helper but not the test that called it, so the remaining
      // pictures are still attempted.
      ASSERT_TRUE(Engine::Localization::SetLanguage(language));
      // Called after the language is set, so a dialog that fills in its texts while opening does
      // so in that language.
      Engine::SceneObject& dialog = show();
      host_.StepSeconds(seconds);
      std::string error;
      auto target = Engine::OffscreenTarget::Open(1280, 800, error);
      ASSERT_NE(target, nullptr) << error;
      Engine::DrawFrame(host_.GetRuntime(), target->GetPainter());
      const std::string path = folder_ + "/" + name + "_" + language + ".png";
      EXPECT_TRUE(target->SavePng(path, error)) << error;
      // Removed at once, so the next language's picture does not show two dialogs on top of each
      // other.
      Engine::DestroyImmediate(dialog);
    }
  }

  std::string folder_;
};

TEST_F(DialogPicturesTest, WinPauseTutorialAchievementAndControlsInFiveLanguages) {
  // The 2.5 seconds cover the 0.3 of the pop-in, the half second of counting and two star waits of
  // 0.35, which makes 1.5.
  Picture("win", [this]() -> Engine::SceneObject& {
    DialogWin& win = Place<DialogWin>("Dialog Win");
    win.PopIn([&win] { win.Show(14, 11, 2, {}); });
    return win.Object();
  }, 2.5f);
  Picture("pause", [this]() -> Engine::SceneObject& {
    DialogPause& pause = Place<DialogPause>("Dialog Pause");
    pause.PopIn();
    return pause.Object();
  }, 0.5f);
  // Pages count from 0 and the file names from 1.
  for (int page = 0; page < DialogTutorial::PAGES_COUNT; ++page) {
    Picture("tutorial" + std::to_string(page + 1), [this, page]() -> Engine::SceneObject& {
      DialogTutorial& tutorial = Place<DialogTutorial>("Dialog Tutorial");
      tutorial.Object().SetActive(true);
      tutorial.SetAnim(page);
      tutorial.PopIn([&tutorial] { tutorial.PlayAnim(); });
      return tutorial.Object();
    }, 1.6f);
  }
  Picture("win_and_achievement", [this]() -> Engine::SceneObject& {
    // Both under one screen-wide holder, which the picture takes away.
    Engine::SceneObject& both = Engine::SceneObject::Create("Win and pop-up", canvas_);
    // Anchors at opposite corners with no size delta stretch the holder over the whole canvas, so
    // both dialogs are laid out as if they were placed on it directly.
    auto& holder = both.AddComponent<Engine::RectTransform>();
    holder.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    holder.SetSizeDelta({0.0f, 0.0f});
    auto* win = Engine::Templates::Instantiate("Dialog Win", &both)->GetComponent<DialogWin>();
    auto* popUp = Engine::Templates::Instantiate("Dialog Achievement", &both)->GetComponent<DialogAchievement>();
    // The pointers are captured by value because this function returns long before the callbacks
    // run. The pop-up starts when the win dialog's sequence ends: 0.3 + 0.5 + 3 x 0.35 = 1.85
    // seconds, plus a slide of one second, stays within the 3.5 given.
    win->PopIn([win, popUp] {
      win->Show(11, 11, 3, [popUp] {
        popUp->Object().SetActive(true);
        popUp->SetAchievement(6);
        popUp->SlideIn();
      });
    });
    return both;
  }, 3.5f);
  Picture("controls", [this]() -> Engine::SceneObject& {
    Engine::SceneObject* page = Engine::Templates::Instantiate(ControlsPage::PREFAB, canvas_);
    page->AddComponent<ControlsPage>().Open();
    return *page;
  }, 0.5f);
  // The slide takes one second, so 1.2 seconds catch the pop-up at rest.
  for (const int id : {15, 18, 23}) {
    Picture("achievement" + std::to_string(id), [this, id]() -> Engine::SceneObject& {
      DialogAchievement& popUp = Place<DialogAchievement>("Dialog Achievement");
      popUp.Object().SetActive(true);
      popUp.SetAchievement(id);
      popUp.SlideIn();
      return popUp.Object();
    }, 1.2f);
  }
}

}  // namespace
