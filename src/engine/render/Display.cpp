#include "engine/render/Display.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include <GLES3/gl3.h>
#include <SDL.h>

#include "base/Require.h"
#include "engine/input/Input.h"
#include "engine/input/SystemInput.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Screen.h"
#include "engine/render/components/Camera.h"
#include "engine/render/gl/DriverTime.h"
#include "engine/render/gl/GlContext.h"
#include "engine/render/gl/GlState.h"
#include "engine/render/images/RenderTexture.h"
#include "engine/scene/FrameLoop.h"

namespace grix::engine::Display {
namespace {

constexpr int kSmallestWindowSide = 200;

FrameStats lastFrame;

/// `screen` is null for the window.
void DrawCameras(RenderTexture* screen) {
    lastFrame = {};
    const auto draw = [](Camera& camera, RenderTexture* target) {
        const FrameStats stats = camera.RenderTo(target);
        lastFrame.drawCalls += stats.drawCalls;
        lastFrame.vertices += stats.vertices;
    };

    // Textures first, so that the screen shows them as they are in this frame.
    const std::vector<Camera*> cameras = Camera::All();
    for (Camera* camera : cameras) {
        if (camera->targetTexture != nullptr) {
            draw(*camera, camera->targetTexture.get());
        }
    }

    // What a camera draws on the screen before another wipes all of it with a colour is never seen, so the cameras
    // start from the last that does: on the map both the menus' backdrop and the map's camera would, every frame.
    const Rect whole = Rect::FromMinMax({}, Screen::Size());
    const auto wipesTheScreen = [&whole](const Camera* camera) {
        const Rect own = camera->PixelRect();
        return camera->targetTexture == nullptr && camera->clear == CameraClear::Color && own.x <= whole.x &&
               own.y <= whole.y && own.Max().x >= whole.Max().x && own.Max().y >= whole.Max().y;
    };
    const auto lastWipe = std::ranges::find_if(cameras.rbegin(), cameras.rend(), wipesTheScreen);
    RenderTexture::DrawInto(screen);
    if (lastWipe == cameras.rend()) {
        GlState::BeginViewport(whole, Color::Black(), true);
    }
    for (auto camera = lastWipe == cameras.rend() ? cameras.begin() : std::prev(lastWipe.base());
         camera != cameras.end(); ++camera) {
        if ((*camera)->targetTexture == nullptr) {
            draw(**camera, screen);
        }
    }

    // Over everything, as the world is seen: through the main camera, or else the first that draws to the screen.
    Camera* world = Camera::Main();
    if (world == nullptr || world->targetTexture != nullptr) {
        const auto onScreen = std::ranges::find(cameras, nullptr, &Camera::targetTexture);
        world = onScreen != cameras.end() ? *onScreen : nullptr;
    }
    if (world != nullptr) {
        lastFrame.drawCalls += DebugLines::Render(*world);
    }
    // Nothing tests the screen's depth again in this frame, and the next one clears it before its first camera draws,
    // so a clear put off until something would test it is dropped here. Otherwise the next target to be bound, a
    // camera's texture early in the next frame, would make the screen's depth and stencil be filled once more.
    GlState::ForgetDepthClear();
}

glm::ivec2 WindowPixels() {
    glm::ivec2 pixels;
    SDL_GL_GetDrawableSize(GlContext::Window(), &pixels.x, &pixels.y);
    return pixels;
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::NotifyFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            Input::ReleaseAll();
            Application::NotifyFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            if (const bool paused = event.event == SDL_WINDOWEVENT_MINIMIZED; paused != Application::IsPaused()) {
                Application::NotifyPause(paused);
            }
            break;
        default:
            break;
    }
}

void HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
            Application::Quit();
            break;
        case SDL_APP_LOWMEMORY:
            Application::NotifyLowMemory();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            Application::NotifyPause(event.type == SDL_APP_WILLENTERBACKGROUND);
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        default: {
            glm::ivec2 points;
            SDL_GetWindowSize(GlContext::Window(), &points.x, &points.y);
            SystemInput::Forward(event, Vector2(points), Vector2(WindowPixels()));
        }
    }
}

void PollWindow() {
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
        HandleEvent(event);
    }
    const glm::ivec2 pixels = WindowPixels();
    Screen::SetSize(pixels.x, pixels.y);
}

RenderTexture& OffscreenTarget() {
    static std::unique_ptr<RenderTexture> target;
    if (target == nullptr || target->Size() != Screen::Size()) {
        target = std::make_unique<RenderTexture>(Screen::Width(), Screen::Height());
    }
    return *target;
}

}  // namespace

void OpenWindow(const std::string& title) {
    Require(!IsOpen(), "the display is open already");
    GlContext::Create(title, Screen::Width(), Screen::Height(), true);
    SDL_SetWindowMinimumSize(GlContext::Window(), kSmallestWindowSide, kSmallestWindowSide);
    SDL_GL_SetSwapInterval(1);

    Input::SetDevicePoll(PollWindow);
    FrameLoop::AddSystem(FramePhase::Render, [] {
        if (!Application::IsPaused()) {
            DrawCameras(nullptr);
        }
    });
    FrameLoop::AddSystem(FramePhase::Present, [] {
        if (!Application::IsPaused()) {
            RenderTexture::DrawInto(nullptr);
            const DriverTime::Scope driver;
            SDL_GL_SwapWindow(GlContext::Window());
        }
    });
    PollWindow();
}

void OpenOffscreen() {
    GlContext::Create({}, 1, 1, false);
}

bool IsOpen() {
    return GlContext::Exists();
}

bool IsFullScreen() {
    return IsOpen() && (SDL_GetWindowFlags(GlContext::Window()) & SDL_WINDOW_FULLSCREEN) != 0;
}

void SetFullScreen(bool fullScreen) {
    if (IsOpen()) {
        SDL_SetWindowFullscreen(GlContext::Window(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
}

void DrawOffscreen() {
    Require(IsOpen(), "the display must be open before anything is drawn");
    DrawCameras(&OffscreenTarget());
    const DriverTime::Scope driver;
    glFinish();
}

Image Capture() {
    DrawOffscreen();
    Image picture = OffscreenTarget().ReadPremultipliedPixels();
    picture.MakeOpaque();
    return picture;
}

FrameStats LastFrame() {
    return lastFrame;
}

int LiveTextureCount() {
    return GlObject::LiveTextureCount();
}

}  // namespace grix::engine::Display
