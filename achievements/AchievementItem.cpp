/*
 * Fills one row of the trophy list through two child objects, a picture and a label. Configure
 * stores the paths of the children, Bind looks them up once, and SetAchievement and the two
 * getters call Bind first, so they work before Awake. The paths therefore have to be configured
 * before the first of these calls.
 */
#include "achievements/AchievementItem.h"

#include "engine/core/SceneObject.h"
#include "engine/render/ConfigFields.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

void AchievementItem::Configure(const nlohmann::json& json) {
  Engine::ConfigFields fields(json, "AchievementItem", Object());
  fields.String("image", [this](const std::string& path) { _imagePath = path; });
  fields.String("text", [this](const std::string& path) { _textPath = path; });
}

void AchievementItem::Awake() { Bind(); }

// On first use: the menu fills its rows while their panel is still hidden, before they wake.
void AchievementItem::Bind() const {
  if (_bound) {
    return;
  }
  // Set before the search and whatever it finds: a missing child is not looked for again, and its
  // reference stays empty.
  _bound = true;
  if (Engine::SceneObject* picture = Object().FindChild(_imagePath)) {
    _image = picture->GetComponent<Engine::Image>();
  }
  if (Engine::SceneObject* text = Object().FindChild(_textPath)) {
    _text = text->GetComponent<Engine::Label>();
  }
}

// Picture and label are handled separately, so a row that lacks one of them still shows the other.
void AchievementItem::SetAchievement(const AchievementDef& def, bool unlocked,
                                     std::shared_ptr<const Engine::Sprite> lockedSprite) {
  Bind();
  Engine::Label* text = _text.Get();
  Engine::Image* image = _image.Get();
  if (unlocked) {
    if (text != nullptr) {
      text->SetText(def.GetText());
      text->SetColor(Engine::Color::White());
    }
    if (image != nullptr) {
      image->SetSprite(Engine::Sprites::Get(def.image));
    }
    return;
  }
  if (text != nullptr) {
    text->SetText(def.GetHeader());
  }
  if (image != nullptr) {
    image->SetSprite(std::move(lockedSprite));
  }
}
