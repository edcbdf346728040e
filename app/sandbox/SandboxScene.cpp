/*
 * Builds the sandbox from a world of sprites seen by one camera and a canvas of labels and
 * controls. Small helpers create an object with its components and return it, so that calls can be
 * chained. BuildSandbox makes the characters, the button and the switch before the controller,
 * whose constructor takes them all. AddSandboxCrowd extends a scene that already exists: it
 * searches the current roots for a canvas, so its labels appear only when it is called after
 * BuildSandbox.
 */
#include "app/sandbox/SandboxScene.h"

#include <string>
#include <vector>

#include "app/sandbox/SandboxCaption.h"
#include "app/sandbox/SandboxCharacter.h"
#include "app/sandbox/SandboxController.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/Localization.h"
#include "engine/text/TextTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

constexpr Engine::Color SKY{0.62f, 0.85f, 0.96f, 1.0f};
constexpr float TILE = 0.94f;

Engine::SpriteRenderer& Sprite(const char* name, SceneObject* parent, const char* sprite, Vec3 position,
                               const char* layer, int order = 0) {
  SceneObject& object = SceneObject::Create(name, parent);
  object.SetLocalPosition(position);
  auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
  renderer.SetSpriteByName(sprite);
  renderer.SetSortingLayerName(layer);
  renderer.SetSortingOrder(order);
  return renderer;
}

// A character of parts sorted as one: its order follows its depth on the screen, like the
// game's pieces, so the lower one is drawn in front.
SceneObject& Character(const char* name, Vec3 position, Engine::Color tint) {
  SceneObject& root = SceneObject::Create(name);
  root.SetLocalPosition(position);
  auto& group = root.AddComponent<Engine::SortingGroup>();
  group.SetSortingLayerName("Items");
  // Lower on the screen means a higher order: y = -1.9 gives about 190 and y = -2.15 about 215, so
  // Orange is drawn over Berry.
  group.SetSortingOrder(static_cast<int>(-100.0f * position.y));
  // The parts use orders 0 and 1 only among themselves; the group's layer and order place the
  // whole character among the others. The tint is set on the body's renderer alone.
  SceneObject& body = Sprite("Body", &root, "sandbox/body", {0, 0, 0}, "Default").Object();
  body.GetComponent<Engine::SpriteRenderer>()->SetColor(tint);
  Sprite("EyeLeft", &body, "sandbox/eye", {-0.14f, 0.5f, 0}, "Default", 1);
  // The right eye is the left one mirrored by its scale, which the animation keeps.
  Sprite("EyeRight", &body, "sandbox/eye", {0.14f, 0.5f, 0}, "Default", 1).Object().SetLocalScale({-1, 1, 1});
  Sprite("Mouth", &body, "sandbox/mouth", {0, 0.3f, 0}, "Default", 1);
  root.AddComponent<Engine::Animator>().SetController("sandbox");
  root.AddComponent<SandboxCharacter>();
  return root;
}

// The anchor is also the pivot, so the position is the offset of the object's own corner or edge
// from the same one of its parent. With anchor {1, 0} and position {-40, 40}, the lower right
// corner lies 40 units in from the parent's lower right corner.
SceneObject& UiObject(const char* name, SceneObject& parent, Vec2 anchor, Vec2 size, Vec2 position) {
  SceneObject& object = SceneObject::Create(name, &parent);
  auto& rect = object.AddComponent<Engine::RectTransform>();
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return object;
}

Engine::Label& Text(SceneObject& object, std::string text, float size, Engine::HorizontalAlign align) {
  auto& label = object.AddComponent<Engine::Label>();
  label.SetText(std::move(text));
  label.SetFontSize(size);
  label.SetAlignment(align, Engine::VerticalAlign::Middle);
  return label;
}

// Reads a text from a given language's table without changing the current language. The found text
// belongs to the table, which is local here, so it is returned as a copy. A missing table or key
// gives the key itself.
std::string TextIn(const char* language, const char* key) {
  const auto table = Engine::TextTable::Load(language);
  const std::string* text = table ? table->Find(key) : nullptr;
  return text != nullptr ? *text : std::string(key);
}

void BuildWorld() {
  SceneObject& camera = SceneObject::Create("Camera");
  camera.SetLocalPosition({0, 0, -10});
  camera.AddComponent<Engine::Camera>().SetBackgroundColor(SKY);

  Sprite("Hill", nullptr, "sandbox/hill", {0, -0.95f, 0}, "Background");
  SceneObject& floor = SceneObject::Create("Floor");
  for (int column = 0; column < 7; ++column) {
    // Seven tiles side by side, with centres from -3.29 to 2.35 in steps of one tile width.
    Sprite("Tile", &floor, "sandbox/tile", {-3.29f + TILE * static_cast<float>(column), -1.6f, 0}, "Floor Tiles");
  }
  const Vec3 stars[] = {{-5.3f, 0.6f, 0}, {4.4f, 1.6f, 0}, {2.6f, 2.9f, 0}};
  for (std::size_t i = 0; i < std::size(stars); ++i) {
    SceneObject& star = Sprite("Star", nullptr, "sandbox/star", stars[i], "Effects").Object();
    star.SetLocalScale({2, 2, 1});
    // One turn takes 4, 5 or 6 seconds depending on the star, so they do not spin in step; -1
    // repeats the turn without end.
    Engine::Tweens::Rotation(star, -360.0f, 4.0f + static_cast<float>(i)).SetLoops(-1);
  }
}

}  // namespace

void BuildSandbox() {
  BuildWorld();
  std::vector<SceneObject*> characters = {&Character("Berry", {0.7f, -1.9f, 0}, {1.0f, 0.55f, 0.75f, 1}),
                                          &Character("Orange", {-0.45f, -2.15f, 0}, Engine::Color::White())};

  SceneObject& canvas = SceneObject::Create("Canvas");
  canvas.AddComponent<Engine::Canvas>();
  Text(UiObject("Title", canvas, {0.5f, 1}, {900, 100}, {0, -24}), Engine::Localization::Text("app.name"), 72,
       Engine::HorizontalAlign::Center);
  // The same key in two languages at once.
  Text(UiObject("English", canvas, {0, 1}, {560, 50}, {32, -140}), TextIn("en", "levels.title"), 34,
       Engine::HorizontalAlign::Left);
  // These two labels are given fixed texts, so they stay as they are when the switch changes the
  // language.
  Text(UiObject("German", canvas, {0, 1}, {560, 50}, {32, -192}), TextIn("de", "levels.title"), 34,
       Engine::HorizontalAlign::Left);

  SceneObject& play = UiObject("Play", canvas, {1, 0}, {240, 90}, {-40, 40});
  play.AddComponent<Engine::Image>().SetSpriteByName("sandbox/button");
  auto& button = play.AddComponent<Engine::Button>();
  SceneObject& caption = UiObject("Caption", play, {0.5f, 0.5f}, {220, 80}, {0, 0});
  // The text is left empty because SandboxCaption fills it in. The label has to be added first,
  // since the caption looks for it on the same object when it refreshes.
  Text(caption, {}, 40, Engine::HorizontalAlign::Center);
  caption.AddComponent<SandboxCaption>("menu.play");

  SceneObject& language = UiObject("Language", canvas, {1, 0}, {120, 64}, {-320, 53});
  language.AddComponent<Engine::Image>().SetSpriteByName("sandbox/switch_off");
  SceneObject& on = UiObject("On", language, {0.5f, 0.5f}, {120, 64}, {0, 0});
  auto& onImage = on.AddComponent<Engine::Image>();
  onImage.SetSpriteByName("sandbox/switch_on");
  // The "on" picture covers the whole switch, so it must let clicks through to the toggle beneath
  // it.
  onImage.SetRaycastTarget(false);
  auto& toggle = language.AddComponent<Engine::Toggle>();
  toggle.SetCheckGraphic(&onImage);
  // Shows the current language without reporting a change, as nothing has been switched yet. A
  // language other than German counts as "on".
  toggle.SetIsOnWithoutNotify(Engine::Localization::Language() != "de");
  SceneObject& languageName = UiObject("LanguageName", canvas, {1, 0}, {220, 64}, {-460, 53});
  Text(languageName, {}, 32, Engine::HorizontalAlign::Right).SetColor({0.1f, 0.2f, 0.35f, 1});
  languageName.AddComponent<SandboxCaption>("language.name");

  SceneObject& controller = SceneObject::Create("Sandbox");
  controller.AddComponent<Engine::AudioSource>();
  controller.AddComponent<SandboxController>(button, toggle, std::move(characters));
}

// Negative or zero counts add nothing of that kind, though the crowd's root object is created in
// any case.
void AddSandboxCrowd(int sprites, int labels) {
  static const char* const LAYERS[] = {"Floor Items", "Items", "Effects"};
  static const char* const KEYS[] = {"world.0", "world.1", "world.2", "menu.play", "settings.music"};
  SceneObject& crowd = SceneObject::Create("Crowd");
  for (int i = 0; i < sprites; ++i) {
    // The stars fill a grid of 25 columns by 20 rows, from (-6, -3.6) to (6, 4). Star 500 lands on
    // star 0 again, so larger crowds pile up instead of leaving the grid.
    const float x = -6.0f + 0.5f * static_cast<float>(i % 25);
    const float y = -3.6f + 0.4f * static_cast<float>((i / 25) % 20);
    // The remainders by 3 and 7 spread the stars over 21 pairs of layer and order, so neighbours
    // in the list differ in both.
    auto& star = Sprite("Star", &crowd, "sandbox/star", {x, y, 0}, LAYERS[i % 3], i % 7);
    star.SetOpacity(0.8f);
    if (i % 2 == 0) {
      Engine::Tweens::Rotation(star.Object(), 360.0f, 3.0f).SetLoops(-1);
    }
  }
  SceneObject* canvas = nullptr;
  // The search does not stop at the first match, so with several canvases the last root that has
  // one gets the labels.
  for (const auto& root : Engine::Runtime::Current().Roots()) {
    if (root->GetComponent<Engine::Canvas>() != nullptr) {
      canvas = root.get();
    }
  }
  if (canvas == nullptr) {
    return;
  }
  for (int i = 0; i < labels; ++i) {
    // Four labels to a row, filled from the bottom left upwards: label 5 is at (340, 320). The
    // step of 300 leaves 20 units between labels 280 wide.
    const Vec2 position{40.0f + 300.0f * static_cast<float>(i % 4), 260.0f + 60.0f * static_cast<float>(i / 4)};
    Text(UiObject("CrowdLabel", *canvas, {0, 0}, {280, 50}, position),
         Engine::Localization::Text(KEYS[static_cast<std::size_t>(i) % std::size(KEYS)]), 28,
         Engine::HorizontalAlign::Left);
  }
}
