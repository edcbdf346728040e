/*
 * Runs the page show: Setup stores the pages, Start opens the chosen one and Update turns them by
 * key or by timer. Both ways go through Show, which replaces the page object and restarts the
 * countdown, so a page turned by hand also gets its full time.
 */
#include "app/gallery/Gallery.h"

#include <string>
#include <utility>

#include "app/gallery/GalleryCaptions.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Label.h"

namespace {

constexpr float TITLE_Y = 3.72f;
constexpr float TITLE_WIDTH = 1200.0f;

}  // namespace

void Gallery::Setup(std::vector<GalleryPage> pages, std::size_t firstPage, bool autoAdvance) {
  pages_ = std::move(pages);
  // A first page past the end falls back to page 0.
  index_ = firstPage < pages_.size() ? firstPage : 0;
  autoAdvance_ = autoAdvance;
}

void Gallery::Start() { Show(index_); }

void Gallery::Update() {
  if (pages_.empty()) {
    return;
  }
  const auto& input = Engine::Runtime::Current().GetInput();
  const bool next = input.KeyDown(Engine::Key::Right) || input.KeyDown(Engine::Key::Space) ||
                    input.KeyDown(Engine::Key::D);
  const bool previous = input.KeyDown(Engine::Key::Left) || input.KeyDown(Engine::Key::A);
  remaining_ -= Engine::Time::DeltaTime();
  if (next || (autoAdvance_ && remaining_ <= 0.0f)) {
    Show((index_ + 1) % pages_.size());
  } else if (previous) {
    // Adding the size first keeps the unsigned index from wrapping: from page 0 of 5, (0 + 5 - 1)
    // % 5 is 4.
    Show((index_ + pages_.size() - 1) % pages_.size());
  }
}

void Gallery::Show(std::size_t index) {
  if (pages_.empty()) {
    return;
  }
  if (page_ != nullptr) {
    Engine::Runtime::Current().DestroyNow(*page_);
  }
  index_ = index;
  remaining_ = PAGE_SECONDS;
  page_ = &Engine::SceneObject::Create("Page " + std::to_string(index_ + 1), &Object());
  pages_[index_].build(*page_);
  Caption(*page_, pages_[index_].title, {0.0f, TITLE_Y}, TITLE_SIZE, TITLE_WIDTH);
  // Comes after the build and the title, so the title is recoloured too.
  if (pages_[index_].darkBackdrop) {
    for (Engine::Label* label : page_->GetComponentsInChildren<Engine::Label>()) {
      label->SetColor(CAPTION_CREAM);
    }
  }
  Engine::Log::Info("Gallery page " + std::to_string(index_ + 1) + " of " + std::to_string(pages_.size()) + ": " +
                    pages_[index_].title);
}
