#include "engine/render/gl/GlContext.h"

#include <memory>
#include <stdexcept>
#include <string_view>

#include <SDL.h>
#include <dlfcn.h>
#include <fmt/format.h>
#include <unistd.h>

namespace grix::engine::GlContext {
namespace {

SDL_Window* liveWindow = nullptr;

void Check(bool succeeded, std::string_view step) {
    if (!succeeded) {
        throw std::runtime_error(fmt::format("Cannot {}: {}", step, SDL_GetError()));
    }
}

void RequestAttributes() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

/// Ends the process at once when the connection to the X display is lost. X's own handler calls `exit`, whose
/// destructors (this window's among them) talk to the display that is gone, fail again and never return: the game
/// then spins in its exit and no longer answers a signal.
[[noreturn]] int LeaveOnLostDisplay(void* /*display*/) {
    constexpr std::string_view kMessage = "The connection to the display was lost: the game ends.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage.data(), kMessage.size());
    _exit(1);
}

/// X is reached through the video system's own copy of its client library, loaded with it, if it is loaded at all.
void LeaveWhenTheDisplayIsLost() {
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (library == nullptr) {
        return;
    }
    using IoErrorHandler = int (*)(void*);
    using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
    if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(library, "XSetIOErrorHandler"))) {
        set(&LeaveOnLostDisplay);
    }
    dlclose(library);
}

class Owner {
public:
    Owner(const std::string& title, int width, int height, bool visible) {
        if (!visible) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            // Nobody polls an invisible window, so an interrupt must not become one of its events.
            SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        }
        // Input decides by itself when the mouse stands in for a finger.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
        Check(SDL_InitSubSystem(SDL_INIT_VIDEO) == 0, "start the video system");
        if (visible) {
            // Game pads are optional: without the subsystem they simply report nothing.
            SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
        }

        RequestAttributes();
        const Uint32 flags = visible ? SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI : SDL_WINDOW_HIDDEN;
        window.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_OPENGL | flags));
        Check(window != nullptr, "open a window");
        context.reset(SDL_GL_CreateContext(window.get()));
        Check(context != nullptr, "create an OpenGL ES 3.0 context");
        liveWindow = window.get();
        LeaveWhenTheDisplayIsLost();
        // Destroying the last window unloads the driver. It stays loaded until the process ends instead, since
        // nothing is gained by unloading it then, and its own allocations stay attributable to it.
        SDL_GL_LoadLibrary(nullptr);
    }

    ~Owner() { liveWindow = nullptr; }

private:
    std::unique_ptr<SDL_Window, decltype(&SDL_DestroyWindow)> window{nullptr, SDL_DestroyWindow};
    std::unique_ptr<void, decltype(&SDL_GL_DeleteContext)> context{nullptr, SDL_GL_DeleteContext};
};

}  // namespace

void Create(const std::string& title, int width, int height, bool visible) {
    static const Owner owner(title, width, height, visible);
}

bool Exists() {
    return liveWindow != nullptr;
}

SDL_Window* Window() {
    return liveWindow;
}

}  // namespace grix::engine::GlContext
