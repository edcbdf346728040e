// Before the window's first frame is drawn, the pictures it shows go to the decoding
// workers ahead of those held for after it (render/PictureDecoder.h): the sprites of the
// active renderers and images, side by side on the workers while the frame is drawn, and
// the pictures of hidden parts later.
#pragma once

namespace Engine {

// Looks at the loaded scenes of the current runtime.
void DecodeShownPicturesFirst();

}  // namespace Engine
