// The shared interface helpers: labels filled from the text table (and again when the
// language changes), the two pictures of a toggle, and sprites drawn inside a dialog.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/resources/Resources.h"
#include "engine/sdl/Frame.h"
#include "engine/text/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "lib/ui/LocalizeText.h"
#include "lib/ui/SpriteStage.h"
#include "lib/ui/ToggleGraphicSwap.h"

namespace {

// Gives each test an English text table and a scene with one canvas, under which the helpers and
// templates build their objects.
class UiHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Engine::Resources::SetContentDirectory(PAIRADISE_BUILT_CONTENT_DIR));
    Engine::Localization::SetLanguage("en");
    host_.BuildScene("Ui", [this] {
      canvas_ = &Engine::SceneObject::Create("Canvas");
      canvas_->AddComponent<Engine::Canvas>();
    });
  }
  // The language is state outside the fixture, so it is reset here to keep a test that switched to
  // German from affecting the next one.
  ~UiHelpersTest() override { Engine::Localization::Reset(); }

  Engine::Label& AddLabel(const char* name) {
    Engine::SceneObject& object = Engine::SceneObject::Create(name, canvas_);
    object.AddComponent<Engine::RectTransform>();
    return object.AddComponent<Engine::Label>();
  }

  Engine::HeadlessHost host_;
  Engine::SceneObject* canvas_ = nullptr;
};

TEST_F(UiHelpersTest, LocalizeTextFromATemplateFillsItsLabelsAndRefreshesThem) {
  host_.GetRuntime().RegisterTemplate("Panel", [](Engine::SceneObject& root) {
    Engine::SceneObject& titleObject = Engine::SceneObject::Create("Title", &root);
    titleObject.AddComponent<Engine::RectTransform>();
    titleObject.AddComponent<Engine::Label>();
    // The label must exist before this call, because the configuration refers to it by its child
    // name, \"Title\".
    root.AddComponent<Lib::UI::LocalizeText>().Configure(
        nlohmann::json::parse(R"({"localize": [{"key": "pause.title", "textComponent": "Title"}]})"));
  });
  Engine::SceneObject* panel = Engine::Templates::Instantiate("Panel", canvas_);
  ASSERT_NE(panel, nullptr);
  Engine::Label& title = *panel->FindChild("Title")->GetComponent<Engine::Label>();
  EXPECT_EQ(title.Text(), Engine::Localization::Text("pause.title"));
  // Switching the language must refresh the label without any call on the panel.
  ASSERT_TRUE(Engine::Localization::SetLanguage("de"));
  EXPECT_EQ(title.Text(), Engine::Localization::Text("pause.title"));
  // The comparison above would also pass if both sides gave the same wrong text, so the German
  // word is checked literally.
  EXPECT_EQ(title.Text(), "Pause");
  // Once the panel is gone, a further language change must no longer reach its label; the last
  // check provokes exactly that.
  Engine::DestroyImmediate(*panel);
  host_.Step();
  EXPECT_TRUE(Engine::Localization::SetLanguage("en")) << "a destroyed label was refreshed";
}

TEST_F(UiHelpersTest, ALocalizeTextWithoutEntriesChangesNothing) {
  Engine::Label& label = AddLabel("Title");
  label.SetText("kept");
  // Configure is not called, so this component has no entries, and the language change must leave
  // the label's own text alone.
  canvas_->AddComponent<Lib::UI::LocalizeText>();
  Engine::Localization::SetLanguage("de");
  EXPECT_EQ(label.Text(), "kept");
}

TEST_F(UiHelpersTest, ExactlyOneOfAToggleTwoPicturesShows) {
  host_.GetRuntime().RegisterTemplate("Switch", [](Engine::SceneObject& root) {
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Image>();
    Engine::SceneObject& check = Engine::SceneObject::Create("Check", &root);
    check.AddComponent<Engine::RectTransform>();
    check.AddComponent<Engine::Image>();
    root.AddComponent<Engine::Toggle>().Configure(nlohmann::json::parse(R"({"isOn": true, "check": "Check"})"));
    root.AddComponent<Lib::UI::ToggleGraphicSwap>();
  });
  Engine::SceneObject* object = Engine::Templates::Instantiate("Switch", canvas_);
  ASSERT_NE(object, nullptr);
  auto& toggle = *object->GetComponent<Engine::Toggle>();
  auto* off = toggle.TargetGraphic();
  auto* on = toggle.CheckGraphic();
  ASSERT_NE(off, nullptr);
  ASSERT_NE(on, nullptr);
  // The pair is ordered on-picture first, so (true, false) means that only the check picture
  // shows.
  auto shows = [&] { return std::pair{on->IsActiveAndEnabled(), off->IsActiveAndEnabled()}; };
  EXPECT_EQ(shows(), std::pair(true, false));
  toggle.SetIsOn(false);
  EXPECT_EQ(shows(), std::pair(false, true));
  // The value changes while the object is off and without a notification, so the swap cannot learn
  // of it from an event. It has to read the toggle again when it is re-activated.
  object->SetActive(false);
  toggle.SetIsOnWithoutNotify(true);
  object->SetActive(true);
  EXPECT_EQ(shows(), std::pair(true, false)) << "after re-activation";
}

TEST_F(UiHelpersTest, AStageDrawsItsSpritesInTheInterfaceAndTakesThemOutOfTheWorld) {
  Engine::SceneObject& stageObject = Engine::SceneObject::Create("Stage", canvas_);
  stageObject.AddComponent<Engine::RectTransform>().SetSizeDelta({400.0f, 400.0f});
  auto& stage = stageObject.AddComponent<Lib::UI::SpriteStage>();
  Engine::SceneObject& piece = Engine::SceneObject::Create("Piece", &stageObject);
  piece.SetLocalPosition({1.0f, 0.0f, 0.0f});
  auto& renderer = piece.AddComponent<Engine::SpriteRenderer>();
  renderer.SetSpriteByName("ui/star");
  ASSERT_NE(renderer.GetSprite(), nullptr);
  // Adopting switches the renderer itself off, which keeps the sprite out of the world drawing;
  // left on, it could be drawn a second time.
  stage.Adopt();
  EXPECT_FALSE(renderer.Enabled());

  std::string error;
  auto target = Engine::OffscreenTarget::Open(1280, 800, error);
  ASSERT_NE(target, nullptr) << error;
  host_.Step();
  Engine::DrawFrame(host_.GetRuntime(), target->GetPainter());
  // The star is the only thing in the scene with a picture, so one quad means one drawing of it.
  EXPECT_EQ(target->GetPainter().QuadCount(), 1) << "drawn once, by the stage";
  // The stage has to look at the active state on each draw: the piece is not adopted again and no
  // frame is stepped in between.
  piece.SetActive(false);
  Engine::DrawFrame(host_.GetRuntime(), target->GetPainter());
  EXPECT_EQ(target->GetPainter().QuadCount(), 0) << "a switched-off part is not drawn";
}

}  // namespace
