#pragma once

#include <string>

#include "engine/render/images/Image.h"

namespace grix::engine {

struct FrameStats {
    int drawCalls = 0;
    /// Those that were batched; a large mesh's are not counted.
    int vertices = 0;
};

/// Where the cameras' picture goes. Until it is opened nothing is drawn, and everything else works as usual.
namespace Display {

/// Opens the resizable window, of the Screen's size. From then on every frame polls its input and draws into it.
/// Throws when there is no display or no OpenGL ES 3.0.
void OpenWindow(const std::string& title);

/// Makes drawing possible without a display. Frames then draw only on request, so stepping stays fast.
void OpenOffscreen();

bool IsOpen();

bool IsFullScreen();
void SetFullScreen(bool fullScreen);

/// Draws what the enabled cameras see now, off the screen, and waits until that is done.
void DrawOffscreen();

/// DrawOffscreen, and the picture.
Image Capture();

/// Of the picture that was drawn last.
FrameStats LastFrame();

/// Textures that hold GPU memory now, render textures and atlas pages included.
int LiveTextureCount();

}  // namespace Display
}  // namespace grix::engine
