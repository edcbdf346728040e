// Every text of every screen and dialog stays inside its box in every language, set in the
// real fonts at two screen scales. The screens are the game's own scenes with every part
// shown; a label filled from the text table is tried with each text its key can show (the
// variants for the keyboard and the gamepad too), and the labels the code fills are tried
// with every text the code puts there.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "achievements/AchievementDefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Label.h"
#include "engine/ui/UiTree.h"
#include "lib/ui/LocalizeText.h"
#include "menus/LevelsController.h"
#include "menus/LevelsScene.h"
#include "menus/MenuScene.h"
#include "menus/SettingsPanel.h"
#include "screen/GameScene.h"
#include "screen/dialogs/DialogTutorial.h"
#include "screen/dialogs/DialogWin.h"
#include "tests/app/GameSceneFixture.h"

namespace {

// Target pixels per reference pixel: the reference screen and a screen of twice its size.
constexpr float SCALES[] = {1.0f, 2.0f};
// A rounding of the glyphs' edges, not a text that runs out.
constexpr float SLACK = 1.0f;

std::string PathOf(const Engine::SceneObject& object) {
  std::string path = object.Name();
  for (const Engine::SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
    path = parent->Name() + "/" + path;
  }
  return path;
}

bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The key's text and, where the table has them, its texts for the keyboard and the gamepad.
std::vector<std::string> TextsOf(const std::string& key) {
  std::vector<std::string> texts = {Engine::Localization::Text(key)};
  for (const char* suffix : {".keyboard", ".gamepad"}) {
    const std::string variant = key + suffix;
    if (const std::string text = Engine::Localization::Text(variant); text != variant) {
      texts.push_back(text);
    }
  }
  return texts;
}

class TextFitTest : public GameSceneFixture {
 protected:
  // Shows every object of the loaded scene, so each part wakes and fills its texts.
  void ShowEverything() {
    for (int round = 0; round < 3; ++round) {
      for (Engine::Component* component : Engine::FindAll<Engine::Component>(true)) {
        for (Engine::SceneObject* object = &component->Object(); object != nullptr; object = object->Parent()) {
          object->SetActive(true);
        }
      }
      host_.Step(FRAME);
    }
  }

  // The texts the code writes into labels, by the end of the label's path.
  static std::map<std::string, std::vector<std::string>> CodeTexts() {
    std::map<std::string, std::vector<std::string>> texts;
    for (int page = 1; page <= DialogTutorial::PAGES_COUNT; ++page) {
      const std::pair<const char*, const char*> parts[] = {{".title", "Dialog Tutorial/Title"},
                                                           {".text", "Dialog Tutorial/Text"}};
      for (const auto& [key, label] : parts) {
        const std::vector<std::string> pageTexts = TextsOf("tutorial." + std::to_string(page) + key);
        texts[label].insert(texts[label].end(), pageTexts.begin(), pageTexts.end());
      }
    }
    for (int stars = 0; stars <= DialogWin::STARS_COUNT; ++stars) {
      texts["Dialog Win/Title"].push_back(Engine::Localization::Text("win.title_" + std::to_string(stars)));
    }
    for (int world = 0; world < GameController::WORLDS_COUNT; ++world) {
      const std::string key = LevelsController::WORLD_NAME_KEY + std::to_string(world);
      texts["World Name"].push_back(Engine::Localization::Text(key));
    }
    for (const AchievementDefs* defs : Engine::FindAll<AchievementDefs>(true)) {
      for (const AchievementDef& def : defs->Achievements()) {
        texts["Dialog Achievement/Text"].push_back(def.GetText());
        texts["Achievement Row/Text"].push_back(def.GetText());
      }
    }
    return texts;
  }

  // Every label of the scene with each text it may show; a text that leaves its box fails.
  void CheckScene(const std::string& scene, const std::string& language) {
    std::map<Engine::Label*, std::set<std::string>> candidates;
    for (Engine::Label* label : Engine::FindAll<Engine::Label>(true)) {
      // Every label, the empty ones too: the code may fill them.
      std::set<std::string>& texts = candidates[label];
      if (!label->Text().empty()) {
        texts.insert(label->Text());
      }
    }
    for (const Lib::UI::LocalizeText* localize : Engine::FindAll<Lib::UI::LocalizeText>(true)) {
      for (const Lib::UI::LocalizationEntry& entry : localize->Entries()) {
        if (Engine::Label* label = entry.textComponent.Get()) {
          for (const std::string& text : TextsOf(entry.key)) {
            candidates[label].insert(text);
          }
        }
      }
    }
    const auto codeTexts = CodeTexts();
    for (auto& [label, texts] : candidates) {
      const std::string path = PathOf(label->Object());
      for (const auto& [end, extra] : codeTexts) {
        if (path == end || EndsWith(path, "/" + end)) {
          texts.insert(extra.begin(), extra.end());
        }
      }
    }
    ASSERT_FALSE(candidates.empty()) << scene;
    for (const auto& [label, texts] : candidates) {
      const std::optional<Engine::UiPlace> place = Engine::PlaceOf(label->Object());
      if (!place) {
        continue;
      }
      const Engine::Vec2 box = place->rect.size;
      const std::string shown = label->Text();
      for (const std::string& text : texts) {
        label->SetText(text);
        for (const float scale : SCALES) {
          const Engine::Vec2 size = label->LaidOutSize(box, scale);
          EXPECT_TRUE(size.x <= box.x + SLACK && size.y <= box.y + SLACK)
              << language << ", " << scene << ": \"" << text << "\" in " << PathOf(label->Object()) << " is "
              << size.x << " x " << size.y << " in a box of " << box.x << " x " << box.y << " at scale " << scale;
        }
      }
      label->SetText(shown);
    }
  }
};

TEST_F(TextFitTest, EveryTextOfEveryScreenAndDialogFitsItsBoxInEveryLanguage) {
  for (const char* language : SettingsPanel::LANGUAGES) {
    ASSERT_TRUE(Engine::Localization::SetLanguage(language));
    for (const char* scene : {MENU_SCENE, LEVELS_SCENE, GAME_SCENE}) {
      SCOPED_TRACE(std::string(language) + " " + scene);
      Globals::Instance().SetLevelIndexToLoad(0);
      ASSERT_TRUE(host_.GetRuntime().LoadSceneNow(scene));
      host_.Step(FRAME);
      ShowEverything();
      CheckScene(scene, language);
    }
  }
}

}  // namespace
