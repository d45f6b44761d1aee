/*
 * Uses the system's clipboard while SDL's video is initialised, and a text of its own otherwise.
 */
#include "engine/device/Clipboard.h"

#include <memory>

#include <SDL.h>

namespace grix::engine::Clipboard {
namespace {

std::string ownText;

bool HasSystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}

}  // namespace

std::string GetText() {
    if (!HasSystemClipboard()) {
        return ownText;
    }

    const std::unique_ptr<char, void (*)(void*)> text(SDL_GetClipboardText(), SDL_free);
    return text == nullptr ? "" : text.get();
}

void SetText(std::string_view text) {
    // Stored in both cases: SDL needs a null-terminated text, which a string_view need not be.
    ownText = text;
    if (HasSystemClipboard()) {
        SDL_SetClipboardText(ownText.c_str());
    }
}

}  // namespace grix::engine::Clipboard
