/*
 * Checks the order in which sprite renderers are drawn, and how a renderer takes its layer and
 * order. Small helpers create named objects with a one-pixel sprite and read the sorted renderers
 * back as names, so an expected order is a plain list from back to front. Renderers compare by
 * layer, then by order, then by place in the hierarchy, and a sorting group makes its subtree
 * compare as one item. Refused settings are checked through the host's error log.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/host/HeadlessHost.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using Engine::HeadlessHost;
using Engine::LogLevel;
using Engine::SceneObject;
using Engine::SpriteRenderer;
using Names = std::vector<std::string>;

// Made once and shared, since the tests need only some sprite: a renderer without one is left out
// of the draw order.
std::shared_ptr<const Engine::Sprite> Dot() {
  static const std::uint32_t pixel = 0xffffffffu;
  static auto sprite = Engine::Sprite::Create(Engine::Texture::FromPixels(1, 1, {&pixel, 1}), {0, 0, 1, 1},
                                              {0.5f, 0.5f}, 100.0f);
  return sprite;
}

// A null parent makes a root object. At equal keys the order of these calls matters, because
// siblings are drawn in the order they were created.
SpriteRenderer& Drawn(const std::string& name, SceneObject* parent, const char* layer, int order) {
  auto& renderer = SceneObject::Create(name, parent).AddComponent<SpriteRenderer>();
  renderer.SetSprite(Dot());
  renderer.SetSortingLayerName(layer);
  renderer.SetSortingOrder(order);
  return renderer;
}

// Asks the engine afresh on each call, so a test can change the hierarchy and compare again.
Names DrawnNames(HeadlessHost& host) {
  Names names;
  for (SpriteRenderer* renderer : Engine::RenderersInDrawOrder(host.GetRuntime())) {
    names.push_back(renderer->Object().Name());
  }
  return names;
}

TEST(DrawOrder, LayerThenOrderThenHierarchy) {
  HeadlessHost host;
  SceneObject& root = SceneObject::Create("root");
  // The layer outweighs the order: this one is drawn last in spite of -5, and "sky" comes first in
  // spite of 100. The two floor tiles tie on both and fall back to creation order.
  Drawn("ui", &root, "UI", -5);
  Drawn("item-front", &root, "Items", 74);
  Drawn("item-back", &root, "Items", -19);
  Drawn("tile-first", &root, "Floor Tiles", 0);
  Drawn("tile-second", &root, "Floor Tiles", 0);
  Drawn("sky", nullptr, "Background", 100);
  EXPECT_EQ(DrawnNames(host), (Names{"sky", "tile-first", "tile-second", "item-back", "item-front", "ui"}));
}

TEST(DrawOrder, AParentComesBeforeItsChildrenAtEqualKeys) {
  HeadlessHost host;
  SpriteRenderer& parent = Drawn("parent", nullptr, "Items", 0);
  Drawn("child", &parent.Object(), "Items", 0);
  Drawn("sibling", nullptr, "Items", 0);
  EXPECT_EQ(DrawnNames(host), (Names{"parent", "child", "sibling"}));
  // Moving the parent takes its child along, so "sibling" is now the first of the three.
  parent.Object().SetAsLastSibling();
  EXPECT_EQ(DrawnNames(host), (Names{"sibling", "parent", "child"}));
}

TEST(DrawOrder, SortingGroupsSortTheirSubtreeAsOne) {
  HeadlessHost host;
  // Two pieces, each body with eyes on top; the lower piece (higher order) is in front.
  for (const auto& [name, order] : {std::pair{"upper", 10}, std::pair{"lower", 20}}) {
    SceneObject& piece = SceneObject::Create(name);
    // The group's layer and order place the whole piece among the others, while the parts' own
    // values count only within it.
    auto& group = piece.AddComponent<Engine::SortingGroup>();
    group.SetSortingLayerName("Items");
    group.SetSortingOrder(order);
    // Created before the body, so only its higher order can put the eyes on top.
    Drawn(std::string(name) + "-eyes", &piece, "Default", 1);
    Drawn(std::string(name) + "-body", &piece, "Default", 0);
  }
  // A loose renderer between the groups' orders lands between them, not between their parts.
  Drawn("loose", nullptr, "Items", 15);
  // Outside the groups the keys are 10, 15 and 20 on one layer, which puts the loose renderer
  // between the pieces.
  EXPECT_EQ(DrawnNames(host), (Names{"upper-body", "upper-eyes", "loose", "lower-body", "lower-eyes"}));
}

TEST(DrawOrder, NestedGroupsAndDisabledPartsAreHonoured) {
  HeadlessHost host;
  SceneObject& outer = SceneObject::Create("outer");
  outer.AddComponent<Engine::SortingGroup>().SetSortingOrder(1);
  SceneObject& inner = SceneObject::Create("inner", &outer);
  // Compared only with what is inside the outer group. Against the whole scene, -1 would have put
  // it ahead of "before", which has 0.
  inner.AddComponent<Engine::SortingGroup>().SetSortingOrder(-1);
  Drawn("inner-part", &inner, "UI", 0);
  Drawn("outer-part", &outer, "Default", 0);
  Drawn("before", nullptr, "Default", 0);
  SpriteRenderer& hidden = Drawn("hidden", nullptr, "UI", 0);
  SpriteRenderer& disabled = Drawn("disabled", nullptr, "UI", 0);
  // One of three ways to drop out of drawing: no sprite here, then an inactive object and a
  // disabled renderer below.
  Drawn("no-sprite", nullptr, "UI", 0).SetSprite(nullptr);
  hidden.Object().SetActive(false);
  disabled.SetEnabled(false);
  // The inner group (order -1) is drawn before the outer part, though its renderer is on "UI".
  EXPECT_EQ(DrawnNames(host), (Names{"before", "inner-part", "outer-part"}));
}

TEST(SortingLayers, NamesAndIdsInDrawOrder) {
  EXPECT_EQ(Engine::SortingLayers::IdOf("Default"), 0);
  // Ids rise from back to front, so comparing ids compares depth. An unknown name gives -1, which
  // is no layer's id.
  EXPECT_LT(Engine::SortingLayers::IdOf("Background"), Engine::SortingLayers::IdOf("Floor Tiles"));
  EXPECT_LT(Engine::SortingLayers::IdOf("Floor Items"), Engine::SortingLayers::IdOf("Items"));
  EXPECT_LT(Engine::SortingLayers::IdOf("Effects"), Engine::SortingLayers::IdOf("UI"));
  EXPECT_EQ(Engine::SortingLayers::NameOf(Engine::SortingLayers::IdOf("Items")), "Items");
  EXPECT_EQ(Engine::SortingLayers::IdOf("Nope"), -1);
}

TEST(SpriteRenderer, UnknownLayersAreRefusedAndLogged) {
  HeadlessHost host;
  auto& renderer = SceneObject::Create("o").AddComponent<SpriteRenderer>();
  renderer.SetSortingLayerName("Items");
  // A misspelt name and an unknown id each log one error and leave the renderer on the layer it
  // had.
  renderer.SetSortingLayerName("Itmes");
  renderer.SetSortingLayerId(99);
  EXPECT_EQ(renderer.SortingLayerName(), "Items");
  EXPECT_EQ(host.LogTexts(LogLevel::Error),
            (Names{"Sorting layer \"Itmes\" does not exist.", "Sorting layer id 99 does not exist."}));
}

TEST(SpriteRenderer, ConfiguresFromTemplateMembersAndReportsMistakes) {
  HeadlessHost host;
  auto& renderer = SceneObject::Create("Fruit0").AddComponent<SpriteRenderer>();
  // The "type" member is accepted without complaint, and the colour's fourth number, 0.5, is what
  // Opacity returns.
  renderer.Configure(nlohmann::json::parse(
      R"({"type":"SpriteRenderer","layer":"Items","order":3,"color":[1,0.5,0.25,0.5],"flipX":true})"));
  EXPECT_EQ(renderer.SortingLayerName(), "Items");
  EXPECT_EQ(renderer.SortingOrder(), 3);
  EXPECT_EQ(renderer.GetColor(), (Engine::Color{1, 0.5f, 0.25f, 0.5f}));
  EXPECT_FLOAT_EQ(renderer.Opacity(), 0.5f);
  EXPECT_TRUE(renderer.FlipX());
  EXPECT_FALSE(renderer.FlipY());
  EXPECT_TRUE(host.LogTexts(LogLevel::Error).empty());

  // A mistake does not end the reading: three bad members give three messages. The text "3" is not
  // converted to a number, and an unknown member is reported by its name.
  renderer.Configure(nlohmann::json::parse(R"({"layer":"Nowhere","order":"3","colour":[1,1,1]})"));
  EXPECT_EQ(renderer.SortingOrder(), 3);
  EXPECT_EQ(host.LogTexts(LogLevel::Error),
            (Names{"SpriteRenderer on \"Fruit0\": \"layer\" names no sorting layer (\"Nowhere\").",
                   "SpriteRenderer on \"Fruit0\": \"order\" must be a whole number.",
                   "SpriteRenderer on \"Fruit0\": \"colour\" is not a member of this component."}));
}

}  // namespace
