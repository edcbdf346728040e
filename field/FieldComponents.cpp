/*
 * Ties template names to classes; the strings must stay exactly as the templates spell them.
 */
#include "field/FieldComponents.h"

#include "engine/prefab/ComponentFactory.h"
#include "field/DynamicItem.h"
#include "field/StaticItem.h"

void RegisterFieldComponents() {
  Engine::ComponentFactory::Register<DynamicItem>("DynamicItem");
  Engine::ComponentFactory::Register<StaticItem>("StaticItem");
}
