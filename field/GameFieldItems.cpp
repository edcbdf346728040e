// What the field puts on the stage: the floor tiles, the pieces and the decorations of a
// level, their draw order, and the board's requests passed on to its pieces.
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "field/DynamicItem.h"
#include "field/GameField.h"
#include "field/GameScreenServices.h"
#include "field/Layers.h"
#include "field/StaticItemArray.h"
#include "field/TopParticles.h"

namespace {

// Numbers in each decoration's record, used both as the loop's step and as its bounds check in
// LoadStaticItems.
constexpr int DECORATION_FIELDS = 3;

// The world's template number index, or an empty name (logged) when the world has none.
std::string WorldTemplate(const GameScreenServices& services, int index) {
  // The index can come straight from level data, so it is checked at both ends before the cast to
  // an unsigned index.
  const auto& templates = services.WorldItems(services.World()).staticItems;
  if (index < 0 || index >= static_cast<int>(templates.size())) {
    Engine::Log::Error("World " + std::to_string(services.World()) + " has no template " + std::to_string(index) + ".");
    return {};
  }
  return templates[static_cast<std::size_t>(index)];
}

// The template of an item type: the fruits, the hedgehog and the one anteater of all four
// directions are characters; the world's pieces follow from its template 0 on.
std::string PieceTemplate(const GameScreenServices& services, int type) {
  // Types from STONE on are counted from zero into the world's list, so STONE itself gives
  // template 0 and STONE + 1 gives template 1.
  if (type >= DynamicItem::STONE) {
    return WorldTemplate(services, type - DynamicItem::STONE);
  }
  // Anteater types of every direction collapse to one entry of the characters list. The direction
  // is not lost, because CreateDynamicItem still sets the id and the animation from the full type.
  const int character = type >= DynamicItem::ANTEATER_RIGHT ? DynamicItem::ANTEATER_RIGHT : type;
  const auto& characters = services.Characters();
  if (character < 0 || character >= static_cast<int>(characters.size())) {
    Engine::Log::Error("There is no character template for item type " + std::to_string(type) + ".");
    return {};
  }
  return characters[static_cast<std::size_t>(character)];
}

// Returns null for an empty name without logging, since the lookups above log their own misses; a
// name the engine cannot instantiate is logged here. Callers must handle null.
Engine::SceneObject* Place(const std::string& name, Engine::SceneObject* layer, float x, float y) {
  if (name.empty()) {
    return nullptr;
  }
  Engine::SceneObject* object = Engine::Templates::Instantiate(name, layer);
  if (!object) {
    Engine::Log::Error("The template \"" + name + "\" does not exist.");
    return nullptr;
  }
  object->SetLocalPosition({x, y, 0.0f});
  return object;
}

}  // namespace

bool GameField::LoadLevel(const LevelRecord& data) {
  // The board goes first, and a refusal returns before any decoration is placed or the state,
  // delay and input are reset.
  if (!_board.LoadLevel(data, _gameController->World())) {
    Engine::Log::Error("The level does not fit the board of world " + std::to_string(_gameController->World()) + ".");
    return false;
  }
  LoadStaticItems(data.bottomitems, true);
  LoadStaticItems(data.freeitems, false);
  SortDrawableItems();
  // The state is reset only after everything stands on the stage, so a move set during loading is
  // dropped and play begins with the full start delay.
  _delay = START_DELAY;
  _win = false;
  _state = eFieldState::START_DELAY;
  _input = eMove::NO_MOVE;
  return true;
}

void GameField::CreateFloorTile(int templateIndex, float x, float y) {
  Engine::SceneObject* tile =
      Place(WorldTemplate(*_gameController, templateIndex), _gameController->GetLayers().FloorTiles(), x, y);
  // A missing template leaves only this tile undrawn; the rest of the level still loads.
  if (!tile) {
    return;
  }
  if (auto* renderer = tile->GetComponent<Engine::SpriteRenderer>()) {
    renderer->SetSortingLayerName("Floor Tiles");
  }
}

DynamicItem* GameField::CreateDynamicItem(int aType, float aX, float aY) {
  Engine::SceneObject* object =
      Place(PieceTemplate(*_gameController, aType), _gameController->GetLayers().Items(), aX, aY);
  if (!object) {
    return nullptr;
  }
  auto* piece = object->GetComponent<DynamicItem>();
  if (!piece) {
    Engine::Log::Error("The template \"" + object->Name() + "\" of item type " + std::to_string(aType) +
                       " is not a piece.");
    // Removed at once, so an object that is not a piece does not stay on the items layer.
    // Returning before the push below also keeps null out of _dynamicItems.
    Engine::DestroyImmediate(*object);
    return nullptr;
  }
  // The id keeps the full type, the anteater's direction included. Snapshot stores it and Restore
  // passes it back here to make the same piece again.
  piece->SetId(aType);
  piece->SetField(this);
  piece->SetMoving(false, 0.0f);
  piece->Clear();
  piece->SetAnim(aType);
  if (Engine::SortingGroup* group = piece->SortingGroup()) {
    group->SetSortingLayerName("Items");
    group->SetSortingOrder(piece->Ground());
  }
  // The list holds plain pointers, so whoever destroys a piece must also take it out, as ClearItem
  // and Restore do.
  _dynamicItems.push_back(piece);
  return piece;
}

// Triples of x and y in the level's pixels (origin top left, y down) and a template index.
void GameField::LoadStaticItems(const std::vector<int>& data, bool isFloor) {
  // The bound needs a whole triple, so one or two leftover numbers at the end are ignored: 7
  // numbers give two decorations.
  for (std::size_t i = 0; i + DECORATION_FIELDS <= data.size(); i += DECORATION_FIELDS) {
    // Turns pixels into scene units, 100 to the unit, with the origin at pixel (640, 432) and y
    // flipped. Pixel (740, 332) becomes x = 100 / 100 = 1.0 and y = (400 - 332 + 32) / 100 = 1.0.
    const float x = static_cast<float>(data[i] - 640) / 100.0f;
    const float y = static_cast<float>(400 - data[i + 1] + 32) / 100.0f;
    const int index = data[i + 2];
    Engine::SceneObject* object = Place(WorldTemplate(*_gameController, index), _gameController->GetLayers().Items(), x, y);
    if (!object) {
      // One bad triple costs only its own decoration; the loop goes on with the next.
      continue;
    }
    auto* decoration = object->GetComponent<StaticItem>();
    // A template may be a bare picture; it gets a StaticItem here so that it can carry an id and a
    // ground offset.
    if (!decoration) {
      decoration = &object->AddComponent<StaticItem>();
    }
    decoration->SetId(index);
    decoration->SetIsFloor(isFloor);
    if (auto* renderer = object->GetComponent<Engine::SpriteRenderer>()) {
      // The ground offset has to be set before Ground() is read for the sorting order below.
      // Without a sprite the offset stays as it was.
      if (renderer->GetSprite()) {
        decoration->calcGround(*renderer->GetSprite());
      }
      renderer->SetSortingLayerName(isFloor ? "Floor Items" : "Items");
      renderer->SetSortingOrder(decoration->Ground());
      // Direct children take the parent's layer and order so that they sort with it; deeper
      // descendants are left alone.
      for (std::size_t c = 0; c < object->ChildCount(); ++c) {
        if (auto* child = object->Child(c).GetComponent<Engine::SpriteRenderer>()) {
          child->SetSortingLayerId(renderer->SortingLayerId());
          child->SetSortingOrder(renderer->SortingOrder());
        }
      }
    }
    // Only decorations that have world effects are collected here. A StaticItem newly added above
    // starts without the flag.
    if (decoration->HasParticles()) {
      _staticWithParticles.push_back(decoration);
    }
  }
}

// Lower on the screen is further in front.
void GameField::SortDrawableItems() {
  // Only pieces are sorted again; a decoration keeps the order it got at loading.
  for (DynamicItem* piece : _dynamicItems) {
    if (Engine::SortingGroup* group = piece->SortingGroup()) {
      group->SetSortingOrder(piece->Ground());
    }
  }
}

void GameField::ClearItem(DynamicItem& item) {
  // The pointer leaves the list before the object is destroyed, so later passes over the list
  // cannot reach the piece. Erasing shifts the list, so a caller must not be iterating over it
  // with live iterators.
  std::erase(_dynamicItems, &item);
  Engine::Destroy(item.Object());
}

void GameField::SetDestination(DynamicItem* piece, float x, float y) {
  // The piece can be null, because CreateDynamicItem returns null when a template is missing or is
  // not a piece. The same check guards the setters below.
  if (piece) {
    piece->SetDestination(x, y);
  }
}

void GameField::SetMoving(DynamicItem* piece, bool moving, float delay) {
  if (piece) {
    piece->SetMoving(moving, delay);
  }
}

void GameField::SetMud(DynamicItem* piece, bool mud) {
  if (piece) {
    piece->SetMud(mud);
  }
}

void GameField::SetHedgehog(DynamicItem* piece, bool hedgehog, DynamicItem* hedgehogRef) {
  if (piece) {
    piece->SetHedgehog(hedgehog, hedgehogRef);
  }
}

void GameField::SetAnteater(DynamicItem* piece, bool anteater, DynamicItem* anteaterRef) {
  if (piece) {
    // With a real piece the catch is left to the piece, and the field's state is not touched here.
    piece->SetAnteater(anteater, anteaterRef);
    return;
  }
  // A fruit that could not be drawn has no tongue sequence to end the catch; the level is
  // lost all the same.
  if (anteater) {
    // The timed state starts with its delay already set. A null piece with anteater false changes
    // nothing.
    _delay = DynamicItem::HEDGEHOG_FIGHT_DURATION;
    _state = eFieldState::DYING;
  }
}

void GameField::SetFadeOut(DynamicItem* piece) {
  if (piece) {
    piece->SetFadeOut();
  }
}

void GameField::PlayMatchAnim(float x, float y) {
  // Without a top-particles layer the effect is skipped and play goes on.
  if (TopParticles* topParticles = _gameController->GetLayers().GetTopParticles()) {
    topParticles->PlayMatchAnim(x, y);
  }
}

void GameField::PlayPairSound() { _gameController->PlaySound(GameScreenServices::SFX_PAIR_MATCH); }
