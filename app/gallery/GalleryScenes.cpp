/*
 * Registers one scene that turns its pages by itself and one fixed scene for each page, all
 * through the same builder with a different first page and auto-advance flag.
 */
#include "app/gallery/GalleryScenes.h"

#include <string>

#include "app/gallery/Gallery.h"
#include "app/gallery/GalleryPages.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace {

constexpr Engine::Color PAGE_COLOR{0.965f, 0.925f, 0.84f, 1.0f};

void BuildGallery(std::size_t firstPage, bool autoAdvance) {
  Engine::SceneObject& camera = Engine::SceneObject::Create("Main Camera");
  auto& lens = camera.AddComponent<Engine::Camera>();
  lens.SetOrthographicSize(Engine::Camera::DEFAULT_HALF_HEIGHT);
  lens.SetBackgroundColor(PAGE_COLOR);
  Engine::SceneObject::Create("Gallery").AddComponent<Gallery>().Setup(GalleryPages(), firstPage, autoAdvance);
}

}  // namespace

void RegisterGalleryScenes(Engine::Runtime& runtime) {
  runtime.RegisterScene(GALLERY_SCENE, [] { BuildGallery(0, true); });
  // The count is taken once, here, for the content folder in use, so that folder must be chosen
  // before this call.
  const std::size_t pages = GalleryPages().size();
  for (std::size_t page = 0; page < pages; ++page) {
    runtime.RegisterScene(std::string(GALLERY_SCENE) + " " + std::to_string(page + 1),
                          [page] { BuildGallery(page, false); });
  }
}
