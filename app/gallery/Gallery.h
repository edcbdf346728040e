// The gallery: shows its pages one at a time. Right, Space or D turn to the next page, Left
// or A to the one before; with auto-advance on, the page also turns every PAGE_SECONDS.
#pragma once

#include <cstddef>
#include <vector>

#include "app/gallery/GalleryPages.h"
#include "engine/core/Component.h"

class Gallery : public Engine::Component {
 public:
  static constexpr float PAGE_SECONDS = 8.0f;

  void Setup(std::vector<GalleryPage> pages, std::size_t firstPage, bool autoAdvance);

  std::size_t PageIndex() const { return index_; }
  std::size_t PageCount() const { return pages_.size(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show(std::size_t index);

  std::vector<GalleryPage> pages_;
  std::size_t index_ = 0;
  bool autoAdvance_ = false;
  float remaining_ = PAGE_SECONDS;
  Engine::SceneObject* page_ = nullptr;
};
