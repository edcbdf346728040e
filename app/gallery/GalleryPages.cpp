/*
 * Makes the list of gallery pages, each a title with a function that fills a root object when the
 * page is shown. The builders take cells from GalleryGrid, stand template characters on floor
 * tiles through Character and Floor, and give them a StateCycler with the states to play.
 * GalleryPages lists the fixed pages first, then one per world, then sheets of the pictures found
 * in the art folders at the time of the call. Templates, states and children are found by name, so
 * the strings here must match the content; the builders check for a null object before using it.
 */
#include "app/gallery/GalleryPages.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "app/gallery/GalleryCaptions.h"
#include "app/gallery/GalleryLayout.h"
#include "app/gallery/ParticlesPage.h"
#include "app/gallery/StateCycler.h"
#include "core/BoardConstants.h"
#include "engine/core/Runtime.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;

constexpr float TILE = BoardConstants::TILE_WIDTH;
// Below the page title, which the gallery writes at the top.
const Vec2 SCREEN_CENTER{0.0f, -0.3f};
// Around SCREEN_CENTER this spans y from 3.3 down to -3.9, which leaves HEADER_Y just above the
// top row of cells.
const Vec2 SCREEN_AREA{12.6f, 7.2f};
constexpr float HEADER_Y = 3.42f;

const std::vector<std::string> HEADS = {"HeadRight", "HeadLeft", "HeadUp", "HeadDown"};

// Takes the first list by value, so the caller's copy stays as it was unless it is moved in.
std::vector<std::string> Concat(std::vector<std::string> first, const std::vector<std::string>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

const std::vector<std::string>& FruitStates() {
  // Built on the first call and then shared by reference: 6 states, the 4 heads and FadeOut make
  // 11, which is also the column count of the fruits page.
  static const auto states = Concat({"Idle", "Start", "Blink", "Jump", "Spy", "Crazy"}, Concat(HEADS, {"FadeOut"}));
  return states;
}

const std::vector<std::string>& HedgehogStates() {
  // Seven states, the four heads and FadeOut make 12, the widest row of the animals page.
  static const auto states =
      Concat({"Idle", "Start", "Sleep", "HitRight", "HitLeft", "HitUp", "HitDown"}, Concat(HEADS, {"FadeOut"}));
  return states;
}

// The anteater's states for one looking direction (0 right, 1 up, 2 left, 3 down).
std::vector<std::string> AnteaterStates(int direction) {
  static const std::array<const char*, 4> blinks = {"Blink0", "", "Blink2", "Blink3"};
  // The idle state must stay first: callers take front() as the look that goes with the whole
  // list.
  std::vector<std::string> states = {"Idle" + std::to_string(direction)};
  // An empty entry means that direction has no blink state, so the lists may differ in length; the
  // longest possible is 8.
  if (*blinks[static_cast<std::size_t>(direction)] != '\0') {
    states.emplace_back(blinks[static_cast<std::size_t>(direction)]);
  }
  states.emplace_back("Start");
  return Concat(Concat(states, HEADS), {"FadeOut"});
}

// Indexed by the same looking direction as AnteaterStates, so the order must match.
const std::array<const char*, 4> TONGUES = {"TongueRight", "TongueUp", "TongueLeft", "TongueDown"};

// Carries position and page scale on a parent object, which leaves the child's own scale free for
// its template or animation.
SceneObject& Holder(SceneObject& parent, std::string name, Vec2 position, float scale) {
  SceneObject& holder = SceneObject::Create(std::move(name), &parent);
  holder.SetLocalPosition({position.x, position.y, 0.0f});
  holder.SetLocalScale({scale, scale, 1.0f});
  return holder;
}

SceneObject& Picture(SceneObject& parent, const std::string& sprite, std::string_view layer, int order,
                     Vec2 position, float scale) {
  SceneObject& object = Holder(parent, sprite, position, scale);
  auto& renderer = object.AddComponent<Engine::SpriteRenderer>();
  renderer.SetSpriteByName(sprite);
  renderer.SetSortingLayerName(layer);
  renderer.SetSortingOrder(order);
  return object;
}

// A floor tile of the meadow under a character, so it is seen on the ground it plays on.
void Floor(SceneObject& parent, Vec2 center, float scale, int variant) {
  // The tile picture is placed by its top left corner, so the corner is found half a scaled tile
  // left of the centre and half a scaled tile above it.
  const Vec2 topLeft{center.x - TILE * 0.5f * scale, center.y + TILE * 0.5f * scale};
  // Even and odd variants alternate two tiles; callers that pass row plus column get a chequered
  // floor.
  Picture(parent, variant % 2 == 0 ? "world0/tile1" : "world0/tile5", "Floor Tiles", 0, topLeft, scale);
}

// A character from its template under a holder of the given scale, cycling through states.
SceneObject* Character(SceneObject& parent, const std::string& templateName, Vec2 position, float scale,
                       std::vector<std::string> states, std::string look = {}) {
  SceneObject& holder = Holder(parent, templateName + " holder", position, scale);
  SceneObject* character = Engine::Templates::Instantiate(templateName, &holder, {position.x, position.y, 0.0f});
  // The caller gets null and must check before using the result; the empty holder stays on the
  // page.
  if (character == nullptr) {
    return nullptr;
  }
  // The holder already carries the position, so the character must sit at its local origin or it
  // would be shifted a second time.
  character->SetLocalPosition({0.0f, 0.0f, 0.0f});
  character->AddComponent<StateCycler>().Setup(std::move(states), std::move(look));
  return character;
}

// The name of what a cell shows, under it.
void CellCaption(SceneObject& root, const GalleryCell& cell, const std::string& text) {
  // The text sits 0.1 units above the cell's lower edge. The width is in reference pixels, 100 to
  // the unit, so a cell 1.8 units wide gives 180.
  Caption(root, text, {cell.center.x, cell.center.y - cell.size.y * 0.5f + 0.1f}, CAPTION_SIZE, cell.size.x * 100.0f);
}

// A particle playing one animation over and over, under a holder that scales it up for
// the page (its own scale belongs to the animation).
void Effect(SceneObject& parent, const std::string& animation, Vec2 position, float scale) {
  SceneObject& holder = Holder(parent, animation, position, scale);
  SceneObject* particle = Engine::Templates::Instantiate("Sprite Particle", &holder, {position.x, position.y, 0.0f});
  if (particle == nullptr) {
    return;
  }
  // As in Character, the holder alone places the particle.
  particle->SetLocalPosition({0.0f, 0.0f, 0.0f});
  particle->AddComponent<StateCycler>().Setup({animation});
}

// One row for each of the eight fruits and one column per state. Captions stand only above the
// columns, taking their x from the first row of cells.
void BuildFruits(SceneObject& root) {
  const auto& states = FruitStates();
  const int columns = static_cast<int>(states.size());
  const auto cells = GalleryGrid(SCREEN_CENTER, SCREEN_AREA, columns, 8);
  const float scale = 0.8f;
  for (int column = 0; column < columns; ++column) {
    Caption(root, states[static_cast<std::size_t>(column)], {cells[static_cast<std::size_t>(column)].center.x, HEADER_Y});
  }
  for (int fruit = 0; fruit < 8; ++fruit) {
    for (int column = 0; column < columns; ++column) {
      // Cells run row by row: fruit 2 in column 3 of 11 is cell 2 * 11 + 3 = 25.
      const Vec2 center = cells[static_cast<std::size_t>(fruit * columns + column)].center;
      Floor(root, center, scale, fruit + column);
      // With a one-state list the character stays on the state its column names.
      Character(root, "Fruit" + std::to_string(fruit), center, scale, {states[static_cast<std::size_t>(column)]});
    }
  }
}

void BuildAnimals(SceneObject& root) {
  // The hedgehog's 12 states set the width. An anteater row needs at most 8 states and one tongue
  // cell, so it always fits; a longer anteater list would run into the next row.
  const int columns = static_cast<int>(HedgehogStates().size());
  const auto cells = GalleryGrid(SCREEN_CENTER, SCREEN_AREA, columns, 5);
  const float scale = 0.85f;
  for (int column = 0; column < columns; ++column) {
    const Vec2 center = cells[static_cast<std::size_t>(column)].center;
    Floor(root, center, scale, column);
    Character(root, "Hedgehog", center, scale, {HedgehogStates()[static_cast<std::size_t>(column)]});
    CellCaption(root, cells[static_cast<std::size_t>(column)], HedgehogStates()[static_cast<std::size_t>(column)]);
  }
  for (int direction = 0; direction < 4; ++direction) {
    const auto states = AnteaterStates(direction);
    const std::string look = states.front();
    // Row 0 belongs to the hedgehog, so direction 0 starts at row 1.
    const int row = direction + 1;
    // Runs one step past the states on purpose: that last pass is the tongue's cell, where
    // states[column] must not be read.
    for (std::size_t column = 0; column <= states.size(); ++column) {
      const GalleryCell& cell = cells[static_cast<std::size_t>(row * columns) + column];
      const Vec2 center = cell.center;
      Floor(root, center, scale, row + static_cast<int>(column));
      if (column < states.size()) {
        Character(root, "Anteater", center, scale, {states[column]}, look);
        CellCaption(root, cell, states[column]);
        continue;
      }
      // The last cell of each row shows the tongue of that look, licking half a tile.
      SceneObject* anteater = Character(root, "Anteater", center, scale, {look});
      CellCaption(root, cell, TONGUES[static_cast<std::size_t>(direction)]);
      // The tongue is a child of the template and may be absent, as may the anteater itself; the
      // cell then keeps just its floor and caption.
      SceneObject* tongue = anteater ? anteater->FindChild(TONGUES[static_cast<std::size_t>(direction)]) : nullptr;
      if (tongue != nullptr) {
        tongue->SetActive(true);
        // Only the x scale is replaced, by half a tile; y and z keep the template's values.
        const Vec3 size = tongue->LocalScale();
        tongue->SetLocalScale({TILE * 0.5f, size.y, size.z});
      }
    }
  }
}

// Every character playing all of its states in turn, large.
void BuildParade(SceneObject& root) {
  struct Actor {
    std::string templateName;
    std::vector<std::string> states;
    std::string look;
  };
  // Eight fruits, the hedgehog and four anteater looks make 13 actors for the 7 x 2 grid's 14
  // cells. The loop below drops actors that find no cell, so adding more than one needs a larger
  // grid.
  std::vector<Actor> actors;
  for (int fruit = 0; fruit < 8; ++fruit) {
    actors.push_back({"Fruit" + std::to_string(fruit), FruitStates(), {}});
  }
  actors.push_back({"Hedgehog", HedgehogStates(), {}});
  for (int direction = 0; direction < 4; ++direction) {
    auto states = AnteaterStates(direction);
    // Copied before states is moved into the actor, after which front() could no longer be relied
    // on.
    std::string look = states.front();
    actors.push_back({"Anteater", std::move(states), std::move(look)});
  }
  const auto cells = GalleryGrid(SCREEN_CENTER, SCREEN_AREA, 7, 2);
  const float scale = 1.45f;
  for (std::size_t i = 0; i < actors.size() && i < cells.size(); ++i) {
    const Vec2 center = cells[i].center + Vec2{0.0f, -0.4f};
    Floor(root, center, scale, static_cast<int>(i));
    SceneObject* actor = Character(root, actors[i].templateName, center, scale, actors[i].states, actors[i].look);
    if (actor != nullptr) {
      // Opens with the first state's name; StateCaption rewrites it whenever the cycler moves on.
      Engine::Label& caption = Caption(root, actors[i].states.front(), center + Vec2{0.0f, -0.95f});
      // Character attaches the cycler before it returns a non-null object, so the component is
      // there to dereference.
      actor->AddComponent<StateCaption>().Setup(*actor->GetComponent<StateCycler>(), caption);
    }
  }
}

// A world 1 decoration with its light or smoke playing on it, as the field emits them: at
// the decoration's position, or at its chimney for smoke.
void DecorationEffect(SceneObject& root, const GalleryCell& cell, int item, const std::string& animation, bool smoke) {
  SceneObject* decoration = Engine::Templates::Instantiate("World1 Item " + std::to_string(item), &root, {});
  // Without its decoration the whole cell stays empty, caption included.
  if (decoration == nullptr) {
    return;
  }
  FitInto(*decoration, cell, 1.0f);
  // Read after FitInto, which has just set both the scale and the position that the effect relies
  // on.
  const float scale = decoration->LocalScale().x;
  Vec2 at = decoration->LocalPosition().XY();
  if (smoke && decoration->ChildCount() > 0) {
    // The child's position is in the decoration's own unscaled units: a child 2 units up, at scale
    // 0.5, is drawn 1 unit up.
    at = at + decoration->Child(0).LocalPosition().XY() * scale;
  }
  Effect(root, animation, at, scale);
  CellCaption(root, cell, animation);
}

void BuildEffects(SceneObject& root) {
  // All 15 cells are spoken for by number: 0 to 2 the first three scenes, 3 to 5 the mud drops, 6
  // the tongue hit, 7 the smoke, 8 to 13 the lights and 14 the skyscraper. A new effect needs a
  // larger grid.
  const auto cells = GalleryGrid(SCREEN_CENTER, SCREEN_AREA, 5, 3);
  const float scale = 1.6f;
  const Vec2 down{0.0f, -0.25f};
  {  // two equal fruits pairing up
    const Vec2 c = cells[0].center + down;
    for (float side : {-1.0f, 1.0f}) {
      // Each fruit stands half a scaled tile from the middle, so the two tiles meet exactly where
      // the heart plays.
      const Vec2 at = c + Vec2{side * TILE * 0.5f * 1.2f, 0.0f};
      Floor(root, at, 1.2f, side < 0.0f ? 0 : 1);
      Character(root, "Fruit4", at, 1.2f, {"Idle"});
    }
    Effect(root, "Heart", c, scale);
    CellCaption(root, cells[0], "Heart");
  }
  {  // a fruit running into a hedgehog
    const Vec2 c = cells[1].center + down;
    Floor(root, c + Vec2{-0.56f, 0.0f}, 1.2f, 0);
    Floor(root, c + Vec2{0.56f, 0.0f}, 1.2f, 1);
    Character(root, "Fruit1", c + Vec2{-0.56f, 0.0f}, 1.2f, {"Idle"});
    Character(root, "Hedgehog", c + Vec2{0.56f, 0.0f}, 1.2f, {"HitRight"});
    Effect(root, "Fight", c, scale);
    CellCaption(root, cells[1], "Fight");
  }
  {  // a fruit sinking into mud
    const Vec2 c = cells[2].center + down;
    // Floor, mud, fruit and overlay share the scale 1.8, so they keep their sizes relative to each
    // other.
    Floor(root, c, 1.8f, 0);
    Picture(root, "world0/mud", "Floor Items", 0, c, 1.8f);
    Character(root, "Fruit2", c, 1.8f, {"FadeOut"});
    Effect(root, "MudOverlay", c, 1.8f);
    CellCaption(root, cells[2], "MudOverlay");
  }
  for (int drop = 0; drop < 3; ++drop) {
    const GalleryCell& cell = cells[static_cast<std::size_t>(3 + drop)];
    Effect(root, "MudParticle" + std::to_string(drop), cell.center, 4.0f);
    CellCaption(root, cell, "MudParticle" + std::to_string(drop));
  }
  {  // the tongue hitting a fruit
    const Vec2 c = cells[6].center + down;
    Floor(root, c, 1.8f, 1);
    Character(root, "Fruit5", c, 1.8f, {"Idle"});
    Effect(root, "TongueHit", c, scale);
    CellCaption(root, cells[6], "TongueHit");
  }
  DecorationEffect(root, cells[7], 14, "Smoke", true);
  for (int light = 0; light < 4; ++light) {
    DecorationEffect(root, cells[static_cast<std::size_t>(8 + light)], 14, "Light" + std::to_string(light), false);
  }
  // Goes on with the same numbering, so lights 4 and 5 land in cells 12 and 13, on decoration 16
  // instead of 14.
  for (int light = 4; light < 6; ++light) {
    DecorationEffect(root, cells[static_cast<std::size_t>(8 + light)], 16, "Light" + std::to_string(light), false);
  }
  DecorationEffect(root, cells[14], 15, "Skyscraper", false);
}

// The tutorial's five animated pages and the menu title's intro, as the dialogs play them.
void BuildInterfaceMotion(SceneObject& root) {
  // This grid spans y from 2.9 to -0.7 only, which keeps the lower part of the screen for the menu
  // title.
  const auto cells = GalleryGrid({0.0f, 1.1f}, {12.6f, 3.6f}, 5, 1);
  for (int page = 0; page < 5; ++page) {
    const GalleryCell& cell = cells[static_cast<std::size_t>(page)];
    if (SceneObject* pages = Engine::Templates::Instantiate("Tutorial Pages", &root, {})) {
      // Fitted before the cycler is attached, so the size comes from the template as it was
      // instantiated.
      FitInto(*pages, cell, 1.0f);
      // The states are named "1" to "5", while page counts from 0.
      pages->AddComponent<StateCycler>().Setup({std::to_string(page + 1)});
    }
    CellCaption(root, cell, "Tutorial page " + std::to_string(page + 1));
  }
  // The title goes on the page's canvas because it is placed by a RectTransform, in reference
  // pixels: -220 is 2.2 units down.
  if (SceneObject* title = Engine::Templates::Instantiate("Menu Title", &PageCanvas(root), {})) {
    if (auto* rect = title->GetComponent<Engine::RectTransform>()) {
      rect->SetAnchoredPosition({0.0f, -220.0f});
    }
    title->AddComponent<StateCycler>().Setup({"Intro"});
  }
}

// A level as the game screen lays it out: the world's background, its floor tiles and
// decorations, pieces of every kind on an 8 x 6 board, and the in-game controls, so the
// characters can be judged on the ground they play on.
struct Placed {
  // The number in the template's name, as in "World0 Item 8".
  int item;
  Vec2 position;
};

// Digits are fruits, H the hedgehog, S the world's item 0, and a, u, l, d an anteater looking
// right, up, left or down. M, >, ^, < and v are floor items 21 to 25, and a dot is bare floor.
// BuildLevel reads MAP_ROWS rows of MAP_COLUMNS characters without checking, so the table must
// cover that size.
const std::array<const char*, 6> LEVEL_ROWS = {
    "a.0..S.1",
    "H..0..M.",
    "..^.2..l",
    ".S.5...3",
    "1..2.H..",
    "u.6.>.6d",
};

// Standing decorations around the board of each world (template index, position).
const std::array<std::vector<Placed>, 3> LEVEL_DECORATIONS = {{
    {{8, {-5.3f, -0.6f}}, {9, {5.3f, 0.9f}}, {7, {-4.6f, 2.3f}}, {18, {4.6f, -2.4f}}, {11, {5.6f, -3.3f}},
     {13, {-4.4f, -3.1f}}, {15, {-5.7f, -3.2f}}},
    {{14, {-5.1f, 0.4f}}, {15, {5.4f, 0.4f}}, {16, {5.0f, -2.9f}}, {7, {-4.3f, -2.7f}}, {12, {-5.6f, -3.3f}},
     {17, {4.2f, 2.0f}}},
    {{7, {-5.3f, -0.8f}}, {13, {5.4f, 0.9f}}, {14, {5.0f, -2.9f}}, {17, {-5.1f, -3.2f}}, {19, {4.1f, -3.4f}},
     {11, {-4.6f, 0.4f}}},
}};

// Draw order inside the items layer: what stands lower on the screen comes in front.
int GroundOrder(float y, float offset) { return -static_cast<int>(offset + 100.0f * y); }

void SortAsGround(SceneObject& object, float offset) {
  // The sign is turned so that lower means in front: with offset 0, y = -1.5 gives order 150 and y
  // = 2 gives -200.
  const int order = GroundOrder(object.WorldPosition().y, offset);
  // A sorting group takes precedence, so an object made of several sprites is ordered as one; an
  // object with neither component keeps its order.
  if (auto* group = object.GetComponent<Engine::SortingGroup>()) {
    group->SetSortingOrder(order);
  } else if (auto* renderer = object.GetComponent<Engine::SpriteRenderer>()) {
    renderer->SetSortingOrder(order);
  }
}

// Builds from the ground up: background, a floor tile in each square, the piece its letter asks
// for, then decorations and controls. world must be 0 to 2, as it indexes LEVEL_DECORATIONS.
void BuildLevel(SceneObject& root, int world) {
  const std::string prefix = "World" + std::to_string(world);
  Engine::Templates::Instantiate(prefix + " Background", &root, {});
  if (world == 2) {
    Engine::Templates::Instantiate("World2 Waves", &root, {});
  }
  // The whole floor map, laid out as the game lays out a board of that size.
  constexpr int COLUMNS = BoardConstants::MAP_COLUMNS;
  constexpr int ROWS = BoardConstants::MAP_ROWS;
  // x0 and yTop are the map's top left corner; columns count right from it and rows count down.
  const float x0 = BoardConstants::BOARD_CENTER_X - COLUMNS * TILE * 0.5f;
  const float yTop = BoardConstants::BOARD_CENTER_Y + ROWS * TILE * 0.5f + BoardConstants::LAYOUT_CENTER_Y;
  // World 1 takes its even squares from items 3 and 4, the others from 1 and 2.
  const std::array<int, 2> lowFloors = {world == 1 ? 3 : 1, world == 1 ? 4 : 2};
  for (int row = 0; row < ROWS; ++row) {
    for (int column = 0; column < COLUMNS; ++column) {
      const Vec3 corner{x0 + TILE * static_cast<float>(column), yTop - TILE * static_cast<float>(row), 0.0f};
      // Squares with an even row and column sum use the low pair, the rest items 5 and 6. In world
      // 0, row 0 starts 1, 5, 1, 6, and row 1 column 1 gets (0 + 1) % 2 = 1, so item 2.
      const int floor = (row + column) % 2 == 0 ? lowFloors[static_cast<std::size_t>((row / 2 + column) % 2)]
                                                : 5 + (column / 2 + row) % 2;
      Engine::Templates::Instantiate(prefix + " Item " + std::to_string(floor), &root, corner);
      // Floor tiles are placed by their corner, while all that stands or lies on them is placed by
      // the square's centre.
      const Vec3 center = corner + Vec3{TILE * 0.5f, -TILE * 0.5f, 0.0f};
      const char code = LEVEL_ROWS[static_cast<std::size_t>(row)][column];
      const std::string_view floors = "M>^<v";
      if (const auto at = floors.find(code); at != std::string_view::npos) {
        // The letter's place in floors picks the template: M is 21, > is 22 and v is 25, so
        // reordering the string changes the items shown.
        Engine::Templates::Instantiate(prefix + " Item " + std::to_string(21 + static_cast<int>(at)), &root, center);
        // These lie flat on the ground, so they skip the sorting that pieces get.
        continue;
      }
      SceneObject* piece = nullptr;
      if (code >= '0' && code <= '7') {
        piece = Engine::Templates::Instantiate("Fruit" + std::string(1, code), &root, center);
        if (piece != nullptr) {
          // Idle fills four of the seven turns, so a fruit rests between its livelier states.
          piece->AddComponent<StateCycler>().Setup({"Idle", "Idle", "Blink", "Idle", "Jump", "Idle", "Spy"});
        }
      } else if (code == 'H') {
        piece = Engine::Templates::Instantiate("Hedgehog", &root, center);
        if (piece != nullptr) {
          piece->AddComponent<StateCycler>().Setup({"Idle", "Idle", "Sleep"});
        }
      } else if (code == 'S') {
        piece = Engine::Templates::Instantiate(prefix + " Item 0", &root, center);
      } else if (const std::string_view looks = "auld"; looks.find(code) != std::string_view::npos) {
        piece = Engine::Templates::Instantiate("Anteater", &root, center);
        if (piece != nullptr) {
          // The letter's place in looks is the direction number: l is at 2, which gives "Idle2".
          const std::string look = "Idle" + std::to_string(looks.find(code));
          piece->AddComponent<StateCycler>().Setup({look}, look);
        }
      }
      // Bare floor and a template that could not be made both leave piece null.
      if (piece != nullptr) {
        // The offset is added to 100 * y, so it counts in hundredths of a unit. Pieces and
        // decorations share this scale, which lets them pass in front of or behind one another by
        // height.
        SortAsGround(*piece, BoardConstants::PIECE_FOOT_OFFSET);
      }
    }
  }
  for (const Placed& decoration : LEVEL_DECORATIONS[static_cast<std::size_t>(world)]) {
    SceneObject* item = Engine::Templates::Instantiate(prefix + " Item " + std::to_string(decoration.item), &root,
                                                       {decoration.position.x, decoration.position.y, 0.0f});
    if (item != nullptr) {
      SortAsGround(*item, 0.0f);
    }
  }
  // The controls are plain pictures in the "UI" layer; nothing here makes them respond to input.
  Picture(root, "ui/plate_moves", "UI", 0, {-4.9f, 3.5f}, 0.8f);
  Picture(root, "ui/plate_min", "UI", 0, {-2.7f, 3.5f}, 0.8f);
  Picture(root, "ui/button_restart", "UI", 0, {4.9f, 3.5f}, 0.7f);
  Picture(root, "ui/button_pause", "UI", 0, {5.9f, 3.5f}, 0.7f);
}

// A world's background with every template of the world, in index order.
void BuildWorld(SceneObject& root, int world) {
  const std::string prefix = "World" + std::to_string(world);
  SceneObject& background = Picture(root, "backgrounds/world" + std::to_string(world), "Background", 0, {}, 1.0f);
  if (auto* renderer = background.GetComponent<Engine::SpriteRenderer>()) {
    // An alpha of 0.45 lets the background show only faintly behind the items.
    renderer->SetColor({1.0f, 1.0f, 1.0f, 0.45f});
  }
  std::vector<std::string> templates;
  // Counts up until a name is missing, so a gap ends the list: with items 0 to 5 and 7, item 7
  // would not be shown.
  for (int item = 0; Engine::Templates::Exists(prefix + " Item " + std::to_string(item)); ++item) {
    templates.push_back(prefix + " Item " + std::to_string(item));
  }
  const auto cells = GalleryGrid(SCREEN_CENTER, SCREEN_AREA, 7, 4);
  // The grid has 28 cells; templates from number 28 on are left out.
  for (std::size_t i = 0; i < templates.size() && i < cells.size(); ++i) {
    if (SceneObject* item = Engine::Templates::Instantiate(templates[i], &root, {})) {
      FitInto(*item, cells[i], 1.0f);
    }
    // Since the list has no gaps, i is also the item's number. It is written even when the item
    // could not be made, which shows which one is missing.
    CellCaption(root, cells[i], std::to_string(i));
  }
}

// backdrop: a background to show pale pictures (clouds, rays, waves) on, or empty.
void BuildSheet(SceneObject& root, const std::vector<std::string>& sprites, const std::string& backdrop) {
  if (!backdrop.empty()) {
    Picture(root, backdrop, "Background", 0, {}, 1.0f);
  }
  const auto cells = GalleryGrid(SCREEN_CENTER, SCREEN_AREA, SHEET_COLUMNS, SHEET_ROWS);
  // Sprites beyond the last cell are dropped, so the caller must cut its lists to what one sheet
  // holds.
  for (std::size_t i = 0; i < sprites.size() && i < cells.size(); ++i) {
    SceneObject& picture = Picture(root, sprites[i], "Items", 0, {}, 1.0f);
    // With a limit of 1, large pictures shrink to the cell and small ones keep their size.
    FitInto(picture, cells[i], 1.0f);
    CellCaption(root, cells[i], sprites[i]);
  }
}

// Sprite names of every picture of an art group in the content folder, sorted.
std::vector<std::string> GroupSprites(const std::string& group) {
  std::vector<std::string> sprites;
  const std::string folder = "art/" + group;
  // Each extension must be four characters long, because the cut below takes a fixed 4 off the
  // end.
  for (const std::string& extension : {std::string(".png"), std::string(".jpg")}) {
    for (const std::string& file : Engine::Resources::List(folder, extension)) {
      // Drops the leading "art/" and the extension: "art/ui/plate_min.png" has 20 characters, so
      // 12 are kept from position 4, giving "ui/plate_min".
      sprites.push_back(file.substr(std::string("art/").size(), file.size() - 4 - std::string("art/").size()));
    }
  }
  // The .png names were all added before the .jpg ones, so sorting is what mixes them into one
  // order.
  std::sort(sprites.begin(), sprites.end());
  return sprites;
}

}  // namespace

// Nothing is drawn here: each entry holds a function that runs when its page is shown, so what it
// needs must be captured by value. Only the art folders are read now, because the number of sheets
// depends on them.
std::vector<GalleryPage> GalleryPages() {
  std::vector<GalleryPage> pages = {
      {"Fruits in every state", BuildFruits},
      {"The hedgehog and the anteater's four looks", BuildAnimals},
      {"Every character playing every state in turn", BuildParade},
      {"Effects", BuildEffects},
      {"Particles at work", BuildParticlesPage},
      {"The tutorial's pages and the menu title", BuildInterfaceMotion},
      {"A level in world 0", [](SceneObject& root) { BuildLevel(root, 0); }},
      {"A level in world 1", [](SceneObject& root) { BuildLevel(root, 1); }, true},
      {"A level in world 2", [](SceneObject& root) { BuildLevel(root, 2); }, true},
  };
  for (int world = 0; world < 3; ++world) {
    // world is copied into the function, which runs after this loop has ended.
    pages.push_back({"World " + std::to_string(world), [world](SceneObject& root) { BuildWorld(root, world); }});
  }
  struct Group {
    std::string name;
    std::string backdrop;
  };
  // The order here is the order of the sheets; a group with no pictures adds no page.
  const std::vector<Group> groups = {{"ui", ""},    {"achievements", ""},         {"icon", ""},
                                     {"sky", "backgrounds/world0"}, {"waves", "backgrounds/world2"}, {"backgrounds", ""}};
  for (const Group& group : groups) {
    const auto sprites = GroupSprites(group.name);
    // Cuts the list into sheets: if SHEET_SIZE were 20, 45 pictures would give sheets of 20, 20
    // and 5, with std::min stopping the last at the end of the list.
    for (std::size_t first = 0; first < sprites.size(); first += SHEET_SIZE) {
      const std::vector<std::string> sheet(sprites.begin() + static_cast<std::ptrdiff_t>(first),
                                           sprites.begin() + static_cast<std::ptrdiff_t>(
                                                                 std::min(sprites.size(), first + SHEET_SIZE)));
      // A local copy for the function below to capture, since groups is gone by the time the page
      // is built.
      const std::string backdrop = group.backdrop;
      pages.push_back({"Pictures: " + group.name,
                       [sheet, backdrop](SceneObject& root) { BuildSheet(root, sheet, backdrop); },
                       group.name == "waves"});
    }
  }
  return pages;
}
