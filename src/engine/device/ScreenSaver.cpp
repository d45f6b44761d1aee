#include "engine/device/ScreenSaver.h"

#include <SDL.h>

namespace grix::engine::ScreenSaver {
namespace {

// As SDL has it until told otherwise.
bool keptAwake = true;

}  // namespace

void SetKeepAwake(bool keepAwake) {
    keptAwake = keepAwake;

    // The hint serves a window that opens later.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, keepAwake ? "0" : "1");
    if (keepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

bool IsKeptAwake() {
    return keptAwake;
}

}  // namespace grix::engine::ScreenSaver
