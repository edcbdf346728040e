#include "scenery/CoverView.h"

#include <gtest/gtest.h>

#include "scenery/CameraView.h"

namespace {

// The camera keeps the 12.8 x 8 frame in view; the picture made for that frame grows to the
// larger of the view's overhangs, so no screen shape shows a bare edge.
TEST(CoverView, ThePictureGrowsJustEnoughToCoverEveryScreenShape) {
  struct Case {
    const char* screen;
    CameraView view;
    float scale;
  };
  const Case cases[] = {
      {"16:10, the reference", {6.4f, 4.0f}, 1.0f},
      {"4:3 shows more above and below", {6.4f, 4.8f}, 1.2f},
      {"21:9 shows more at the sides", {9.333f, 4.0f}, 1.4583f},
      {"upright 900 x 1950", {6.4f, 13.867f}, 3.4667f},
      {"a view inside the frame never shrinks it", {3.0f, 2.0f}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    EXPECT_NEAR(CoverView::CoverScale(c.view), c.scale, 1e-3f);
  }
}

}  // namespace
