#include "engine/prefab/EngineComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/MusicSource.h"
#include "engine/prefab/ComponentFactory.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

void RegisterEngineComponents() {
  ComponentFactory::Register<SpriteRenderer>("SpriteRenderer");
  ComponentFactory::Register<SortingGroup>("SortingGroup");
  ComponentFactory::Register<AudioSource>("AudioSource");
  ComponentFactory::Register<MusicSource>("MusicSource");
}

}  // namespace Engine
